/*
 * Reads and writes VAT code rows in the table that chartTables names for a chart type. Each method
 * that takes a chart type returns empty or false, before touching the database, when chartTables
 * gives nothing. One static column map supplies the select list, the insert and update SQL and the
 * bound values. The other queries count references to a code or list the accounts a code may name.
 */
#include "books/datamodule/VatCodeStore.h"

#include "platform/db/ColumnMap.h"
#include "platform/db/Statement.h"

namespace books {
namespace {

using platform::db::ColumnMap;
using platform::db::Statement;

// Built once on first use and shared by every statement here that reads or writes whole rows.
const ColumnMap<MwStRow>& mwStColumns()
{
    static const ColumnMap<MwStRow> map = [] {
        ColumnMap<MwStRow> m;
        m.add("Code", &MwStRow::Code)
            .add("Beschreibung", &MwStRow::Beschreibung)
            .add("MwSt_Prozent", &MwStRow::MwSt_Prozent)
            .add("Vorsteuer_Konto_Nr", &MwStRow::Vorsteuer_Konto_Nr)
            .add("Vorsteuer_Konto_Name", &MwStRow::Vorsteuer_Konto_Name)
            .add("USt_Konto_Nr", &MwStRow::USt_Konto_Nr)
            .add("USt_Konto_Name", &MwStRow::USt_Konto_Name)
            .add("NaS_Prozent", &MwStRow::NaS_Prozent)
            .add("NaS_Konto_Nr", &MwStRow::NaS_Konto_Nr)
            .add("NaS_Konto_Name", &MwStRow::NaS_Konto_Name)
            .add("Netto", &MwStRow::Netto)
            .add("Skonto", &MwStRow::Skonto)
            .add("Ab", &MwStRow::Ab)
            .add("MwSt_Prozent_Neu", &MwStRow::MwSt_Prozent_Neu)
            .add("Beschreibung_Neu", &MwStRow::Beschreibung_Neu)
            .add("Vorsteuer_Konto_Nr_Neu", &MwStRow::Vorsteuer_Konto_Nr_Neu)
            .add("Vorsteuer_Konto_Neu_Name", &MwStRow::Vorsteuer_Konto_Neu_Name)
            .add("USt_Konto_Nr_Neu", &MwStRow::USt_Konto_Nr_Neu)
            .add("USt_Konto_Neu_Name", &MwStRow::USt_Konto_Neu_Name);
        return m;
    }();
    return map;
}

}  // namespace

std::vector<MwStRow> VatCodeStore::readMwSt(ChartType chartType)
{
    const std::optional<ChartTables> tables = chartTables(chartType);
    if (!tables)
        return {};
    // There is no order by clause, so rows come in whatever order the database returns them.
    Statement select(connection_, QStringLiteral("select %1 from %2").arg(mwStColumns().selectList(), tables->vatCodes));
    return mwStColumns().readAll(select);
}

std::vector<MwStRow> VatCodeStore::readMwStOfTheBookkeeping()
{
    Statement chart(connection_, QStringLiteral("select first 1 KontenPlan_ID from Buchhaltung"));
    chart.execute();
    // A missing settings row gives 0, which goes to chartTypeFromDatabase like a stored id; if the
    // resulting type has no tables, the result is empty.
    const int kontenplanId = chart.next() ? static_cast<int>(chart.getInt(0)) : 0;
    chart.close();
    return readMwSt(chartTypeFromDatabase(kontenplanId));
}

bool VatCodeStore::updateMwSt(ChartType chartType, const MwStRow& row)
{
    const std::optional<ChartTables> tables = chartTables(chartType);
    if (!tables)
        return false;
    // The where clause picks the row by :Code while bind fills the parameters from the row. The
    // result is true only when exactly one row changed, so a code that matches no row or several
    // rows gives false.
    Statement update(connection_, mwStColumns().updateSql(tables->vatCodes, QStringLiteral("where Code = :Code")));
    mwStColumns().bind(update, row);
    update.execute();
    return update.rowsAffected() == 1;
}

bool VatCodeStore::insertMwSt(ChartType chartType, const MwStRow& row)
{
    const std::optional<ChartTables> tables = chartTables(chartType);
    if (!tables)
        return false;
    Statement insert(connection_, mwStColumns().insertSql(tables->vatCodes));
    mwStColumns().bind(insert, row);
    insert.execute();
    // Returns true as soon as execute returns; no row count is checked here.
    return true;
}

bool VatCodeStore::deleteMwSt(ChartType chartType, const QString& code)
{
    const std::optional<ChartTables> tables = chartTables(chartType);
    if (!tables)
        return false;
    Statement remove(connection_, QStringLiteral("delete from %1 where Code = :Code").arg(tables->vatCodes));
    remove.setString(QStringLiteral("Code"), code).execute();
    return remove.rowsAffected() == 1;
}

bool VatCodeStore::hasCode(ChartType chartType, const QString& code)
{
    const std::optional<ChartTables> tables = chartTables(chartType);
    if (!tables)
        return false;
    // Applying upper to both sides makes the match ignore case, so 'u81' finds 'U81'. count(*)
    // always yields one row, which is why the result of next is not tested.
    Statement count(connection_,
                    QStringLiteral("select count(*) from %1 where upper(Code) = upper(:Code)").arg(tables->vatCodes));
    count.setString(QStringLiteral("Code"), code).execute();
    count.next();
    const bool found = count.getInt(0) > 0;
    count.close();
    return found;
}

bool VatCodeStore::codeInUse(const QString& code)
{
    // Sums three counts in one scalar query. rdb$database is Firebird's one-row system table, so
    // the select returns exactly one row. Unlike hasCode, the match here is exact and
    // case-sensitive.
    Statement count(connection_, QStringLiteral(
        "select (select count(*) from Konto where MwSt_Satz = :Code)"
        " + (select count(*) from CBuchung where MwSt_Code = :Code)"
        " + (select count(*) from RBuchung where MwSt_Code = :Code) from rdb$database"));
    count.setString(QStringLiteral("Code"), code).execute();
    count.next();
    const bool used = count.getInt(0) > 0;
    count.close();
    return used;
}

std::vector<VatCodeStore::AccountChoice> VatCodeStore::accounts(TaxAccounts kind)
{
    // Each kind maps to a fixed literal condition, so nothing from the caller enters the SQL; any
    // kind other than the two tax kinds gets Spalten_Nr = 3.
    const QString where = kind == TaxAccounts::Vorsteuer      ? QStringLiteral("MwSt_Konto = 'V'")
                          : kind == TaxAccounts::Umsatzsteuer ? QStringLiteral("MwSt_Konto = 'M'")
                                                              : QStringLiteral("Spalten_Nr = 3");
    // The condition Konto_Nr <> 0 leaves out the account numbered 0.
    Statement select(connection_, QStringLiteral("select Konto_Nr, Name from Konto where Konto_Nr <> 0 and %1"
                                                 " order by Konto_Nr").arg(where));
    select.execute();
    std::vector<AccountChoice> choices;
    while (select.next())
        choices.push_back({static_cast<int>(select.getInt(0)), select.getString(1)});
    return choices;
}

}  // namespace books
