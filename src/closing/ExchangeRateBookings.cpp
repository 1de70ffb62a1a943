#include "closing/ExchangeRateBookings.h"

#include "books/Context.h"
#include "books/Messages.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/grid/GridData.h"
#include "platform/ui/Prompts.h"

namespace closing {

namespace {

// The journal has no cost-centre column; the grid keeps its empty column.
const char* const kKursBuchungenSql =
    "select Buchung_Nr, BuchungsDatum, Text1, Text2, SollKonto_Nr, Soll, HabenKonto_Nr, Haben, BasisBetrag, "
    "FremdWaehrung, Kurs, Betrag, cast('' as varchar(1)) as Kostenstelle, Beleg_Nr from Buchung "
    "where BuchungsTyp = 'Kursbuchung' order by FremdWaehrung, Buchung_Nr desc";
const char* const kKursDiffBuchungenSql =
    "select Buchung_Nr, BuchungsDatum, Text1, Text2, SollKonto_Nr, Soll, HabenKonto_Nr, Haben, BasisBetrag "
    "from Buchung where BuchungsTyp = 'KursDiffBuchung' order by Buchung_Nr";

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
    return kursDiffBuchungenColumns()
           << QStringLiteral("FremdWaehrung") << QStringLiteral("Kurs") << QStringLiteral("Betrag")
           << QStringLiteral("Kostenstelle") << QStringLiteral("Beleg_Nr");
}

bool KursBuchungenPage::read()
{
    try {
        platform::db::Statement kurs(context_.UniDBConnection1(), QString::fromLatin1(kKursBuchungenSql));
        platform::db::Statement diff(context_.UniDBConnection1(), QString::fromLatin1(kKursDiffBuchungenSql));
        auto grid6 = platform::grid::GridData::fromStatement(kurs);
        auto grid7 = platform::grid::GridData::fromStatement(diff);
        cxGrid6 = std::move(grid6);
        cxGrid7 = std::move(grid7);
    } catch (const platform::db::DbError& error) {
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return false;
    }
    return true;
}

void KursBuchungenPage::cxButton16Click()
{
    if (printPreview)
        printPreview();
}

}  // namespace closing
