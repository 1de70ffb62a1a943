/*
 * Fills the chart table Konto from a chart type's template table, and adds the template's VAT
 * accounts to a chart that lacks them. All three functions find the template table through
 * books::chartTables. The copying ones share the insert-select built by copyTemplateSql, and the
 * count uses the same missing-account condition. KPInKonto wraps its copy in its own transaction
 * and skips it when Konto already has rows. The other two run in whatever transaction the caller
 * holds.
 */
#include "app/create/KPInKonto.h"

#include "books/ChartType.h"
#include "closing/VatMethodFigures.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"

#include <optional>

namespace app {

namespace {

// The template's rows that `condition` picks, into `Konto`; the table name comes from the fixed
// list of chart types.
QString copyTemplateSql(const QString& chartTemplate, const QString& condition)
{
    // The template's MwSt column fills Konto's MwSt_Satz; every other column keeps its name.
    return QStringLiteral(
               "insert into Konto (Spalten_Nr, Spalten_Name, StructA_Nr, StructA_Name, StructAB_Nr, StructAB_Name, "
               "Konto_Nr, Name, Kurs_Konto, MwSt_Konto, Kategorie, FremdWaehrung, Kennzahl, MwSt_Satz) "
               "select Spalten_Nr, Spalten_Name, StructA_Nr, StructA_Name, StructAB_Nr, StructAB_Name, "
               "Konto_Nr, Name, Kurs_Konto, MwSt_Konto, Kategorie, FremdWaehrung, Kennzahl, MwSt from %1 t "
               "where %2 order by Spalten_Nr, Konto_Nr")
        .arg(chartTemplate, condition);
}

// The template's input-tax and VAT accounts whose numbers the chart does not hold.
const QString kMissingVatAccounts = QStringLiteral(
    "t.MwSt_Konto in ('V', 'M') and not exists (select 1 from Konto k where k.Konto_Nr = t.Konto_Nr)");

}  // namespace

int KPInKonto(platform::db::Connection& connection, books::ChartType chartType, bool ustFrei)
{
    // An unknown chart type throws before a transaction is started.
    const std::optional<books::ChartTables> tables = books::chartTables(chartType);
    if (!tables)
        throw platform::db::DbError(
            QStringLiteral("Zum Kontenplan %1 gibt es keine Vorlage.").arg(books::toDatabase(chartType)));

    platform::db::TransactionGuard transaction(connection);
    platform::db::Statement existing(connection, QStringLiteral("select first 1 1 from Konto"));
    existing.execute();
    // A chart with any row at all ends with an empty commit and reports 0 copied rows.
    if (existing.next()) {
        existing.close();
        transaction.commit();
        return 0;
    }
    platform::db::Statement copy(connection, copyTemplateSql(tables->chartTemplate,
        QStringLiteral("cast(:UStFrei as integer) = 0 or coalesce(MwSt_Konto, '') not in ('V', 'M')")));
    copy.setBool(QStringLiteral("UStFrei"), ustFrei).execute();
    const int copied = static_cast<int>(copy.rowsAffected());
    // The template names the effective return's figures; a saldo bookkeeping files the other form.
    if (ustFrei)
        closing::VatMethodFigures(connection).deriveFor(closing::VatMethod::Saldo, chartType, QDate());
    // The commit follows the saldo derivation, so the derived figures and the copied rows are
    // committed together.
    transaction.commit();
    return copied;
}

int addTemplateVatAccounts(platform::db::Connection& connection, books::ChartType chartType)
{
    const std::optional<books::ChartTables> tables = books::chartTables(chartType);
    // A chart type without a template copies nothing and does not throw here.
    if (!tables)
        return 0;
    // The not-exists test compares account numbers with Konto, so a second run copies only what is
    // still missing.
    platform::db::Statement copy(connection, copyTemplateSql(tables->chartTemplate, kMissingVatAccounts));
    copy.execute();
    return static_cast<int>(copy.rowsAffected());
}

int missingTemplateVatAccounts(platform::db::Connection& connection, books::ChartType chartType)
{
    const std::optional<books::ChartTables> tables = books::chartTables(chartType);
    if (!tables)
        return 0;
    // Table name and condition are the constants above, never data.
    platform::db::Statement count(
        connection, QStringLiteral("select count(*) from %1 t where %2").arg(tables->chartTemplate, kMissingVatAccounts));
    count.execute();
    // count(*) always returns one row; the fallback of 0 applies only when no row is returned.
    const int missing = count.next() ? static_cast<int>(count.getInt(0)) : 0;
    count.close();
    return missing;
}

}  // namespace app
