#pragma once

#include "accounts/ledger/BudgetStore.h"
#include "accounts/ledger/LedgerReads.h"
#include "accounts/ledger/TEntwicklung.h"
#include "accounts/ledger/TKontoPositionenRange.h"
#include "accounts/ledger/TSollWerte.h"

#include <functional>
#include <memory>
#include <optional>

namespace books {
class Context;
}

namespace accounts {

// What the ledger asks of its window: show it, bring it to the front, close it, whether it is
// showing, show the data again (every account collapsed, or every one expanded; the rows read so
// far dropped when they changed), and the hourglass.
struct LedgerWindow {
    std::function<void()> show;
    std::function<void()> raise;
    std::function<void()> close;
    std::function<bool()> isShowing;
    std::function<void(bool expandAll, bool rowsChanged)> showData;
    // The hourglass while the ledger sums (true), and back (false).
    std::function<void(bool busy)> setBusy;
};

// "Konto und Kontopositionen": every account with its ledger rows. The accounts are read at each
// showing; the rows of an account only when it is first shown (`rowsOf`), through the index on
// Konto_Nr and BelegDatum. It writes nothing but the budget mark and the budgets.
class TKontoPositionen {
public:
    explicit TKontoPositionen(books::Context& context);
    ~TKontoPositionen();

    static inline const QString Caption = QStringLiteral("Konto und Kontopositionen");
    static inline const QString StatusText =
        QStringLiteral("F7=Filterreihe F2=Suche mit Wildcards Ctrl-End/Home=Ende/Anfang der Tabelle  ");
    static inline const QString FindPanelHint = QStringLiteral("Suchtext (+ = und, - = ohne oder nur 2 Zeichenfolgen = oder) ");
    static inline const QString AccountMessage = QStringLiteral("Bitte wählen Sie ein Konto!");
    static inline const QString NoBudgetMessage = QStringLiteral("Die Sollwerte dieses Kontos wurden noch nicht gesetzt!");
    static QString notAnIntegerMessage(const QString& text);

    // What the window shows in its account list.
    enum class Source { AllAccounts, AccountsWithRows, BookingNr };
    // What F7 focuses.
    enum class F7Target { Nothing, MasterFilterRow, DetailFilterRow };

    // The focused account row of the list (by its columns KONTO_NR and NAME), nullopt for none.
    struct FocusedAccount {
        int Konto_Nr = 0;
        QString Name;
    };

    // Controls and unit state.
    bool cFilter = false;              // "Nur Konten mit Positionen anzeigen"
    QString eSearchBookingNr;          // beside "Buchung Nr"
    bool MasterDetail = false;
    int FocusedRecordIndex = -1;
    std::optional<FocusedAccount> Focused;

    // The dialogs of the window.
    TKontoPositionenRange& KontoPositionenRange() { return range_; }
    TSollWerte& SollWerte() { return sollWerte_; }
    TEntwicklung& Entwicklung() { return entwicklung_; }
    BudgetAccount& Budget() { return budget_; }

    void setWindow(LedgerWindow window) { window_ = std::move(window); }
    // Called by the window when it closes: the main window's "Konten" is usable again.
    void setClosedHook(std::function<void()> hook) { closedHook_ = std::move(hook); }

    Source source() const { return source_; }
    const std::shared_ptr<platform::grid::GridData>& Accounts() const { return accounts_; }
    // The rows of an account as the current source has them (read from the database outside a search).
    std::shared_ptr<platform::grid::GridData> rowsOf(const platform::db::Value& kontoNr);

    // Main window: "Konten", "Kontopositionen" (Ctrl+K).
    void sbKontoClick();
    void closeWindow();

    void FormShow();
    void FormClose();
    void cxButton1Click();          // "Neu laden"
    void cFilterPropertiesChange();
    void bSearchBookingNrClick();   // "Suche"
    void bResetClick();             // "Reset"
    void cxButtonRepClick();        // "Std-Report"
    void bBudgetClick();            // "Budget"
    void bSollIstClick();           // "Soll-Ist Analyse"
    void BudgetResetClick();        // "Budget Reset"
    // The master view's focus moved to `row` (-1 for none).
    void cxGrid4DBTableView3FocusedItemChanged(int row, std::optional<FocusedAccount> account);
    // F7, given how many rows the account list shows and how many records it has.
    F7Target FormKeyDownF7(int shownRows, int records);

    // The twelve monthly sums of an account's ledger rows (`SHBasis`) over a calendar year.
    MonthValues monthlyActuals(int kontoNr, int year);

private:
    void load(Source source, bool expandAll, bool rowsChanged);
    bool focusedAccountChosen();

    books::Context& context_;
    LedgerReads reads_;
    BudgetStore store_;
    BudgetAccount budget_;
    TEntwicklung entwicklung_;
    TSollWerte sollWerte_;
    TKontoPositionenRange range_;
    LedgerWindow window_;
    std::function<void()> closedHook_;
    Source source_ = Source::AllAccounts;
    int searchedBookingNr_ = 0;
    std::shared_ptr<platform::grid::GridData> accounts_;
    std::shared_ptr<platform::grid::GridData> searchRows_;
};

}  // namespace accounts
