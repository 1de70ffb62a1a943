/*
 * Runs the chart editor's SQL on the Konto table, one statement per change. Column maps tie table
 * columns to ChartRow members: the path columns (class, super-group, group), the account columns,
 * and both together for reading the tree and inserting rows. Rows with Konto_Nr 0 are placeholders
 * that keep an empty group or super-group in the chart; the delete and move methods insert or
 * remove them as the last account leaves or the first arrives. Writers of several statements open
 * a TransactionGuard and commit only after every step has run. The existence checks share anyRow.
 */
#include "accounts/KontoPlanStatements.h"

#include "platform/db/Connection.h"
#include "platform/db/ColumnMap.h"
#include "platform/db/TransactionGuard.h"

#include <array>

namespace accounts {

using platform::db::ColumnMap;
using platform::db::Statement;

QString spaltenName(int spalte)
{
    static const std::array<QString, 4> names{QStringLiteral("Aktiven"), QStringLiteral("Passiven"),
                                              QStringLiteral("Aufwand"), QStringLiteral("Ertrag")};
    // Maps class numbers 1 to 4 to their names; for example, 3 gives index 2, "Aufwand". Any other
    // number gives an empty string.
    return spalte >= 1 && spalte <= 4 ? names[static_cast<std::size_t>(spalte - 1)] : QString();
}

namespace {

// Where a row stands in the chart: column class, super-group and group.
const ColumnMap<ChartRow>& pathColumns()
{
    // Built once, on the first call, and shared by every statement that binds or reads a path.
    static const auto columns = ColumnMap<ChartRow>()
        .add("Spalten_Nr", &ChartRow::Spalten_Nr)
        .add("Spalten_Name", &ChartRow::Spalten_Name)
        .add("StructA_Nr", &ChartRow::StructA_Nr)
        .add("StructA_Name", &ChartRow::StructA_Name)
        .add("StructAB_Nr", &ChartRow::StructAB_Nr)
        .add("StructAB_Name", &ChartRow::StructAB_Name);
    return columns;
}

// The account's own columns.
const ColumnMap<ChartRow>& accountColumns()
{
    static const auto columns = ColumnMap<ChartRow>()
        .add("Konto_Nr", &ChartRow::Konto_Nr)
        .add("Name", &ChartRow::Name)
        .add("Fremdwaehrung", &ChartRow::Fremdwaehrung)
        .add("Kurs_Konto", &ChartRow::Kurs_Konto)
        .add("MwSt_Konto", &ChartRow::MwSt_Konto)
        .add("Kennzahl", &ChartRow::Kennzahl)
        .add("Kategorie", &ChartRow::Kategorie)
        .add("MwSt_Satz", &ChartRow::MwSt_Satz)
        .add("EKostenStelle", &ChartRow::EKostenStelle)
        .add("KostenVerteilungs_Nr", &ChartRow::KostenVerteilungs_Nr)
        .add("TransitKonto", &ChartRow::TransitKonto);
    return columns;
}

const ColumnMap<ChartRow>& chartColumns()
{
    // Path columns first, then account columns, so a column added to either map also reaches the
    // tree query and QueryAddConto.
    static const ColumnMap<ChartRow> columns = [] {
        ColumnMap<ChartRow> m;
        for (const auto* part : {&pathColumns(), &accountColumns()})
            for (const auto& column : part->columns())
                m.addColumn(column);
        return m;
    }();
    return columns;
}

// Only the presence of a first row counts; the statement is closed before the answer is returned.
bool anyRow(Statement& select)
{
    select.execute();
    const bool found = select.next();
    select.close();
    return found;
}

}  // namespace

KontoPlanStatements::KontoPlanStatements(platform::db::Connection& connection)
    : connection_(connection)
    , treeRows_(connection, QStringLiteral(
          "select %1 from Konto where Spalten_Nr between 1 and 4 order by Spalten_Nr, StructA_Nr, StructAB_Nr, Konto_Nr")
          .arg(chartColumns().selectList()))
{
}

void KontoPlanStatements::readTreeRows(const std::function<void(ChartRow&&)>& each)
{
    treeRows_.execute();
    const platform::db::ClosingRows closing(treeRows_);
    while (treeRows_.next()) {
        // A fresh row each time: a NULL column keeps the default, never the previous row's value.
        ChartRow row;
        chartColumns().read(treeRows_, row);
        each(std::move(row));
    }
}

void KontoPlanStatements::QueryAddConto(const ChartRow& row)
{
    // Built per call, unlike treeRows_, which is prepared once in the constructor.
    Statement insert(connection_, chartColumns().insertSql(QStringLiteral("Konto")));
    chartColumns().bind(insert, row);
    insert.execute();
}

void KontoPlanStatements::QryUpdateKontoSub(const ChartRow& row)
{
    // Sets every account column, Konto_Nr included, on the group's placeholder row only. The row
    // becomes the account while keeping its path.
    Statement update(connection_, accountColumns().updateSql(QStringLiteral("Konto"), QStringLiteral(
        "where Spalten_Nr = :Spalten_Nr and StructA_Nr = :StructA_Nr and StructAB_Nr = :StructAB_Nr and Konto_Nr = 0")));
    accountColumns().bind(update, row);
    // The path is bound separately because accountColumns does not contain these columns.
    update.setInt(QStringLiteral("Spalten_Nr"), row.Spalten_Nr)
        .setInt(QStringLiteral("StructA_Nr"), row.StructA_Nr)
        .setInt(QStringLiteral("StructAB_Nr"), row.StructAB_Nr);
    update.execute();
}

void KontoPlanStatements::QryUpdateGroupSub(int spalte, int superGroupNr, int groupNr, const QString& groupName)
{
    // Matches the super-group's own placeholder (group 0, account 0) and gives it the new group's
    // number and name.
    Statement update(connection_, QStringLiteral(
        "update Konto set StructAB_Nr = :StructAB_Nr, StructAB_Name = :StructAB_Name "
        "where Spalten_Nr = :Spalten_Nr and StructA_Nr = :StructA_Nr and StructAB_Nr = 0 and Konto_Nr = 0"));
    update.setInt(QStringLiteral("StructAB_Nr"), groupNr)
        .setString(QStringLiteral("StructAB_Name"), groupName)
        .setInt(QStringLiteral("Spalten_Nr"), spalte)
        .setInt(QStringLiteral("StructA_Nr"), superGroupNr);
    update.execute();
}

void KontoPlanStatements::QryUpdTop(int spalte, int superGroupNr, const QString& name)
{
    // Every row of the super-group in this class carries its name, so all of them are renamed.
    Statement update(connection_, QStringLiteral(
        "update Konto set StructA_Name = :StructA_Name where Spalten_Nr = :Spalten_Nr and StructA_Nr = :StructA_Nr"));
    update.setString(QStringLiteral("StructA_Name"), name)
        .setInt(QStringLiteral("Spalten_Nr"), spalte)
        .setInt(QStringLiteral("StructA_Nr"), superGroupNr);
    update.execute();
}

void KontoPlanStatements::QryUpdateNameGroup(int spalte, int superGroupNr, int groupNr, const QString& name)
{
    // Renames the group on all its rows, placeholder and accounts alike.
    Statement update(connection_, QStringLiteral(
        "update Konto set StructAB_Name = :StructAB_Name "
        "where Spalten_Nr = :Spalten_Nr and StructA_Nr = :StructA_Nr and StructAB_Nr = :StructAB_Nr"));
    update.setString(QStringLiteral("StructAB_Name"), name)
        .setInt(QStringLiteral("Spalten_Nr"), spalte)
        .setInt(QStringLiteral("StructA_Nr"), superGroupNr)
        .setInt(QStringLiteral("StructAB_Nr"), groupNr);
    update.execute();
}

void KontoPlanStatements::QryUpdGrp2(int spalte, int groupNr, const QString& name)
{
    // Super-group 0 selects groups that stand directly under the class.
    QryUpdateNameGroup(spalte, 0, groupNr, name);
}

void KontoPlanStatements::QryUpdateNameKonto(const ChartRow& row)
{
    // Found by class and account number alone. Fremdwaehrung, Kurs_Konto and TransitKonto are not
    // in the set list and keep their stored values.
    Statement update(connection_, QStringLiteral(
        "update Konto set Name = :Name, Kennzahl = :Kennzahl, Kategorie = :Kategorie, MwSt_Satz = :MwSt_Satz, "
        "MwSt_Konto = :MwSt_Konto, EKostenStelle = :EKostenStelle, KostenVerteilungs_Nr = :KostenVerteilungs_Nr "
        "where Spalten_Nr = :Spalten_Nr and Konto_Nr = :Konto_Nr"));
    update.setString(QStringLiteral("Name"), row.Name)
        .setString(QStringLiteral("Kennzahl"), row.Kennzahl)
        .setInt(QStringLiteral("Kategorie"), row.Kategorie)
        .setString(QStringLiteral("MwSt_Satz"), row.MwSt_Satz)
        .setString(QStringLiteral("MwSt_Konto"), row.MwSt_Konto)
        .setInt(QStringLiteral("EKostenStelle"), row.EKostenStelle)
        .setInt(QStringLiteral("KostenVerteilungs_Nr"), row.KostenVerteilungs_Nr)
        .setInt(QStringLiteral("Spalten_Nr"), row.Spalten_Nr)
        .setInt(QStringLiteral("Konto_Nr"), row.Konto_Nr);
    update.execute();
}

void KontoPlanStatements::QryDeleteTop(int spalte, int superGroupNr)
{
    // Removes every row of the super-group: its groups, accounts and placeholders.
    Statement remove(connection_, QStringLiteral(
        "delete from Konto where Spalten_Nr = :Spalten_Nr and StructA_Nr = :StructA_Nr"));
    remove.setInt(QStringLiteral("Spalten_Nr"), spalte).setInt(QStringLiteral("StructA_Nr"), superGroupNr);
    remove.execute();
}

void KontoPlanStatements::QryDeleteAEGroup(int spalte, int groupNr)
{
    QryDeleteGroup(spalte, 0, groupNr);
}

void KontoPlanStatements::QryDeleteGroup(int spalte, int superGroupNr, int groupNr)
{
    Statement remove(connection_, QStringLiteral(
        "delete from Konto where Spalten_Nr = :Spalten_Nr and StructA_Nr = :StructA_Nr and StructAB_Nr = :StructAB_Nr"));
    remove.setInt(QStringLiteral("Spalten_Nr"), spalte)
        .setInt(QStringLiteral("StructA_Nr"), superGroupNr)
        .setInt(QStringLiteral("StructAB_Nr"), groupNr);
    remove.execute();
}

void KontoPlanStatements::QryUpdateABDel(int spalte, int superGroupNr)
{
    // Every row of the super-group drops to group 0 and takes a fixed group name.
    Statement update(connection_, QStringLiteral(
        "update Konto set StructAB_Nr = 0, StructAB_Name = 'e' "
        "where Spalten_Nr = :Spalten_Nr and StructA_Nr = :StructA_Nr"));
    update.setInt(QStringLiteral("Spalten_Nr"), spalte).setInt(QStringLiteral("StructA_Nr"), superGroupNr);
    update.execute();
}

bool KontoPlanStatements::QryExistKontoPosition(int kontoNr)
{
    // "first 1" limits the answer to at most one row; anyRow only checks whether it came.
    Statement select(connection_, QStringLiteral("select first 1 1 from KontoPosition where Konto_Nr = :Konto_Nr"));
    select.setInt(QStringLiteral("Konto_Nr"), kontoNr);
    return anyRow(select);
}

void KontoPlanStatements::QryDeleteConto(int spalte, int kontoNr)
{
    Statement remove(connection_, QStringLiteral(
        "delete from Konto where Spalten_Nr = :Spalten_Nr and Konto_Nr = :Konto_Nr"));
    remove.setInt(QStringLiteral("Spalten_Nr"), spalte).setInt(QStringLiteral("Konto_Nr"), kontoNr);
    remove.execute();
}

void KontoPlanStatements::insertPlaceholder(const ChartRow& placeholder)
{
    // Only the path and the name are named: the table's defaults give every other column the
    // value of a fresh row, so nothing of the account it replaces is carried over.
    Statement insert(connection_, QStringLiteral(
        "insert into Konto (Spalten_Nr, Spalten_Name, StructA_Nr, StructA_Name, StructAB_Nr, StructAB_Name, "
        "Konto_Nr, Name) values (:Spalten_Nr, :Spalten_Name, :StructA_Nr, :StructA_Name, :StructAB_Nr, "
        ":StructAB_Name, 0, :Name)"));
    pathColumns().bind(insert, placeholder);
    insert.setString(QStringLiteral("Name"), placeholder.Name);
    insert.execute();
}

ChartRow KontoPlanStatements::pathOf(int spalte, int kontoNr)
{
    // If no row matches, only Spalten_Nr is set, and the other path fields keep their defaults.
    Statement select(connection_, QStringLiteral("select %1 from Konto where Spalten_Nr = :Spalten_Nr and Konto_Nr = :Konto_Nr")
                                      .arg(pathColumns().selectList()));
    select.setInt(QStringLiteral("Spalten_Nr"), spalte).setInt(QStringLiteral("Konto_Nr"), kontoNr);
    select.execute();
    ChartRow path;
    path.Spalten_Nr = spalte;
    if (select.next())
        pathColumns().read(select, path);
    select.close();
    return path;
}

void KontoPlanStatements::QryUpdateContoDel(int spalte, int kontoNr)
{
    platform::db::TransactionGuard transaction(connection_);
    // The path must be read before the delete, which removes the row it comes from.
    ChartRow placeholder = pathOf(spalte, kontoNr);
    // Only the path and this name reach the new row; every account column takes the table default
    // through insertPlaceholder.
    placeholder.Name = QStringLiteral("e ");
    QryDeleteConto(spalte, kontoNr);
    insertPlaceholder(placeholder);
    transaction.commit();
}

void KontoPlanStatements::QryUpdateCABDel(int spalte, int kontoNr)
{
    platform::db::TransactionGuard transaction(connection_);
    ChartRow placeholder = pathOf(spalte, kontoNr);
    // Group 0 makes the placeholder belong to the super-group itself rather than to a group.
    placeholder.StructAB_Nr = 0;
    placeholder.StructAB_Name = QStringLiteral("  ");
    placeholder.Name = QStringLiteral("  ");
    QryDeleteConto(spalte, kontoNr);
    insertPlaceholder(placeholder);
    transaction.commit();
}

void KontoPlanStatements::moveKonto(int spalte, int kontoNr, const ChartRow& leftBehind, bool sourceBecomesEmpty,
                                    const ChartRow& target, bool targetWasEmpty)
{
    platform::db::TransactionGuard transaction(connection_);
    // An empty target holds only its placeholder, which goes so the group does not show both a
    // placeholder and the account.
    if (targetWasEmpty) {
        Statement remove(connection_, QStringLiteral(
            "delete from Konto where Spalten_Nr = :Spalten_Nr and StructA_Nr = :StructA_Nr "
            "and StructAB_Nr = :StructAB_Nr and Konto_Nr = 0"));
        remove.setInt(QStringLiteral("Spalten_Nr"), spalte)
            .setInt(QStringLiteral("StructA_Nr"), target.StructA_Nr)
            .setInt(QStringLiteral("StructAB_Nr"), target.StructAB_Nr);
        remove.execute();
    }
    // Only the path columns change, plus TransitKonto reset to 0. The row keeps its Konto_Nr and
    // all other account data.
    Statement move(connection_, QStringLiteral(
        "update Konto set StructA_Nr = :StructA_Nr, StructA_Name = :StructA_Name, StructAB_Nr = :StructAB_Nr, "
        "StructAB_Name = :StructAB_Name, TransitKonto = 0 where Spalten_Nr = :Spalten_Nr and Konto_Nr = :Konto_Nr"));
    move.setInt(QStringLiteral("StructA_Nr"), target.StructA_Nr)
        .setString(QStringLiteral("StructA_Name"), target.StructA_Name)
        .setInt(QStringLiteral("StructAB_Nr"), target.StructAB_Nr)
        .setString(QStringLiteral("StructAB_Name"), target.StructAB_Name)
        .setInt(QStringLiteral("Spalten_Nr"), spalte)
        .setInt(QStringLiteral("Konto_Nr"), kontoNr);
    move.execute();
    // leftBehind was built by the caller from the old parent before the tree changed.
    if (sourceBecomesEmpty)
        insertPlaceholder(leftBehind);
    transaction.commit();
}

bool KontoPlanStatements::kontoNrExists(int kontoNr)
{
    // Checked across all classes, not only 1 to 4, so a number is refused if it is used anywhere
    // in Konto.
    Statement select(connection_, QStringLiteral("select first 1 1 from Konto where Konto_Nr = :Konto_Nr"));
    select.setInt(QStringLiteral("Konto_Nr"), kontoNr);
    return anyRow(select);
}

bool KontoPlanStatements::groupNrExists(int spalte, int superGroupNr, int groupNr)
{
    Statement select(connection_, QStringLiteral(
        "select first 1 1 from Konto where Spalten_Nr = :Spalten_Nr and StructA_Nr = :StructA_Nr "
        "and StructAB_Nr = :StructAB_Nr"));
    select.setInt(QStringLiteral("Spalten_Nr"), spalte)
        .setInt(QStringLiteral("StructA_Nr"), superGroupNr)
        .setInt(QStringLiteral("StructAB_Nr"), groupNr);
    return anyRow(select);
}

bool KontoPlanStatements::superGroupNrExists(int superGroupNr)
{
    // Any of the four classes counts, so a super-group number taken in one class is refused in the
    // others.
    Statement select(connection_, QStringLiteral(
        "select first 1 1 from Konto where Spalten_Nr between 1 and 4 and StructA_Nr = :StructA_Nr"));
    select.setInt(QStringLiteral("StructA_Nr"), superGroupNr);
    return anyRow(select);
}

}  // namespace accounts
