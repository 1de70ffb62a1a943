/*
 * SQL access for fixed assets and their depreciation schedules: lists of asset and depreciation
 * accounts from `Konto`, reading and inserting rows of AnlageObjekte and Abschreibungen, rewriting
 * the schedule after a sale, and marking schedule rows as booked. Each table's columns are
 * described once in a ColumnMap, whose select list, insert SQL, bind and readAll serve every
 * statement on that table, so columns and fields stay in step. Money amounts are rounded to cents
 * before each write. All statements run on the one connection passed in; only the booked update is
 * kept and reused.
 */
#include "accounts/assets/AnlagenStatements.h"

#include "platform/db/ColumnMap.h"

namespace accounts {

using platform::Money;
using platform::db::ColumnMap;
using platform::db::Statement;
using platform::db::Value;

namespace {

// Column 0 gives the number and column 1 the name, in the query's order.
std::vector<KontoChoice> kontoChoices(Statement query)
{
    std::vector<KontoChoice> choices;
    query.execute();
    while (query.next())
        choices.push_back({static_cast<int>(query.getInt(0)), query.getString(1)});
    return choices;
}

// A 0/1 column as a flag; NULL keeps the field's default.
template <typename Row>
typename ColumnMap<Row>::Column flagColumn(const char* name, bool Row::*member)
{
    // The reader leaves the field untouched on NULL; the writer stores 1 for true and 0 for false.
    return {QString::fromLatin1(name),
            [member](const Statement& statement, int index, Row& row) {
                if (!statement.isNull(index))
                    row.*member = statement.getBool(index);
            },
            [member](const Row& row) -> Value { return std::int64_t{row.*member ? 1 : 0}; },
            [](const Row&) { return true; }};
}

const ColumnMap<AnlageRow>& anlageColumns()
{
    static const auto columns = ColumnMap<AnlageRow>()
        .add("Anlage_ID", &AnlageRow::Anlage_ID)
        .add("Nr", &AnlageRow::Nr)
        .add("Bezeichnung", &AnlageRow::Bezeichnung)
        .add("Anlage_Konto_Nr", &AnlageRow::Anlage_Konto_Nr)
        .add("AfA_Konto_Nr", &AnlageRow::AfA_Konto_Nr)
        .add("Standort", &AnlageRow::Standort)
        .add("Wert", &AnlageRow::Wert)
        .add("AnschaffungsDatum", &AnlageRow::AnschaffungsDatum)
        .add("Nutzungsdauer", &AnlageRow::Nutzungsdauer)
        .addColumn(flagColumn("AfaMonatsgenauAJahr", &AnlageRow::AfaMonatsgenauAJahr))
        .addColumn({QStringLiteral("Abschreibungsmethode"),
                    [](const Statement& statement, int index, AnlageRow& row) {
                        // A non-NULL value of 1 reads as Prozentual and any other value as Linear.
                        // The writer stores the enumerator's integer value.
                        if (!statement.isNull(index))
                            row.Methode = statement.getInt(index) == 1 ? Abschreibungsmethode::Prozentual
                                                                       : Abschreibungsmethode::Linear;
                    },
                    [](const AnlageRow& row) -> Value { return std::int64_t{static_cast<int>(row.Methode)}; },
                    [](const AnlageRow&) { return true; }})
        .addColumn(flagColumn("Sold", &AnlageRow::Sold));
    return columns;
}

const ColumnMap<AbschreibungRow>& abschreibungColumns()
{
    // Jahr and the amounts live in the nested `values`, so they are reached through accessor
    // functions instead of member pointers.
    static const auto columns = ColumnMap<AbschreibungRow>()
        .add("ID", &AbschreibungRow::ID)
        .add("Anlage_ID", &AbschreibungRow::Anlage_ID)
        .addAccess(QStringLiteral("Jahr"), [](AbschreibungRow& row) -> int& { return row.values.Jahr; })
        .addAccess(QStringLiteral("BuchwertAnfang"),
                   [](AbschreibungRow& row) -> Money& { return row.values.BuchwertAnfang; })
        .addAccess(QStringLiteral("Abschreibung"), [](AbschreibungRow& row) -> double& { return row.values.Abschreibung; })
        .addAccess(QStringLiteral("AfABetrag"), [](AbschreibungRow& row) -> Money& { return row.values.AfABetrag; })
        .add("Abgang", &AbschreibungRow::Abgang)
        .addAccess(QStringLiteral("BuchwertEnde"), [](AbschreibungRow& row) -> Money& { return row.values.BuchwertEnde; })
        .addColumn(flagColumn("Gebucht", &AbschreibungRow::Gebucht));
    return columns;
}

// Asset accounts and the schedule row joined, each field from the column of its name.
const ColumnMap<BookableRow>& bookableColumns()
{
    // The names carry their table prefix because the query joins two tables with overlapping
    // columns such as Anlage_ID.
    static const auto columns = ColumnMap<BookableRow>()
        .add("Abschreibungen.ID", &BookableRow::ID)
        .add("AnlageObjekte.AfA_Konto_Nr", &BookableRow::AfA_Konto_Nr)
        .add("AnlageObjekte.Anlage_Konto_Nr", &BookableRow::Anlage_Konto_Nr)
        .add("AnlageObjekte.Bezeichnung", &BookableRow::Bezeichnung)
        .add("AnlageObjekte.Nr", &BookableRow::Nr)
        .add("Abschreibungen.AfABetrag", &BookableRow::AfABetrag);
    return columns;
}

}  // namespace

AnlagenStatements::AnlagenStatements(platform::db::Connection& connection)
    : connection_(connection)
{
}

std::vector<KontoChoice> AnlagenStatements::QryAnlageKontos()
{
    // Accounts of categories 111, 112 and 113, ordered by account number.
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
    Statement query(connection_, QStringLiteral("Select %1 from AnlageObjekte order by Anlage_ID")
                                     .arg(anlageColumns().selectList()));
    return anlageColumns().readAll(query);
}

std::optional<AnlageRow> AnlagenStatements::Anlage(int anlageId)
{
    Statement query(connection_, QStringLiteral("Select %1 from AnlageObjekte where Anlage_ID = :Anlage_ID")
                                     .arg(anlageColumns().selectList()));
    query.setInt(QStringLiteral("Anlage_ID"), anlageId);
    // No row gives nullopt. If several rows share the id, the first one read is returned.
    auto rows = anlageColumns().readAll(query);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::vector<AbschreibungRow> AnlagenStatements::Abschreibungen(int anlageId)
{
    // Rows come ordered by year, with ID breaking ties within a year.
    Statement query(connection_, QStringLiteral(
        "Select %1 from Abschreibungen where Anlage_ID = :Anlage_ID order by Jahr, ID")
        .arg(abschreibungColumns().selectList()));
    query.setInt(QStringLiteral("Anlage_ID"), anlageId);
    return abschreibungColumns().readAll(query);
}

void AnlagenStatements::insertAnlage(const AnlageRow& row)
{
    // The work is done on a copy, so the caller's row keeps its unrounded value.
    AnlageRow stored = row;
    stored.Wert = row.Wert.roundedToCents();
    Statement insert(connection_, anlageColumns().insertSql(QStringLiteral("AnlageObjekte")));
    anlageColumns().bind(insert, stored);
    insert.execute();
}

void AnlagenStatements::insertAbschreibung(const AbschreibungRow& row)
{
    AbschreibungRow stored = row;
    // The four money fields are rounded; the percentage `Abschreibung` is a double and is written
    // as given.
    for (Money* amount : {&stored.values.BuchwertAnfang, &stored.values.AfABetrag, &stored.Abgang,
                          &stored.values.BuchwertEnde})
        *amount = amount->roundedToCents();
    Statement insert(connection_, abschreibungColumns().insertSql(QStringLiteral("Abschreibungen")));
    abschreibungColumns().bind(insert, stored);
    insert.execute();
}

void AnlagenStatements::QryDelAbschreibungenAbgang(int anlageId, int aktJahr)
{
    // Deletes only the years after aktJahr; the row of aktJahr itself is kept.
    Statement remove(connection_,
                     QStringLiteral("Delete from Abschreibungen where Anlage_ID = :Anlage_ID and Jahr > :AktJahr"));
    remove.setInt(QStringLiteral("Anlage_ID"), anlageId).setInt(QStringLiteral("AktJahr"), aktJahr);
    remove.execute();
}

std::int64_t AnlagenStatements::QryEditAbschreibungenAbgang(platform::Money abschreibung, double abschreibungProzent,
                                                            platform::Money verkaufsbetrag,
                                                            platform::Money buchwertEnde, int anlageId, int aktJahr)
{
    // Gebucht is reset to 0, so the rewritten row of aktJahr shows up again among the unbooked
    // rows.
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
    // 0 when the asset has no row for aktJahr.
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
    // Only unbooked rows of the given year, ordered by asset account, then asset, then schedule
    // row.
    Statement query(connection_, QStringLiteral(
        "Select %1 from AnlageObjekte, Abschreibungen where (AnlageObjekte.Anlage_Id = Abschreibungen.Anlage_Id) "
        "and (Abschreibungen.Jahr = :Jahr) and (Abschreibungen.Gebucht = 0) "
        "order by AnlageObjekte.Anlage_Konto_Nr, AnlageObjekte.Anlage_ID, Abschreibungen.ID")
        .arg(bookableColumns().selectList()));
    query.setInt(QStringLiteral("Jahr"), jahr);
    return bookableColumns().readAll(query);
}

bool AnlagenStatements::QryUpdateABooked(int id)
{
    // Prepared on the first call and reused after that.
    if (!updateABooked_)
        updateABooked_.emplace(connection_,
                               QStringLiteral("Update Abschreibungen Set Gebucht = 1 where ID = :ID and Gebucht = 0"));
    updateABooked_->setInt(QStringLiteral("ID"), id);
    updateABooked_->execute();
    // Because of `Gebucht = 0`, a row already booked matches nothing. A second call for the same
    // ID therefore returns false.
    return updateABooked_->rowsAffected() == 1;
}

}  // namespace accounts
