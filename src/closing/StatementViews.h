#pragma once

#include "closing/StatementFigures.h"
#include "closing/StatementState.h"

#include <QString>

#include <functional>
#include <optional>

namespace books {
class Context;
}

namespace closing {

// The two statement pages of the main window.
enum class StatementPage { Bilanz, Erfolgsrechnung };

// The shell the views switch: status line, page, the name of the view shown last.
struct StatementShell {
    std::function<void(const QString&)> setStatusText;
    std::function<void(StatementPage)> showPage;
    std::function<void(const QString&)> setLastTS;
    std::function<void()> showVatCodes;   // the VAT code page
};

// Which columns of a statement grid are visible and which one the footer totals.
struct StatementColumns {
    bool Saldo = true;            // with the footer total over the page's "PM" column
    bool SaldoPM = true;
    bool Fremdwaehrung = true;
    bool FW_Saldo = true;
    bool ZweitWaehrung = false;   // "Saldo <second>", "Gewinn/Verlust <second>"
    bool Vorjahr = true;          // "Saldo Vorjahr", "Saldo FW Vorjahr"
    bool Periode = false;         // "Saldo" (SummeBasisMonat), "Gewinn/Verlust", "Saldo FW" of the period
    bool Total = true;            // a grid total; off where the signs are mixed
    // "Fremdwaehrung" and every "Saldo FW" column, shown only where the books keep foreign currencies.
    bool Foreign = true;
};

// The balance-sheet and income-statement views: they read the chart and its balances, keep the
// figures shown for this user, and tell the pages what to show. Every figure stays in memory;
// `Konto` is only read.
class StatementViews {
public:
    static inline const QString StatusLine = QStringLiteral(
        "   Hilfe=F1   Kontenplan=Strg+P   Buchungen erfassen=Strg+E   Kontopositionen=Strg+K   Bilanz=Strg+B   "
        "ER=Strg+R   BWA=Strg+A   Debitoren=Strg+D   Kreditoren=Strg+L   Zahlbuchungen=Strg+Z");

    StatementViews(books::Context& context, StatementShell shell);
    ~StatementViews();
    StatementViews(const StatementViews&) = delete;
    StatementViews& operator=(const StatementViews&) = delete;

    StatementState State;

    // Balance-sheet page.
    QString cxLabel5;
    bool bZweiteWaehrungBilanz = false;   // check box "Zweite Währung"
    StatementColumns BilanzColumns;
    QString ChartField = QStringLiteral("Saldo");   // field of the diagram's series
    QString ZweitWaehrungCaption;                   // "Saldo <second>"
    QString ZweitWaehrungPMCaption;                 // "Gewinn/Verlust <second>"
    // Income-statement page.
    QString cxLabel7;
    StatementColumns ERColumns;

    void sbBilanzClick();
    void sbGuVClick();
    void bZweiteWaehrungBilanzClick();
    // "Zweite Währung" can be used: foreign currencies on and a second currency set.
    bool secondCurrencyAvailable() const;
    // The currency of the diagram's value captions.
    QString chartCurrency() const;
    // The rate from the base to the second currency by the exchange table's pair rule; nullopt
    // after the message when neither pair is stored.
    std::optional<double> secondCurrencyRate();

    // The figures shown; a period query hands over its rows only when it succeeded.
    const FigureRows& Rows() const { return rows_; }
    // The rows a page lists.
    FigureRows pageRows(StatementPage page) const;
    void showIncomePeriod(FigureRows rows, const QString& label, bool plusGuVKontos);
    void showBalancePeriod(FigureRows rows, const QString& title, const QDate& bis, bool saldoFilter);
    void showTrialBalance(FigureRows rows, const QString& title, bool wholePeriod);

    // A fresh read of the chart with the current balances.
    FigureRows readChart();

    // The pages follow the books-changed notice: the current balances are read again.
    void refresh();

private:
    bool readBalances();
    // The columns a page starts from: foreign-currency columns only with foreign currencies.
    StatementColumns plainColumns() const;

    books::Context& context_;
    StatementShell shell_;
    ChartFigures chart_;
    FigureRows rows_;
    bool trialBalanceShown_ = false;
    int listener_ = 0;
};

}  // namespace closing
