/*
 * Keeps an account's budget row in Sollwerte: the year, the targets and the actuals in the Ist
 * columns. Also keeps the Budget_Setted mark in Konto and the one-account copy in SWREPORT that
 * the report reads. The SQL is built once in the constructor from the shared month column list,
 * and each method binds fresh parameters on those prepared statements. Writes with more than one
 * step run under a TransactionGuard and commit at the end.
 */
#include "accounts/ledger/BudgetStore.h"

#include "platform/db/TransactionGuard.h"

namespace accounts {

using platform::db::Statement;

const QStringList& sollwerteMonthColumns()
{
    // Built once on first use. The order matches the indexes of MonthValues, with January at 0.
    static const QStringList columns{
        QStringLiteral("Januar"), QStringLiteral("Februar"), QStringLiteral("Maerz"), QStringLiteral("April"),
        QStringLiteral("Mai"), QStringLiteral("Juni"), QStringLiteral("Juli"), QStringLiteral("August"),
        QStringLiteral("September"), QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Dezember")};
    return columns;
}

namespace {

// "Januar = :Januar, Februar = :Februar, ..." over the fixed month columns.
QString assignments(const QString& suffix)
{
    // Each parameter carries its column's name: with the suffix Ist the list reads JanuarIst =
    // :JanuarIst, FebruarIst = :FebruarIst and so on.
    QStringList parts;
    for (const QString& month : sollwerteMonthColumns())
        parts << month + suffix + QStringLiteral(" = :") + month + suffix;
    return parts.join(QStringLiteral(", "));
}

QString insertSql()
{
    const QString months = sollwerteMonthColumns().join(QStringLiteral(", "));
    // The leading colon plus the join with ", :" gives :Januar, :Februar, ... :Dezember, matching
    // the column list above.
    const QString parameters = QStringLiteral(":") + sollwerteMonthColumns().join(QStringLiteral(", :"));
    return QStringLiteral("Insert into Sollwerte (Konto_Nr, Konto_Name, Jahr, ") + months
           + QStringLiteral(") values (:Konto_Nr, :Konto_Name, :Jahr, ") + parameters + QStringLiteral(")");
}

void bindMonths(Statement& statement, const QString& suffix, const MonthValues& values)
{
    // Binds by name, so the statement must contain each month parameter with the same suffix.
    for (int m = 0; m < 12; ++m)
        statement.setMoney(sollwerteMonthColumns()[m] + suffix, values[static_cast<std::size_t>(m)].roundedToCents());
}

}  // namespace

BudgetStore::BudgetStore(platform::db::Connection& connection)
    : connection_(connection)
    , SollWerteTable(connection, QStringLiteral("Select Jahr from Sollwerte where Konto_Nr = :Konto_Nr"))
    , insertTargets(connection, insertSql())
    , updateTargets(connection, QStringLiteral("Update Sollwerte set Jahr = :Jahr, ") + assignments(QString())
                                    + QStringLiteral(" where Konto_Nr = :Konto_Nr"))
    , updateActuals(connection, QStringLiteral("Update Sollwerte set ") + assignments(QStringLiteral("Ist"))
                                    + QStringLiteral(" where Konto_Nr = :Konto_Nr"))
    , deleteSWReport(connection, QStringLiteral("Delete from SWREPORT"))
    , InsertSWReport(connection, QStringLiteral("Insert Into SWReport Select * from SollWerte where Konto_Nr = :Konto_Nr"))
    , qryResetSW(connection, QStringLiteral("Delete from Sollwerte where Konto_Nr = :K"))
    , updateBudgetSetted(connection, QStringLiteral("Update Konto set Budget_Setted = :B where Konto_Nr = :K"))
{
}

std::optional<QString> BudgetStore::yearOf(int kontoNr)
{
    SollWerteTable.setInt(QStringLiteral("Konto_Nr"), kontoNr);
    SollWerteTable.execute();
    const platform::db::ClosingRows closing(SollWerteTable);
    if (!SollWerteTable.next())
        return std::nullopt;
    // Only the first row's year is read, trimmed of surrounding whitespace.
    return SollWerteTable.getString(0).trimmed();
}

void BudgetStore::saveTargets(int kontoNr, const QString& kontoName, const QString& jahr, const MonthValues& targets)
{
    platform::db::TransactionGuard transaction(connection_);
    updateTargets.setInt(QStringLiteral("Konto_Nr"), kontoNr).setString(QStringLiteral("Jahr"), jahr);
    bindMonths(updateTargets, QString(), targets);
    updateTargets.execute();
    // No updated row means the account has no budget yet. Only then is the name used, in the
    // insert.
    if (updateTargets.rowsAffected() == 0) {
        insertTargets.setInt(QStringLiteral("Konto_Nr"), kontoNr)
            .setString(QStringLiteral("Konto_Name"), kontoName)
            .setString(QStringLiteral("Jahr"), jahr);
        bindMonths(insertTargets, QString(), targets);
        insertTargets.execute();
    }
    transaction.commit();
}

void BudgetStore::saveActualsForReport(int kontoNr, const MonthValues& actuals)
{
    platform::db::TransactionGuard transaction(connection_);
    updateActuals.setInt(QStringLiteral("Konto_Nr"), kontoNr);
    bindMonths(updateActuals, QStringLiteral("Ist"), actuals);
    // Only the Ist columns change. When the account has no Sollwerte row, nothing is updated and
    // SWREPORT ends up empty.
    updateActuals.execute();
    // SWREPORT is emptied of every account's rows, so it holds just this account's row for the
    // report.
    deleteSWReport.execute();
    InsertSWReport.setInt(QStringLiteral("Konto_Nr"), kontoNr).execute();
    transaction.commit();
}

void BudgetStore::reset(int kontoNr)
{
    platform::db::TransactionGuard transaction(connection_);
    updateBudgetSetted.setInt(QStringLiteral("B"), 0).setInt(QStringLiteral("K"), kontoNr).execute();
    qryResetSW.setInt(QStringLiteral("K"), kontoNr).execute();
    transaction.commit();
}

void BudgetStore::setBudgetSetted(int kontoNr, bool setted)
{
    updateBudgetSetted.setInt(QStringLiteral("B"), setted ? 1 : 0).setInt(QStringLiteral("K"), kontoNr).execute();
}

}  // namespace accounts
