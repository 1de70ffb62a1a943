#pragma once

#include "accounts/ledger/BudgetDevelopment.h"

#include "platform/db/Statement.h"

#include <QStringList>

#include <optional>

namespace accounts {

// The month columns of `Sollwerte` (and `SWREPORT`), January first; the actuals add "Ist".
const QStringList& sollwerteMonthColumns();

// The budgets in `Sollwerte` (one row per account), the budget mark `Budget_Setted` of `Konto`
// and the scratch table `SWREPORT` of the budget report.
class BudgetStore {
public:
    explicit BudgetStore(platform::db::Connection& connection);

    // The budget year of an account, nullopt when it has no budget.
    std::optional<QString> yearOf(int kontoNr);
    // Replaces the year and targets of the account's row, or inserts one with the name; the
    // row's name and actuals stay when it exists.
    void saveTargets(int kontoNr, const QString& kontoName, const QString& jahr, const MonthValues& targets);
    // Writes the actuals and refills `SWREPORT` with the account's row, in one transaction.
    void saveActualsForReport(int kontoNr, const MonthValues& actuals);
    // `qryResetSW` and the mark 0, in one transaction.
    void reset(int kontoNr);
    void setBudgetSetted(int kontoNr, bool setted);

private:
    platform::db::Connection& connection_;
    platform::db::Statement SollWerteTable;
    platform::db::Statement insertTargets;
    platform::db::Statement updateTargets;
    platform::db::Statement updateActuals;
    platform::db::Statement deleteSWReport;
    platform::db::Statement InsertSWReport;
    platform::db::Statement qryResetSW;
    platform::db::Statement updateBudgetSetted;
};

}  // namespace accounts
