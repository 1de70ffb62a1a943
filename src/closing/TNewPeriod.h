#pragma once

#include "closing/ProfitDistribution.h"

#include "platform/core/Money.h"
#include "platform/ui/AmountEdit.h"
#include "platform/ui/Picker.h"

#include <QString>

#include <vector>

namespace platform {
class Prompts;
}

namespace closing {

// An equity account offered as a target of the distribution.
struct EquityAccount {
    int Konto_Nr = 0;
    QString Name;
};

// "Abschluss": spreads the year's profit or loss over up to three equity accounts. The caller
// prepares it (`prepare`), shows it modally and goes on only when `NewPeriodExit` is false; then
// `Konto_Nr_Array` holds the shares per account.
class TNewPeriod {
public:
    static inline const QString Caption = QStringLiteral("Abschluss");
    static inline const QString GroupCaption = QStringLiteral("Gewinn-/Verlustverteilung");
    static inline const QString StatusText = QStringLiteral("Nach Eingabe Betrag TAB-Taste");
    // The pickers' amounts are shown as ",0.00;-,0.00".
    using AccountPicker = platform::Picker<TGewinnverteilungKonto_Data, platform::ItemOrder::ByText>;

    explicit TNewPeriod(platform::Prompts& prompts);

    // Fills the pickers (labels padded as every account picker's when `padded`), puts the total
    // rounded to cents into "Totalsumme" and keeps the remainder as `RoundDiff`; rows 2 and 3 and
    // OK disabled, the amounts 0.
    void prepare(platform::Money unrounded, const std::vector<EquityAccount>& accounts, bool padded);

    platform::Money cxCurrencyEdit1;  // "Totalsumme", read-only
    AccountPicker cxComboBox1, cxComboBox2, cxComboBox3;
    platform::AmountEdit cxCurrencyEdit2, cxCurrencyEdit3, cxCurrencyEdit4;
    bool cxButton1Enabled = false;  // "OK"
    bool Plus = false;
    bool Minus = false;
    platform::Money RoundDiff;
    TKontoNrArray Konto_Nr_Array{};
    bool NewPeriodExit = true;
    // Set when the window should close.
    bool Closed = false;

    void FormShow();
    void cxComboBox1Click() { chosen(0); }
    void cxComboBox2PropertiesCloseUp() { chosen(1); }
    void cxComboBox3PropertiesCloseUp() { chosen(2); }
    void cxTextEdit1Exit() { leave(0); }
    void cxTextEdit2Exit() { leave(1); }
    void cxTextEdit3Exit() { leave(2); }
    void cxButton1Click();  // "OK"
    void cxButton2Click();  // "Abbrechen"

    AccountPicker& picker(int row);
    platform::AmountEdit& amount(int row);

private:
    void chosen(int row);
    void leave(int row);
    TKontoNrArray rows();

    platform::Prompts& prompts_;
    ProfitDistribution distribution_;
};

}  // namespace closing
