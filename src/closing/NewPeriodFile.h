#pragma once

#include "closing/ProfitDistribution.h"
#include "closing/TNewPhase.h"

#include "books/ChartType.h"
#include "platform/core/Money.h"

#include <functional>

namespace platform::db {
class Connection;
}

namespace closing {

// What the closed year hands the new period.
struct NewPeriodContent {
    books::ChartType chart{};
    TKontoNrArray shares{};        // the profit distribution per account
    platform::Money diffBetrag;    // the distributed profit, rounded to cents
    NewPhaseValues phase;
    int closedYear = 0;
};

// Fills a fresh copy of the template with what a new period carries from the old one, in one
// transaction on the new file:
//
// - the 13 carried generators, each drawn once in the old file and continued one above in the new;
// - the chart type's VAT codes with pending rates, the categories, the chart of accounts with every
//   master column (balance and personal accounts keep their balances, which the opening bookings
//   turn into bookings, and hand them to the prior-year columns; expense, revenue and opening
//   accounts start at 0; each target receives its share), the exchange rates, booking texts,
//   partners, open items with their payment rows (a proposal of the windows' selection only on a
//   merged payment waiting for posting), payment terms, assets with their schedules, cost
//   keys and centres, layouts, recurring bookings, ESR profiles and backup profiles;
// - the settings row with the new period's company, designation, dates, "Current" and no lock;
// - the closed year's monthly movements as comparison values.
//
// Database errors and refused copies (TableCopyError) propagate; the caller discards the file.
class NewPeriodFile {
public:
    NewPeriodFile(platform::db::Connection& oldBooks, platform::db::Connection& newBooks);

    // `step` runs after each part.
    void fill(const NewPeriodContent& content, const std::function<void()>& step = {});

    // The tables copied whole, in their order.
    static const QStringList& carriedTables();

private:
    void carryGenerators();
    void carryChart(const NewPeriodContent& content);
    void writeSettingsRow(const NewPeriodContent& content);
    void dropPaymentProposals();

    platform::db::Connection& old_;
    platform::db::Connection& new_;
};

}  // namespace closing
