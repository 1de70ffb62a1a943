/*
 * Reads the asset overview's three levels into grids, runs the print hook, and opens the booking
 * dialog, reading the levels again after it closes.
 */
#include "accounts/assets/TAnlagen.h"

#include "accounts/assets/TAfAData.h"

#include "books/Context.h"
#include "books/Messages.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/ui/ModalDialogs.h"

namespace accounts {

namespace {

std::shared_ptr<platform::grid::GridData> read(platform::db::Connection& connection, const QString& sql)
{
    // Each call builds a new grid, so FormShow replaces the pointers and holders of the old ones
    // keep the old rows.
    platform::db::Statement query(connection, sql);
    return platform::grid::GridData::fromStatement(query);
}

}  // namespace

TAnlagen::TAnlagen(books::Context& context, TAfAData& afaData)
    : Konten(std::make_shared<platform::grid::GridData>())
    , AnlageObjekte(std::make_shared<platform::grid::GridData>())
    , Abschreibungen(std::make_shared<platform::grid::GridData>())
    , context_(context)
    , afaData_(afaData)
{
}

void TAnlagen::FormShow()
{
    platform::db::Connection& connection = context_.UniDBConnection1();
    Konten = read(connection, QStringLiteral(
        "select Konto_Nr, Name, Saldo, Vorjahres_Saldo, Fremdwaehrung, FW_Saldo, Vorjahres_FW_Saldo from Konto "
        "where (Kategorie = 111) or (Kategorie = 112) or (Kategorie = 113) order by Konto_Nr"));
    // Assets are ordered by asset account to follow the account level above.
    AnlageObjekte = read(connection, QStringLiteral(
        "select Anlage_ID, Nr, Bezeichnung, Anlage_Konto_Nr, AfA_Konto_Nr, Standort, Wert, AnschaffungsDatum, "
        "Nutzungsdauer, AfaMonatsgenauAJahr, Abschreibungsmethode, Sold, ZugangZuNr from AnlageObjekte "
        "order by Anlage_Konto_Nr, Anlage_ID"));
    // Schedule rows by asset and then year, one level below each asset.
    Abschreibungen = read(connection, QStringLiteral(
        "select Anlage_ID, Jahr, BuchwertAnfang, Abschreibung, AfABetrag, Abgang, BuchwertEnde, Gebucht, ID "
        "from Abschreibungen order by Anlage_ID, Jahr"));
}

void TAnlagen::cxButton1Click()
{
    // With no hook installed, the button does nothing.
    if (printPreview)
        printPreview();
}

void TAnlagen::bGenerateBookingsClick()
{
    context_.dialogs().showModal(afaData_);
    // Read again so the booked marks the dialog wrote show up.
    FormShow();
}

}  // namespace accounts
