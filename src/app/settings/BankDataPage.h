#pragma once

#include "books/partners/BankChecks.h"
#include "partners/FieldMessages.h"

#include "app/settings/SettingsAccounts.h"

#include <QString>

#include <optional>

namespace platform {
class Prompts;
}
namespace platform::db {
class Connection;
}

namespace app {

// Page "Bankdaten " of the settings: the bank data of one liquidity account (a row of
// `ZahlBank`), chosen among the bank accounts. The account of the data is always the one
// carried by the chosen entry.
class BankDataPage {
public:
    // Followed by the inputs still empty (books::messages::withMissing).
    static inline const QString IncompleteMessage = QStringLiteral("Ergänzen Sie bitte die Eingaben!");
    static inline const QString NoAccountMessage = QStringLiteral("Bitte wählen Sie zuerst ein Konto aus!");
    // A Swiss IBAN holds the account number in 12 places: a bank's own number ("1100-1234.567")
    // has at most as many digits.
    static constexpr int kMaxKontoNrDigits = 12;
    // Named by the field, as "Kontonummer" alone could be the account chosen above.
    static inline const QString KontoNrMessage =
        QStringLiteral("Bankkonto-Nr: Die Kontonummer darf maximal %1 Ziffern enthalten!").arg(kMaxKontoNrDigits);
    static inline const QString IbanMessage = QStringLiteral("Die IBAN darf maximal 34 Zeichen enthalten!");
    static inline const QString PostkontoMessage = books::kPostkontoFormText;

    BankDataPage(platform::db::Connection& connection, platform::Prompts& prompts);

    AccountList cbKontoBankDatas;  // "Konto"; choosing runs cbKontoBankDatasPropertiesEditValueChanged
    QString eBank;
    QString cbWaehrung;
    QString eKonto_Nr;             // "Bankkonto-Nr": its digits count, punctuation as the bank writes it
    QString ePostkonto;            // as typed; stored as "80 - 123456 - 3" (books/partners/BankChecks.h)
    QString eIBAN;
    // Needed only where a payment cannot do without it: in francs or euros to a Swiss or
    // Liechtenstein IBAN the bank is found by the IBAN (books::bicOptional), as for creditors.
    QString eBIC;

    // How a message about an input finds it in the widget ("eBIC"), so that it gets the keyboard.
    void setFieldLookup(partners::FieldMessages::Lookup lookup) { fieldMessages_.setLookup(std::move(lookup)); }

    // No account chosen, the inputs empty, the list filled anew.
    void reset(const std::vector<TKontoInfo>& bankAccounts);
    // An account was chosen: shows its stored bank data, or empty inputs.
    void cbKontoBankDatasPropertiesEditValueChanged();
    // "Speichern": stores the inputs as the bank data of the chosen account, the postal account
    // number in its one form, which the input then shows. True when stored.
    bool cxButton2Click();

private:
    void clearInputs();
    // The postal account number to store, or nullopt after the message about the first input refused.
    std::optional<QString> checkedInputs();

    platform::db::Connection& connection_;
    platform::Prompts& prompts_;
    partners::FieldMessages fieldMessages_;
};

}  // namespace app
