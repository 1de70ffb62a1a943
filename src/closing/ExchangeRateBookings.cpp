/*
 * Reads the journal's two exchange-rate booking lists into grids for the bookings page and sorts
 * them in memory. read() first counts both lists in one query. It then reads each statement into a
 * grid sized by its count and sorts the foreign-currency bookings by currency, newest first, and
 * the revaluation bookings by ascending booking number. Only after that does it replace cxGrid6
 * and cxGrid7, so a database error leaves the grids as last read.
 */
#include "closing/ExchangeRateBookings.h"

#include "books/Context.h"
#include "books/Messages.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/grid/GridData.h"
#include "platform/ui/Prompts.h"

#include <utility>
#include <vector>

namespace closing {

namespace {

// The journal has no cost-centre column; the grid keeps its empty column. Both lists are sorted
// after reading (see sortKursBuchungen): an ORDER BY would sort whole journal rows, texts at their
// full declared width, which costs far more than reading them.
const char* const kKursBuchungenSql =
    "select Buchung_Nr, BuchungsDatum, Text1, Text2, SollKonto_Nr, Soll, HabenKonto_Nr, Haben, BasisBetrag, "
    "FremdWaehrung, Kurs, Betrag, cast('' as varchar(1)) as Kostenstelle, Beleg_Nr from Buchung "
    "where BuchungsTyp = 'Kursbuchung'";
// Selects the first nine columns of the foreign-currency list, in the same order, to match
// kursDiffBuchungenColumns.
const char* const kKursDiffBuchungenSql =
    "select Buchung_Nr, BuchungsDatum, Text1, Text2, SollKonto_Nr, Soll, HabenKonto_Nr, Haben, BasisBetrag "
    "from Buchung where BuchungsTyp = 'KursDiffBuchung'";
// Both lists counted in one pass, so that each is read into room made for it once.
const char* const kCountSql =
    "select coalesce(sum(iif(BuchungsTyp = 'Kursbuchung', 1, 0)), 0), coalesce(sum(iif(BuchungsTyp = 'KursDiffBuchung', 1, 0)), 0) "
    "from Buchung where BuchungsTyp in ('Kursbuchung', 'KursDiffBuchung')";
// Column indexes into the selected rows: 0 is Buchung_Nr in both lists, and 9 is FremdWaehrung,
// which only the foreign-currency list has.
constexpr int kBuchungNrColumn = 0;
constexpr int kFremdWaehrungColumn = 9;

// The coalesce gives 0 for a list with no matching row, and a result without any row also yields
// {0, 0}.
std::pair<int, int> countBookings(platform::db::Connection& connection)
{
    platform::db::Statement count(connection, QString::fromLatin1(kCountSql));
    count.execute();
    const platform::db::ClosingRows closing(count);
    if (!count.next())
        return {0, 0};
    return {static_cast<int>(count.getInt(0)), static_cast<int>(count.getInt(1))};
}

// By currency, then the newest first. Currencies compare as the database compares UTF8 text:
// by code point, trailing blanks ignored.
void sortKursBuchungen(platform::grid::GridData& rows)
{
    // Builds the currency keys once per row before sorting, so the comparator converts nothing. A
    // row whose currency cell is not text keeps an empty key and sorts before every code.
    std::vector<QByteArray> currency(static_cast<std::size_t>(rows.rowCount()));
    for (int row = 0; row < rows.rowCount(); ++row)
        if (const auto* text = std::get_if<QString>(&rows.value(row, kFremdWaehrungColumn)))
            currency[static_cast<std::size_t>(row)] = text->toUtf8();
    // Chopping trailing blanks makes "USD " and "USD" one key, as the database would compare them.
    for (QByteArray& code : currency)
        while (code.endsWith(' '))
            code.chop(1);
    rows.sortRows([&](int a, int b) {
        const int byCurrency = currency[static_cast<std::size_t>(a)].compare(currency[static_cast<std::size_t>(b)]);
        // Within one currency the higher booking number comes first, e.g. 120 before 87.
        return byCurrency != 0 ? byCurrency < 0 : rows.sortNumber(a, kBuchungNrColumn) > rows.sortNumber(b, kBuchungNrColumn);
    });
}

void sortKursDiffBuchungen(platform::grid::GridData& rows)
{
    rows.sortRows([&rows](int a, int b) { return rows.sortNumber(a, kBuchungNrColumn) < rows.sortNumber(b, kBuchungNrColumn); });
}

}  // namespace

KursBuchungenPage::KursBuchungenPage(books::Context& context)
    : context_(context)
{
}

QStringList KursBuchungenPage::kursDiffBuchungenColumns()
{
    return {QStringLiteral("Buchung_Nr"), QStringLiteral("BuchungsDatum"), QStringLiteral("Text1"),
            QStringLiteral("Text2"), QStringLiteral("SollKonto_Nr"), QStringLiteral("Soll"),
            QStringLiteral("HabenKonto_Nr"), QStringLiteral("Haben"), QStringLiteral("BasisBetrag")};
}

QStringList KursBuchungenPage::kursBuchungenColumns()
{
    // The booking grid's keys begin with the nine revaluation keys, so both grids share their
    // first columns. The order follows the select lists.
    return kursDiffBuchungenColumns()
           << QStringLiteral("FremdWaehrung") << QStringLiteral("Kurs") << QStringLiteral("Betrag")
           << QStringLiteral("Kostenstelle") << QStringLiteral("Beleg_Nr");
}

bool KursBuchungenPage::read()
{
    try {
        platform::db::Connection& connection = context_.UniDBConnection1();
        // Counting before reading lets each grid reserve its rows once.
        const auto [kursRows, diffRows] = countBookings(connection);
        platform::db::Statement kurs(connection, QString::fromLatin1(kKursBuchungenSql));
        platform::db::Statement diff(connection, QString::fromLatin1(kKursDiffBuchungenSql));
        auto grid6 = platform::grid::GridData::fromStatement(kurs, kursRows);
        auto grid7 = platform::grid::GridData::fromStatement(diff, diffRows);
        sortKursBuchungen(*grid6);
        sortKursDiffBuchungen(*grid7);
        // The grids are swapped in only after both are read and sorted, so a failure partway keeps
        // the old pair together.
        cxGrid6 = std::move(grid6);
        cxGrid7 = std::move(grid7);
    } catch (const platform::db::DbError& error) {
        // On a database error the message is shown and false is returned, and cxGrid6 and cxGrid7
        // keep their previous contents.
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return false;
    }
    return true;
}

void KursBuchungenPage::cxButton16Click()
{
    // Does nothing while the widget has set no preview.
    if (printPreview)
        printPreview();
}

}  // namespace closing
