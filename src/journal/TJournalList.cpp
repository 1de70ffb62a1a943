/*
 * Builds the journal page's column lists and the SQL that reads `Buchung`. It also ensures that
 * sorting and filter value lists only ever use the journal's own column names. A fixed master list
 * drives everything: columns() copies it and adjusts captions and currency visibility from the
 * open bookkeeping, select() turns each key into a read expression, and SQL() appends the order
 * line that tvDataControllerSortingChanged stored. Names from outside pass through journalKey,
 * which maps them to the master list's spelling before they reach any statement. sbBuchungClick
 * and clear set and reset the shown state and the order, and call the view's hooks only when they
 * are set.
 */
#include "journal/TJournalList.h"

#include "books/BookkeepingState.h"
#include "books/ChartType.h"
#include "books/Context.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <algorithm>

namespace journal {

namespace {

using F = JournalFormat;

// Built once on first use and shared by columns(), select() and journalKey. The order here is the
// display order, and each key is what select() reads or aliases.
const std::vector<JournalColumn>& masterColumns()
{
    static const std::vector<JournalColumn> columns{
        {"Buchung_Nr", "Journal Nr", F::Integer},
        {"BelegDatum", "Belegdatum", F::Date},
        {"Beleg_Nr", "Beleg Nr"},
        {"OPBELEG_NR", "OP-Beleg Nr"},
        {"Buchungsdatum", "Buchungsdatum", F::Date, false},
        {"Text1", "Text "},
        {"SollKonto_Nr", "SollKonto Nr", F::Integer},
        {"Soll", "Sollkonto"},
        {"HabenKonto_Nr", "HabenKonto Nr", F::Integer},
        {"Haben", "Habenkonto"},
        {"BasisBetrag", "Betrag", F::Money},
        {"NETTO", "Netto", F::Money},
        {"MWST", "MwSt", F::Money},
        {"MwSt_Code", "MwSt Code"},
        {"MwSt_Prozent", "MwSt Prozent", F::Rate, false},
        {"FremdWaehrung", "Fremdwaehrung"},
        {"Kurs", "Kurs", F::Rate},
        {"Betrag", "FW Betrag", F::Money},
        {"SollInfo", "SollInfo", F::Integer, false, false},
        {"HabenInfo", "HabenInfo", F::Integer, false, false},
        {"BuchungsTyp", "BuchungsTyp", F::Text, false, false},
        {"MwSt_Typ", "MwSt_Typ", F::Text, false, false},
        {"Soll_Spalte_Nr", "Soll_Spalte_Nr", F::Integer, false, false},
        {"Haben_Spalte_Nr", "Haben_Spalte_Nr", F::Integer, false, false},
        {"Split", "Split", F::Check},
        {"Skonto", "Skonto", F::Integer, false},
        {"MwStBuchung", "MwStBuchung", F::Integer, false},
        {"KursKonto", "KursKonto", F::Integer, false},
        {"OP_Nr", "OP Nr", F::Integer, false},
    };
    return columns;
}

// columns() shows and offers these three only when the open bookkeeping has KPandFW set; they are
// matched by exact key.
const QStringList kCurrencyColumns{QStringLiteral("FremdWaehrung"), QStringLiteral("Kurs"), QStringLiteral("Betrag")};

// The journal's own spelling of a column, or empty when it is none of the journal's.
QString journalKey(const QString& key)
{
    // The match ignores case but returns the master list's spelling, so "buchung_nr" becomes
    // "Buchung_Nr". Detail column keys are not searched.
    for (const JournalColumn& column : masterColumns())
        if (column.key.compare(key, Qt::CaseInsensitive) == 0)
            return column.key;
    return {};
}

}  // namespace

TJournalList::TJournalList(books::Context& context) : context_(context), seen_(context.UniDBConnection1()) {}

std::vector<JournalColumn> TJournalList::columns() const
{
    // The result is a copy, so the adjustments below never change the shared static list between
    // bookkeepings.
    std::vector<JournalColumn> columns = masterColumns();
    const books::BookkeepingState& state = context_.State();
    for (JournalColumn& column : columns) {
        // The caption gains the base currency's name only while a bookkeeping is open; otherwise
        // it stays "Betrag".
        if (column.key == QStringLiteral("BasisBetrag") && state.BH_Opened)
            column.caption = QStringLiteral("Betrag ") + state.AktBasisWaehrung;
        if (kCurrencyColumns.contains(column.key)) {
            column.visible = state.KPandFW;
            column.offered = state.KPandFW;
        }
    }
    return columns;
}

const std::vector<JournalColumn>& TJournalList::detailColumns()
{
    static const std::vector<JournalColumn> columns{
        {"TEXT", "Text"},
        {"GEGENKONTO_NR", "Gegenkonto Nr", F::Integer},
        {"GEGENKONTO", "Gegenkonto"},
        {"BASISBETRAG", "Betrag", F::Money},
        {"MWST_CODE", "MwSt Code"},
        {"NETTO", "Netto", F::Money},
        {"MWST", "MwSt", F::Money},
        {"ID", "ID", F::Integer, false, false},
        {"BOOKING_NR", "BOOKING_NR", F::Integer, false, false},
        {"BETRAG", "BETRAG", F::Money, false, false},
        {"FW", "FW", F::Text, false, false},
    };
    return columns;
}

bool TJournalList::isJournalColumn(const QString& key)
{
    return !journalKey(key).isEmpty();
}

// The table name comes from the fixed list of chart types, never from input.
QString TJournalList::expression(const QString& key) const
{
    // When the chart plan ID has no known tables, BasisBetrag is read as stored, like every other
    // key.
    const std::optional<books::ChartTables> tables = books::chartTables(context_.State().Kontenplan_ID);
    if (key != QStringLiteral("BasisBetrag") || !tables)
        return key;
    // A row with net or tax whose code is in the chart's VAT table with Skonto = 1 and both tax
    // accounts set reads Netto + MwSt, e.g. 100.00 + 8.10 = 108.10. Every other row reads
    // BasisBetrag.
    return QStringLiteral("iif((Netto <> 0 or MwSt <> 0) and MwSt_Code in (select Code from %1 where Skonto = 1 "
                          "and Vorsteuer_Konto_Nr <> 0 and USt_Konto_Nr <> 0), Netto + MwSt, BasisBetrag)")
        .arg(tables->vatCodes);
}

QString TJournalList::select() const
{
    QStringList columns;
    for (const JournalColumn& column : masterColumns()) {
        const QString read = expression(column.key);
        // A computed read is aliased back to its key ("iif(...) as BasisBetrag"), so the grid
        // finds each column under the same name.
        columns << (read == column.key ? read : read + QStringLiteral(" as ") + column.key);
    }
    return QStringLiteral("Select ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" from Buchung");
}

QString TJournalList::SQL() const
{
    // With no stored order, the statement is just the select and carries no trailing line.
    return orderLine_.isEmpty() ? select() : select() + QLatin1Char('\n') + orderLine_;
}

bool TJournalList::tvDataControllerSortingChanged(const QString& orderByText)
{
    // The previous order is kept untouched while the layout is being restored.
    if (BookingGridSet)
        return false;
    QStringList terms;
    // Each comma-separated term must be "column" or "column direction". The direction defaults to
    // ASC and is uppercased, so "kurs desc" becomes "Kurs DESC". One unknown column, a third word
    // or any other direction rejects the whole text and keeps the previous order.
    for (const QString& part : orderByText.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList words = part.simplified().split(QLatin1Char(' '));
        const QString key = journalKey(words.value(0));
        const QString direction = words.value(1, QStringLiteral("ASC")).toUpper();
        if (key.isEmpty() || words.size() > 2 || (direction != QStringLiteral("ASC") && direction != QStringLiteral("DESC")))
            return false;
        terms << key + QLatin1Char(' ') + direction;
    }
    // Text that is empty or holds only commas clears the order rather than being rejected.
    orderLine_ = terms.isEmpty() ? QString() : QStringLiteral("order by ") + terms.join(QStringLiteral(", "));
    return true;
}

std::vector<platform::db::Value> TJournalList::tvDataControllerFilterGetValueList(const QString& key)
{
    // An unknown key returns an empty list without touching the database.
    const QString column = journalKey(key);
    if (column.isEmpty())
        return {};
    // The column name comes from the fixed list above, never from the caller.
    platform::db::Statement QryFilter(context_.UniDBConnection1(),
                                      QStringLiteral("Select DISTINCT %1 From Buchung\norder by 1").arg(expression(column)));
    std::vector<platform::db::Value> values;
    for (QryFilter.execute(); QryFilter.next();) {
        // Nulls are skipped, so the filter offers only real values.
        if (!QryFilter.isNull(0))
            values.push_back(QryFilter.value(0));
    }
    QryFilter.close();
    return values;
}

bool TJournalList::changedSinceRead()
{
    return seen_.changed();
}

void TJournalList::noteRead()
{
    seen_.note();
}

void TJournalList::sbBuchungClick()
{
    LastTS = QStringLiteral("TopBuchungen");
    showing_ = true;
    // This passes through the same check as the grid's order, so while BookingGridSet is true the
    // previous order stays in place.
    tvDataControllerSortingChanged(QStringLiteral("Buchung_Nr DESC"));
    if (view_.show)
        view_.show();
}

void TJournalList::clear()
{
    showing_ = false;
    // With the order dropped, the next SQL() reads without an order line.
    orderLine_.clear();
    if (view_.clear)
        view_.clear();
}

}  // namespace journal
