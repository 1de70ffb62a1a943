/*
 * Keeps the figures shown on the balance-sheet and income-statement pages, along with the column
 * and state flags the print dispatch reads. The page buttons read the chart afresh with current
 * balances and set the report mode to "a". The period queries hand finished rows to the show
 * methods, which switch to "b" and to period columns. A books-changed listener, registered here
 * and dropped in the destructor, re-reads balances only while current balances are shown.
 */
#include "closing/StatementViews.h"

#include "books/Messages.h"
#include "books/BookkeepingState.h"
#include "books/BooksChanged.h"
#include "books/Context.h"
#include "platform/core/NoneMarker.h"
#include "platform/db/DbError.h"
#include "platform/ui/Prompts.h"
#include "posting/ExchangeRateLookup.h"

namespace closing {

StatementViews::StatementViews(books::Context& context, StatementShell shell)
    : context_(context), shell_(std::move(shell)), chart_(context.UniDBConnection1())
{
    // The lambda captures this, so the destructor forgets the listener by the id kept in listener_
    // before the object goes away.
    listener_ = context_.booksChanged().listen([this](const books::BooksChange&) { refresh(); });
}

StatementViews::~StatementViews()
{
    context_.booksChanged().forget(listener_);
}

FigureRows StatementViews::readChart()
{
    return chart_.read();
}

bool StatementViews::readBalances()
{
    try {
        // Rows are read and balanced into a local copy and moved into rows_ only on success, so a
        // DbError leaves the shown figures untouched; trial-balance mode is dropped because the
        // fresh rows are plain balances.
        FigureRows rows = chart_.read();
        figures::applyBalances(rows);
        rows_ = std::move(rows);
        trialBalanceShown_ = false;
        return true;
    } catch (const platform::db::DbError&) {
        context_.prompts().message(books::messages::kDbError, platform::MessageKind::Error);
        return false;
    }
}

StatementColumns StatementViews::plainColumns() const
{
    StatementColumns columns;
    // Only the foreign-currency switch follows KPandFW; every other column keeps its default.
    columns.Foreign = context_.State().KPandFW;
    return columns;
}

void StatementViews::sbBilanzClick()
{
    shell_.setStatusText(StatusLine);
    State.SecondCurrency = false;
    if (!readBalances())
        return;
    context_.State().BH_NewPeriod = false;
    State.ERReport = QStringLiteral("a");
    State.AktERFilterTitle.clear();
    BilanzColumns = plainColumns();
    ChartField = QStringLiteral("Saldo");
    cxLabel5.clear();
    State.BilanzRanged = false;
    shell_.setLastTS(QStringLiteral("Bilanz"));
    shell_.showPage(StatementPage::Bilanz);
}

void StatementViews::sbGuVClick()
{
    shell_.setStatusText(StatusLine);
    if (!readBalances())
        return;
    shell_.setLastTS(QStringLiteral("Erfolgsrechnung"));
    ERColumns = plainColumns();
    // In current-balance mode the income page hides the foreign-currency and previous-year
    // columns.
    ERColumns.Fremdwaehrung = ERColumns.FW_Saldo = ERColumns.Vorjahr = false;
    State.ERReport = QStringLiteral("a");
    cxLabel7.clear();
    shell_.showPage(StatementPage::Erfolgsrechnung);
    State.AktERFilterTitle.clear();
}

bool StatementViews::secondCurrencyAvailable() const
{
    const books::BookkeepingState& state = context_.State();
    // The second currency must be set and must not be the none marker.
    return state.KPandFW && !state.AktZweitWaehrung.isEmpty() && !platform::NoneMarker::isNone(state.AktZweitWaehrung);
}

void StatementViews::bZweiteWaehrungBilanzClick()
{
    // Unchecking the box or lacking a second currency clears both the state flag and the extra
    // balance-sheet column.
    if (!bZweiteWaehrungBilanz || !secondCurrencyAvailable()) {
        State.SecondCurrency = false;
        BilanzColumns.ZweitWaehrung = false;
        return;
    }
    const auto rate = secondCurrencyRate();
    // secondCurrencyRate has already shown its message when the rate is missing.
    if (!rate) {
        State.SecondCurrency = false;
        return;
    }
    State.SecondCurrency = true;
    // The last argument tells applySecondCurrency whether period figures ("b") are shown instead
    // of current balances.
    figures::applySecondCurrency(rows_, *rate, State.ERReport == QLatin1String("b"));
    const books::BookkeepingState& state = context_.State();
    ZweitWaehrungCaption = QStringLiteral("Saldo ") + state.AktZweitWaehrung;
    ZweitWaehrungPMCaption = QStringLiteral("Gewinn/Verlust ") + state.AktZweitWaehrung;
    BilanzColumns.ZweitWaehrung = true;
}

QString StatementViews::chartCurrency() const
{
    return context_.State().AktBasisWaehrung;
}

std::optional<double> StatementViews::secondCurrencyRate()
{
    const books::BookkeepingState& state = context_.State();
    posting::ExchangeRateLookup lookup(context_.UniDBConnection1());
    // Converting one whole unit from base to second currency gives the rate directly as Kurs; for
    // example, a Kurs of 1.08 is returned as 1.08.
    const auto conversion = lookup.convert(platform::Money::fromWhole(1), state.AktBasisWaehrung, state.AktZweitWaehrung);
    if (!conversion) {
        context_.prompts().message(books::messages::kRateMissing);
        return std::nullopt;
    }
    return conversion->Kurs;
}

FigureRows StatementViews::pageRows(StatementPage page) const
{
    FigureRows shown;
    for (const FigureRow& row : rows_) {
        // In trial-balance mode the income page lists every row whose Spalten_Nr is below 6, so
        // column 5 is listed and column 6 is not.
        const bool listed = page == StatementPage::Bilanz ? row.isBalanceAccount()
                            : trialBalanceShown_          ? row.Spalten_Nr < 6
                                                          : row.isIncomeAccount();
        if (listed)
            shown.push_back(row);
    }
    return shown;
}

void StatementViews::showIncomePeriod(FigureRows rows, const QString& label, bool plusGuVKontos)
{
    rows_ = std::move(rows);
    trialBalanceShown_ = false;
    ERColumns = plainColumns();
    // Period figures replace the balance, PM, foreign and previous-year columns; ReportSaldoFilter
    // makes the reports take the period sources.
    ERColumns.Saldo = ERColumns.SaldoPM = ERColumns.Fremdwaehrung = ERColumns.FW_Saldo = ERColumns.Vorjahr = false;
    ERColumns.Periode = true;
    cxLabel7 = label;
    State.ERReport = QStringLiteral("b");
    State.ReportSaldoFilter = true;
    State.PlusGuVKontos = plusGuVKontos;
}

void StatementViews::showBalancePeriod(FigureRows rows, const QString& title, const QDate& bis, bool saldoFilter)
{
    rows_ = std::move(rows);
    trialBalanceShown_ = false;
    BilanzColumns = plainColumns();
    // The diagram's series switches to the period sum field, and BilanzBis marks the period's last
    // day for the ranged page.
    BilanzColumns.Saldo = BilanzColumns.SaldoPM = BilanzColumns.FW_Saldo = BilanzColumns.Vorjahr = false;
    BilanzColumns.Periode = true;
    cxLabel5 = title;
    State.AktERFilterTitle = title;
    State.ERReport = QStringLiteral("b");
    State.ReportSaldoFilter = saldoFilter;
    State.BilanzRanged = true;
    State.BilanzBis = bis;
    State.PlusGuVKontos = false;
    ChartField = QStringLiteral("SummeBasisMonat");
}

void StatementViews::showTrialBalance(FigureRows rows, const QString& title, bool wholePeriod)
{
    rows_ = std::move(rows);
    trialBalanceShown_ = true;
    ERColumns = plainColumns();
    ERColumns.Saldo = ERColumns.SaldoPM = ERColumns.Fremdwaehrung = ERColumns.FW_Saldo = ERColumns.Vorjahr = false;
    ERColumns.Periode = true;
    // The grid total is off because the trial balance mixes signs; a whole-period run keeps mode
    // "a" and shows no label.
    ERColumns.Total = false;
    cxLabel7 = wholePeriod ? QString() : title;
    State.AktERFilterTitle = title;
    State.ERReport = wholePeriod ? QStringLiteral("a") : QStringLiteral("b");
    State.PlusGuVKontos = false;
}

void StatementViews::refresh()
{
    // Only current balances that are already loaded are refreshed; period and trial-balance
    // figures stay as queried, and on a DbError the old rows remain.
    if (State.ERReport != QLatin1String("a") || trialBalanceShown_ || rows_.empty())
        return;
    try {
        FigureRows rows = chart_.read();
        figures::applyBalances(rows);
        rows_ = std::move(rows);
    } catch (const platform::db::DbError&) {
        context_.prompts().message(books::messages::kDbError, platform::MessageKind::Error);
    }
}

}  // namespace closing
