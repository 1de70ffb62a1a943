#include "accounts/assets/AnlagenStatements.h"

#include "platform/db/Statement.h"

namespace accounts {

using platform::db::Statement;

namespace {

std::vector<KontoChoice> kontoChoices(Statement query)
{
    std::vector<KontoChoice> choices;
    query.execute();
    while (query.next())
        choices.push_back({static_cast<int>(query.getInt(0)), query.getString(1)});
    return choices;
}

const QString kAnlageColumns = QStringLiteral(
    "Anlage_ID, Nr, Bezeichnung, Anlage_Konto_Nr, AfA_Konto_Nr, Standort, Wert, AnschaffungsDatum, "
    "Nutzungsdauer, AfaMonatsgenauAJahr, Abschreibungsmethode, Sold");

AnlageRow anlageOf(const Statement& query)
{
    AnlageRow row;
    row.Anlage_ID = static_cast<int>(query.getInt(0));
    row.Nr = query.getString(1);
    row.Bezeichnung = query.getString(2);
    row.Anlage_Konto_Nr = static_cast<int>(query.getInt(3));
    row.AfA_Konto_Nr = static_cast<int>(query.getInt(4));
    row.Standort = query.getString(5);
    row.Wert = query.getMoney(6);
    row.AnschaffungsDatum = query.isNull(7) ? QDate() : query.getDate(7);
    row.Nutzungsdauer = static_cast<int>(query.getInt(8));
    row.AfaMonatsgenauAJahr = query.getBool(9);
    row.Methode = query.getInt(10) == 1 ? Abschreibungsmethode::Prozentual : Abschreibungsmethode::Linear;
    row.Sold = query.getBool(11);
    return row;
}

std::vector<AnlageRow> anlagen(Statement query)
{
    std::vector<AnlageRow> rows;
    query.execute();
    while (query.next())
        rows.push_back(anlageOf(query));
    return rows;
}

}  // namespace

AnlagenStatements::AnlagenStatements(platform::db::Connection& connection)
    : connection_(connection)
{
}

std::vector<KontoChoice> AnlagenStatements::QryAnlageKontos()
{
    return kontoChoices(Statement(connection_, QStringLiteral(
        "Select Konto_Nr, Name from Konto where (Kategorie = 111) or (Kategorie = 112) or (Kategorie = 113) "
        "order by Konto_Nr")));
}

std::vector<KontoChoice> AnlagenStatements::QryAbschreibungsKontos()
{
    return kontoChoices(
        Statement(connection_, QStringLiteral("Select Konto_Nr, Name from Konto where Kategorie = 307 order by Konto_Nr")));
}

std::vector<AnlageRow> AnlagenStatements::AnlageObjekte()
{
    return anlagen(Statement(connection_, QStringLiteral("Select ") + kAnlageColumns +
                                              QStringLiteral(" from AnlageObjekte order by Anlage_ID")));
}

std::optional<AnlageRow> AnlagenStatements::Anlage(int anlageId)
{
    Statement query(connection_, QStringLiteral("Select ") + kAnlageColumns +
                                     QStringLiteral(" from AnlageObjekte where Anlage_ID = :Anlage_ID"));
    query.setInt(QStringLiteral("Anlage_ID"), anlageId);
    auto rows = anlagen(std::move(query));
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::vector<AbschreibungRow> AnlagenStatements::Abschreibungen(int anlageId)
{
    Statement query(connection_, QStringLiteral(
        "Select ID, Anlage_ID, Jahr, BuchwertAnfang, Abschreibung, AfABetrag, Abgang, BuchwertEnde, Gebucht "
        "from Abschreibungen where Anlage_ID = :Anlage_ID order by Jahr, ID"));
    query.setInt(QStringLiteral("Anlage_ID"), anlageId);
    query.execute();
    std::vector<AbschreibungRow> rows;
    while (query.next()) {
        AbschreibungRow row;
        row.ID = static_cast<int>(query.getInt(0));
        row.Anlage_ID = static_cast<int>(query.getInt(1));
        row.values.Jahr = static_cast<int>(query.getInt(2));
        row.values.BuchwertAnfang = query.getMoney(3);
        row.values.Abschreibung = query.getDouble(4);
        row.values.AfABetrag = query.getMoney(5);
        row.Abgang = query.getMoney(6);
        row.values.BuchwertEnde = query.getMoney(7);
        row.Gebucht = query.getBool(8);
        rows.push_back(row);
    }
    return rows;
}

void AnlagenStatements::insertAnlage(const AnlageRow& row)
{
    Statement insert(connection_, QStringLiteral(
        "Insert into AnlageObjekte (Anlage_ID, Nr, Bezeichnung, Anlage_Konto_Nr, AfA_Konto_Nr, Standort, Wert, "
        "AnschaffungsDatum, Nutzungsdauer, AfaMonatsgenauAJahr, Abschreibungsmethode, Sold) values (:Anlage_ID, :Nr, "
        ":Bezeichnung, :Anlage_Konto_Nr, :AfA_Konto_Nr, :Standort, :Wert, :AnschaffungsDatum, :Nutzungsdauer, "
        ":AfaMonatsgenauAJahr, :Abschreibungsmethode, :Sold)"));
    insert.setInt(QStringLiteral("Anlage_ID"), row.Anlage_ID)
        .setString(QStringLiteral("Nr"), row.Nr)
        .setString(QStringLiteral("Bezeichnung"), row.Bezeichnung)
        .setInt(QStringLiteral("Anlage_Konto_Nr"), row.Anlage_Konto_Nr)
        .setInt(QStringLiteral("AfA_Konto_Nr"), row.AfA_Konto_Nr)
        .setString(QStringLiteral("Standort"), row.Standort)
        .setMoney(QStringLiteral("Wert"), row.Wert.roundedToCents())
        .setDate(QStringLiteral("AnschaffungsDatum"), row.AnschaffungsDatum)
        .setInt(QStringLiteral("Nutzungsdauer"), row.Nutzungsdauer)
        .setBool(QStringLiteral("AfaMonatsgenauAJahr"), row.AfaMonatsgenauAJahr)
        .setInt(QStringLiteral("Abschreibungsmethode"), static_cast<int>(row.Methode))
        .setBool(QStringLiteral("Sold"), row.Sold);
    insert.execute();
}

void AnlagenStatements::insertAbschreibung(const AbschreibungRow& row)
{
    Statement insert(connection_, QStringLiteral(
        "Insert into Abschreibungen (ID, Anlage_ID, Jahr, BuchwertAnfang, Abschreibung, AfABetrag, Abgang, "
        "BuchwertEnde, Gebucht) values (:ID, :Anlage_ID, :Jahr, :BuchwertAnfang, :Abschreibung, :AfABetrag, :Abgang, "
        ":BuchwertEnde, :Gebucht)"));
    insert.setInt(QStringLiteral("ID"), row.ID)
        .setInt(QStringLiteral("Anlage_ID"), row.Anlage_ID)
        .setInt(QStringLiteral("Jahr"), row.values.Jahr)
        .setMoney(QStringLiteral("BuchwertAnfang"), row.values.BuchwertAnfang.roundedToCents())
        .setDouble(QStringLiteral("Abschreibung"), row.values.Abschreibung)
        .setMoney(QStringLiteral("AfABetrag"), row.values.AfABetrag.roundedToCents())
        .setMoney(QStringLiteral("Abgang"), row.Abgang.roundedToCents())
        .setMoney(QStringLiteral("BuchwertEnde"), row.values.BuchwertEnde.roundedToCents())
        .setBool(QStringLiteral("Gebucht"), row.Gebucht);
    insert.execute();
}

void AnlagenStatements::QryDelAbschreibungenAbgang(int anlageId, int aktJahr)
{
    Statement remove(connection_,
                     QStringLiteral("Delete from Abschreibungen where Anlage_ID = :Anlage_ID and Jahr > :AktJahr"));
    remove.setInt(QStringLiteral("Anlage_ID"), anlageId).setInt(QStringLiteral("AktJahr"), aktJahr);
    remove.execute();
}

std::int64_t AnlagenStatements::QryEditAbschreibungenAbgang(platform::Money abschreibung, double abschreibungProzent,
                                                            platform::Money verkaufsbetrag,
                                                            platform::Money buchwertEnde, int anlageId, int aktJahr)
{
    Statement update(connection_, QStringLiteral(
        "Update Abschreibungen set AfaBetrag = :Abschreibung, Abschreibung = :AbschreibungProzent, "
        "Abgang = :Verkaufsbetrag, BuchwertEnde = :BuchwertEnde, Gebucht = 0 "
        "where Anlage_ID = :Anlage_ID and Jahr = :AktJahr"));
    update.setMoney(QStringLiteral("Abschreibung"), abschreibung.roundedToCents())
        .setDouble(QStringLiteral("AbschreibungProzent"), abschreibungProzent)
        .setMoney(QStringLiteral("Verkaufsbetrag"), verkaufsbetrag.roundedToCents())
        .setMoney(QStringLiteral("BuchwertEnde"), buchwertEnde.roundedToCents())
        .setInt(QStringLiteral("Anlage_ID"), anlageId)
        .setInt(QStringLiteral("AktJahr"), aktJahr);
    update.execute();
    return update.rowsAffected();
}

void AnlagenStatements::markSold(int anlageId)
{
    Statement update(connection_, QStringLiteral("Update AnlageObjekte set Sold = 1 where Anlage_ID = :Anlage_ID"));
    update.setInt(QStringLiteral("Anlage_ID"), anlageId);
    update.execute();
}

std::vector<BookableRow> AnlagenStatements::QryBookingsAktYearStatusNotBooked(int jahr)
{
    Statement query(connection_, QStringLiteral(
        "Select Abschreibungen.ID, AnlageObjekte.AfA_Konto_Nr, AnlageObjekte.Anlage_Konto_Nr, "
        "AnlageObjekte.Bezeichnung, AnlageObjekte.Nr, Abschreibungen.AfABetrag "
        "from AnlageObjekte, Abschreibungen where (AnlageObjekte.Anlage_Id = Abschreibungen.Anlage_Id) "
        "and (Abschreibungen.Jahr = :Jahr) and (Abschreibungen.Gebucht = 0) "
        "order by AnlageObjekte.Anlage_Konto_Nr, AnlageObjekte.Anlage_ID, Abschreibungen.ID"));
    query.setInt(QStringLiteral("Jahr"), jahr);
    query.execute();
    std::vector<BookableRow> rows;
    while (query.next())
        rows.push_back({static_cast<int>(query.getInt(0)), static_cast<int>(query.getInt(1)),
                        static_cast<int>(query.getInt(2)), query.getString(3), query.getString(4), query.getMoney(5)});
    return rows;
}

bool AnlagenStatements::QryUpdateABooked(int id)
{
    if (!updateABooked_)
        updateABooked_.emplace(connection_,
                               QStringLiteral("Update Abschreibungen Set Gebucht = 1 where ID = :ID and Gebucht = 0"));
    updateABooked_->setInt(QStringLiteral("ID"), id);
    updateABooked_->execute();
    return updateABooked_->rowsAffected() == 1;
}

}  // namespace accounts
