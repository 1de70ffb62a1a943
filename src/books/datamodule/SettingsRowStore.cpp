/*
 * Maps every column of the Buchhaltung settings row to a field of BuchhaltungRow and uses that one
 * map to read, insert and update the row. BuchhaltungColumns builds the map once. readBuchhaltung
 * takes its select list and its reading from the map, and insertBuchhaltung and updateBuchhaltung
 * take both their SQL and their bound values from it, so the columns agree in every statement.
 * writeBuchhaltungTexts bypasses the map and sets only the invoice text and the six Mahnstufe
 * columns.
 */
#include "books/datamodule/SettingsRowStore.h"

#include "books/Messages.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"

namespace books {

using platform::Money;
using platform::db::ColumnMap;
using platform::db::DbError;
using platform::db::Statement;

// The map is a function-local static built by an immediately invoked lambda, so it is made once on
// the first call and every later call gets the same object; the order of the add calls is the
// column order of every statement built from it.
const ColumnMap<BuchhaltungRow>& BuchhaltungColumns()
{
    static const ColumnMap<BuchhaltungRow> map = [] {
        ColumnMap<BuchhaltungRow> m;
        m.add("Firma", &BuchhaltungRow::Firma)
            .add("Bezeichnung", &BuchhaltungRow::Bezeichnung)
            .add("Strasse", &BuchhaltungRow::Strasse)
            .add("PLZ", &BuchhaltungRow::PLZ)
            .add("Ort", &BuchhaltungRow::Ort)
            .add("Land", &BuchhaltungRow::Land)
            .add("EMail", &BuchhaltungRow::EMail)
            .add("Steuernummer", &BuchhaltungRow::Steuernummer)
            .add("UStID", &BuchhaltungRow::UStID)
            .add("Ref_Nr", &BuchhaltungRow::Ref_Nr)
            .add("BH_Typ", &BuchhaltungRow::BH_Typ)
            .add("KontenPlan_ID", &BuchhaltungRow::KontenPlan_ID)
            .add("Von", &BuchhaltungRow::Von)
            .add("Bis", &BuchhaltungRow::Bis)
            .add("Datum_Eroeff", &BuchhaltungRow::Datum_Eroeff)
            .add("SperrDatum", &BuchhaltungRow::SperrDatum)
            .add("Status", &BuchhaltungRow::Status)
            .add("BasisWaehrung", &BuchhaltungRow::BasisWaehrung)
            .add("ZweitWaehrung", &BuchhaltungRow::ZweitWaehrung)
            .add("KPandFW", &BuchhaltungRow::KPandFW)
            .add("UStFrei", &BuchhaltungRow::UStFrei)
            .add("SollVersteuerung", &BuchhaltungRow::SollVersteuerung)
            .add("DebitorKonto_Nr", &BuchhaltungRow::DebitorKonto_Nr)
            .add("DebitorKonto", &BuchhaltungRow::DebitorKonto)
            .add("KreditorKonto_Nr", &BuchhaltungRow::KreditorKonto_Nr)
            .add("KreditorKonto", &BuchhaltungRow::KreditorKonto)
            .add("VorsteuerKonto_Nr", &BuchhaltungRow::VorsteuerKonto_Nr)
            .add("VorsteuerKonto", &BuchhaltungRow::VorsteuerKonto)
            .add("MwStKonto_Nr", &BuchhaltungRow::MwStKonto_Nr)
            .add("MwStKonto", &BuchhaltungRow::MwStKonto)
            .add("GewaehrteSkonti_Nr", &BuchhaltungRow::GewaehrteSkonti_Nr)
            .add("GewaehrteSkonti", &BuchhaltungRow::GewaehrteSkonti)
            .add("ErhalteneSkonti_Nr", &BuchhaltungRow::ErhalteneSkonti_Nr)
            .add("ErhalteneSkonti", &BuchhaltungRow::ErhalteneSkonti)
            .add("KGewinnKonto_Nr", &BuchhaltungRow::KGewinnKonto_Nr)
            .add("KGewinnKonto", &BuchhaltungRow::KGewinnKonto)
            .add("KVerlustKonto_Nr", &BuchhaltungRow::KVerlustKonto_Nr)
            .add("KVerlustKonto", &BuchhaltungRow::KVerlustKonto)
            .add("ErtragIstVKonto_Nr", &BuchhaltungRow::ErtragIstVKonto_Nr)
            .add("ErtragIstVKonto", &BuchhaltungRow::ErtragIstVKonto)
            .add("UStIstVKonto_Nr", &BuchhaltungRow::UStIstVKonto_Nr)
            .add("UStIstVKonto", &BuchhaltungRow::UStIstVKonto);
        // Mahnstufe and Mahnkosten are arrays rather than single fields, so each column gets an
        // accessor lambda that captures its index: level 0 yields Mahnstufe1 and row.Mahnstufe[0],
        // and level 5 yields Mahnstufe6 and row.Mahnstufe[5]. The two loops put all six Mahnstufe
        // before all six Mahnkosten, between UStIstVKonto and MahnTage2.
        for (std::size_t level = 0; level < 6; ++level) {
            m.addAccess(QStringLiteral("Mahnstufe%1").arg(level + 1),
                        [level](BuchhaltungRow& row) -> std::optional<QString>& { return row.Mahnstufe[level]; });
        }
        for (std::size_t level = 0; level < 6; ++level) {
            m.addAccess(QStringLiteral("Mahnkosten%1").arg(level + 1),
                        [level](BuchhaltungRow& row) -> Money& { return row.Mahnkosten[level]; });
        }
        m.add("MahnTage2", &BuchhaltungRow::MahnTage2)
            .add("Verzugszins", &BuchhaltungRow::Verzugszins)
            .add("RechnungsText", &BuchhaltungRow::RechnungsText)
            .add("Rechnungs_Nr", &BuchhaltungRow::Rechnungs_Nr)
            .add("L_Abrech_Nr", &BuchhaltungRow::L_Abrech_Nr)
            .add("ERFilterTitle", &BuchhaltungRow::ERFilterTitle)
            .add("MwStTitle", &BuchhaltungRow::MwStTitle)
            .add("DiffBetrag", &BuchhaltungRow::DiffBetrag)
            .add("ChangedContoStart", &BuchhaltungRow::ChangedContoStart)
            .add("AutoBelegNr", &BuchhaltungRow::AutoBelegNr)
            .add("Enter", &BuchhaltungRow::Enter)
            .add("StapelInB", &BuchhaltungRow::StapelInB)
            .add("Big", &BuchhaltungRow::Big)
            .add("BigDlg", &BuchhaltungRow::BigDlg)
            .add("A", &BuchhaltungRow::A)
            .add("B", &BuchhaltungRow::B)
            .add("ESR_Code", &BuchhaltungRow::ESR_Code)
            .add("Passwort", &BuchhaltungRow::Passwort);
        return m;
    }();
    return map;
}

std::optional<BuchhaltungRow> SettingsRowStore::readBuchhaltung()
{
    // Takes at most one row, whichever the database returns first; the select list and the read
    // below come from the same map, so the columns read match the columns selected.
    Statement select(connection_, QStringLiteral("select first 1 %1 from Buchhaltung").arg(BuchhaltungColumns().selectList()));
    select.execute();
    // An empty table gives nullopt, not a default row.
    if (!select.next())
        return std::nullopt;
    BuchhaltungRow row;
    BuchhaltungColumns().read(select, row);
    select.close();
    return row;
}

void SettingsRowStore::insertBuchhaltung(const BuchhaltungRow& row)
{
    // Adds a row without looking for an existing one; choosing between insert and update is left
    // to the caller, for example from readBuchhaltung returning nullopt.
    Statement insert(connection_, BuchhaltungColumns().insertSql(QStringLiteral("Buchhaltung")));
    BuchhaltungColumns().bind(insert, row);
    insert.execute();
}

void SettingsRowStore::updateBuchhaltung(const BuchhaltungRow& row)
{
    Statement update(connection_, BuchhaltungColumns().updateSql(QStringLiteral("Buchhaltung")));
    BuchhaltungColumns().bind(update, row);
    update.execute();
    // The update has already run when the count is checked. Zero rows or more than one both throw
    // DbError, and undoing a write that reached several rows rests on the caller's transaction,
    // since this store neither commits nor rolls back.
    if (update.rowsAffected() != 1)
        throw DbError(messages::settingsRowCount(update.rowsAffected()));
}

void SettingsRowStore::writeBuchhaltungTexts(const std::optional<QString>& rechnungsText,
                                             const std::array<std::optional<QString>, 6>& mahnstufen)
{
    // There is no where clause, so these seven columns are set on every row of Buchhaltung. The
    // count is not checked, so an empty table stays empty and no error is raised.
    Statement update(connection_, QStringLiteral(
        "update Buchhaltung set RechnungsText = :RechnungsText, Mahnstufe1 = :M1, Mahnstufe2 = :M2, "
        "Mahnstufe3 = :M3, Mahnstufe4 = :M4, Mahnstufe5 = :M5, Mahnstufe6 = :M6"));
    // An empty optional binds a std::monostate Value instead of an empty string, so "no text"
    // stays distinct from "".
    const auto toValue = [](const std::optional<QString>& text) {
        return text ? platform::db::Value(*text) : platform::db::Value(std::monostate{});
    };
    update.set(QStringLiteral("RechnungsText"), toValue(rechnungsText));
    // Parameter names follow the index: mahnstufen[0] binds :M1 and mahnstufen[5] binds :M6.
    for (std::size_t level = 0; level < mahnstufen.size(); ++level)
        update.set(QStringLiteral("M%1").arg(level + 1), toValue(mahnstufen[level]));
    update.execute();
}

}  // namespace books
