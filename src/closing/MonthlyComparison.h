#pragma once

#include "closing/LedgerSums.h"
#include "platform/core/Money.h"
#include "platform/db/Statement.h"

#include <QDate>

#include <array>

namespace books {
class Context;
}

namespace closing {

// "Erfolgsrechnung Monatsvergleiche": the result of each month of a year, kept as the actuals of
// the budget row `Konto_Nr` 1 and printed from `SWREPORT`.
class MonthlyComparison {
public:
    static inline const QString InputCaption = QStringLiteral("Eingabe Bezugsjahr");
    static inline const QString InputPrompt = QStringLiteral("Jahr 4-stellig");
    static constexpr int ResultRow = 1;

    explicit MonthlyComparison(books::Context& context);

    // Revenue less expense of the ledger rows from `von` to `bis`.
    platform::Money CalcMonthProfit(const QDate& von, const QDate& bis);
    std::array<platform::Money, 12> monthProfits(int year);

    void ErfolgsrechnungMonatsvergleiche1Click();

private:
    void storeActuals(const QString& year, const std::array<platform::Money, 12>& profits);
    bool chartHasResultAccount();

    books::Context& context_;
    LedgerSums ledger_;
    platform::db::Statement QryIncomeAccounts;
    platform::db::Statement UpdateResultRow;
    platform::db::Statement InsertResultRow;
    platform::db::Statement DeleteSWReport;
    platform::db::Statement InsertSWReportRow;
    platform::db::Statement QryResultAccount;
};

}  // namespace closing
