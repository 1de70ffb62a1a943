/*
 * Computes the result of each month of a year from the ledger and stores the twelve amounts for
 * the monthly comparison report. ErfolgsrechnungMonatsvergleiche1Click asks for the year, and
 * monthProfits runs CalcMonthProfit once per calendar month. storeActuals writes the rounded
 * amounts in one transaction. It puts them either into the Sollwerte row of Konto_Nr 1, with the
 * report filled from it, or straight into SWREPORT. The report is shown after that.
 */
#include "closing/MonthlyComparison.h"

#include "books/Context.h"
#include "books/datamodule/ReportTables.h"
#include "books/datamodule/TDataModule1.h"
#include "closing/QueryControls.h"
#include "closing/StatementPeriod.h"
#include "platform/db/TransactionGuard.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/Prompts.h"

namespace closing {

using platform::Money;

namespace {

// Index 0 is January, matching the month - 1 index of the profits array.
constexpr std::array<const char*, 12> kActualColumns{
    "JanuarIst", "FebruarIst", "MaerzIst",     "AprilIst",   "MaiIst",      "JuniIst",
    "JuliIst",   "AugustIst",  "SeptemberIst", "OktoberIst", "NovemberIst", "DezemberIst"};

QString actualsAssignments()
{
    QString text;
    // Produces ", JanuarIst = :JanuarIst, FebruarIst = :FebruarIst" and so on, appended after
    // "Jahr = :Jahr".
    for (const char* column : kActualColumns)
        text += QStringLiteral(", ") + QLatin1String(column) + QStringLiteral(" = :") + QLatin1String(column);
    return text;
}

QString actualsColumns(const QString& prefix)
{
    QString text;
    // An empty prefix gives the column list and ":" gives the parameter list, so insert columns
    // and values line up.
    for (const char* column : kActualColumns)
        text += QStringLiteral(", ") + prefix + QLatin1String(column);
    return text;
}

}  // namespace

MonthlyComparison::MonthlyComparison(books::Context& context)
    : context_(context)
    , ledger_(context.UniDBConnection1())
    , QryIncomeAccounts(context.UniDBConnection1(), QStringLiteral(
          "Select Konto_Nr, Spalten_Nr from Konto where Konto_Nr <> 0 and (Spalten_Nr = 3 or Spalten_Nr = 4)"))
    , UpdateResultRow(context.UniDBConnection1(), QStringLiteral("Update Sollwerte set Jahr = :Jahr")
                                                      + actualsAssignments()
                                                      + QStringLiteral(" where Konto_Nr = :Konto_Nr"))
    , InsertResultRow(context.UniDBConnection1(), QStringLiteral("Insert into Sollwerte (Konto_Nr, Jahr")
                                                      + actualsColumns(QString()) + QStringLiteral(") values (:Konto_Nr, :Jahr")
                                                      + actualsColumns(QStringLiteral(":")) + QLatin1Char(')'))
    , DeleteSWReport(context.UniDBConnection1(), QStringLiteral("Delete from SWREPORT"))
    , InsertSWReportRow(context.UniDBConnection1(), QStringLiteral("Insert into SWREPORT (Konto_Nr, Jahr")
                                                        + actualsColumns(QString()) + QStringLiteral(") values (:Konto_Nr, :Jahr")
                                                        + actualsColumns(QStringLiteral(":")) + QLatin1Char(')'))
    , QryResultAccount(context.UniDBConnection1(), QStringLiteral("Select count(*) from Konto where Konto_Nr = :Konto_Nr"))
{
}

Money MonthlyComparison::CalcMonthProfit(const QDate& von, const QDate& bis)
{
    const auto sums = ledger_.read(von, bis);
    Money profit;
    QryIncomeAccounts.execute();
    while (QryIncomeAccounts.next()) {
        const auto found = sums.find(static_cast<int>(QryIncomeAccounts.getInt(0)));
        // Accounts without movement in the range add nothing.
        if (found == sums.end())
            continue;
        const bool revenue = QryIncomeAccounts.getInt(1) == 4;
        // Spalten_Nr 4 adds its Basis sum and 3 subtracts it, e.g. a revenue of 500 and an expense
        // of 200 give 300.
        profit += revenue ? found->second.Basis : -found->second.Basis;
    }
    return profit;
}

std::array<Money, 12> MonthlyComparison::monthProfits(int year)
{
    std::array<Money, 12> profits;
    for (int month = 1; month <= 12; ++month) {
        // Each month is its own grouped ledger read, so a year costs twelve reads.
        const StatementPeriod period = PeriodBuilder::month(year, month, MonthSpelling::Umlaut);
        profits[static_cast<std::size_t>(month - 1)] = CalcMonthProfit(period.Von, period.Bis);
    }
    return profits;
}

bool MonthlyComparison::chartHasResultAccount()
{
    QryResultAccount.setInt(QStringLiteral("Konto_Nr"), ResultRow).execute();
    // count(*) always returns one row, so next() needs no check.
    QryResultAccount.next();
    const bool found = QryResultAccount.getInt(0) > 0;
    QryResultAccount.close();
    return found;
}

void MonthlyComparison::storeActuals(const QString& year, const std::array<Money, 12>& profits)
{
    // An account numbered 1 keeps its own budget row; the comparison then goes to the report only.
    const bool ownRow = !chartHasResultAccount();
    const auto bindActuals = [&](platform::db::Statement& statement) {
        statement.setInt(QStringLiteral("Konto_Nr"), ResultRow).setString(QStringLiteral("Jahr"), year);
        for (std::size_t i = 0; i < kActualColumns.size(); ++i)
            statement.setMoney(QLatin1String(kActualColumns[i]), profits[i].roundedToCents());
    };
    platform::db::TransactionGuard transaction(context_.UniDBConnection1());
    // SWREPORT is emptied first, inside the transaction, so it holds only this run.
    DeleteSWReport.execute();
    if (ownRow) {
        bindActuals(UpdateResultRow);
        UpdateResultRow.execute();
        // Inserts only when no Sollwerte row exists yet for Konto_Nr 1, e.g. on the first run.
        if (UpdateResultRow.rowsAffected() == 0) {
            bindActuals(InsertResultRow);
            InsertResultRow.execute();
        }
        // The report table is then filled through the data module for the result row.
        context_.DataModule1().Reports().InsertSWReport(ResultRow);
    } else {
        bindActuals(InsertSWReportRow);
        InsertSWReportRow.execute();
    }
    transaction.commit();
}

void MonthlyComparison::ErfolgsrechnungMonatsvergleiche1Click()
{
    const auto answer = context_.prompts().input(InputCaption, InputPrompt, QString());
    // A cancelled or blank input does nothing.
    if (!answer || answer->trimmed().isEmpty())
        return;
    const auto year = PeriodBuilder::year(*answer);
    if (!year) {
        context_.prompts().message(notAnIntegerMessage(*answer), platform::MessageKind::Error);
        return;
    }
    // Jahr is stored as the trimmed text entered, while the months use the parsed number.
    storeActuals(answer->trimmed(), monthProfits(*year));
    context_.Reports().showStandard(QStringLiteral("MonthProfitsReport"), QStringLiteral("MonthsProfitsReport.fr3"));
}

}  // namespace closing
