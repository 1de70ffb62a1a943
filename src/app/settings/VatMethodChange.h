#pragma once

#include "platform/core/Money.h"

#include <QDate>
#include <QString>

#include <utility>
#include <vector>

namespace platform::db {
class Connection;
}

namespace books {
struct BookkeepingState;
}

namespace app {

// A change of the open bookkeeping's VAT method ("Versteuerungs-Methode" of the settings). The
// accounts move to the figures of that method's return (`closing::VatMethodFigures`, at the rates
// of the period's start), each keeping the figure it leaves for the way back; towards the
// effective method the chart gets the template's input-tax and VAT accounts it lacks, which a
// bookkeeping made for the saldo method never had. The settings row's `UStFrei` is the caller's.
//
// A year that holds bookings changes its method only when the bookkeeper says so: `question()`
// says what the change does ("42 Buchungen", "17 Konten erhalten die Kennziffern …"). Towards the
// saldo method it names the year's bookings whose VAT code booked a tax apart from the net, and
// what stays on the tax accounts: the saldo return reads only the turnover on the revenue accounts'
// figures (321, 331), so it counts a sale's net and its output tax stays on the output-tax
// accounts, and it deducts no input tax, so a purchase's input tax stays on the input-tax accounts
// (1170, 1171); neither is on a figure of its form.
class VatMethodChange {
public:
    VatMethodChange(platform::db::Connection& connection, const books::BookkeepingState& state, bool toSaldo);

    // The year's bookings with a VAT code that booked a tax apart from the net on the tax accounts
    // of one kind (output or input tax): how many, their first and last voucher date, and their
    // tax on each of those accounts (an output tax parked under the cash basis on the account it
    // is parked for).
    struct TaxBookedApart {
        int bookings = 0;
        QDate from;
        QDate to;
        std::vector<std::pair<int, platform::Money>> taxByAccount;
        platform::Money tax() const;
    };
    // What the change would do now, read without writing. Throws DbError.
    struct Effects {
        int bookings = 0;          // journal rows of the year
        int accountsMoved = 0;     // accounts whose figure changes
        int vatAccountsAdded = 0;  // template accounts copied in
        // Read towards the saldo method only.
        TaxBookedApart outputTax;
        TaxBookedApart inputTax;
    };
    Effects effects() const;
    // The question to ask before changing a year that holds bookings; empty when it holds none.
    static QString question(const Effects& effects, bool toSaldo);

    // Changes the chart in the caller's transaction. Throws DbError.
    void apply();

private:
    platform::db::Connection& connection_;
    const books::BookkeepingState& state_;
    bool toSaldo_;
};

}  // namespace app
