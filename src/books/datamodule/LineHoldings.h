#pragma once

#include "books/AccountKind.h"
#include "platform/core/Money.h"

#include <memory>
#include <vector>

namespace platform::db {
class Connection;
}

namespace books {

// What an item gets to hold at each VAT rate where it holds nothing: one row per real account and
// rate, adding up to the item's open base amount.
struct ItemHolding {
    AccountKind side = AccountKind::Debtor;
    int OP_Nr = 0;
    struct Row {
        int Konto_Nr = 0;
        int IstVKonto_Nr = 0;   // the interim account a row still parked waits on; 0: none
        platform::Money BasisBetrag;
        platform::Money MwSt_Prozent;
        platform::Money Betrag;   // what it stands for of the item's open amount, in the item's currency
    };
    std::vector<Row> rows;
};

// The holdings of items that hold nothing at their rates: an item kept before items held what each
// rate holds (every item of an accrual book and every creditor item, and a debtor item whose
// parked amounts the first payment released whole), and an item the CSV open-item import wrote.
// Its open base amount is spread over its lines, rate by rate as `SplitInProportionByGroup` does:
// the rows of its voucher that name its partner as the counter-account (an invoice's revenue or
// expense and tax, a credit note's taken back; never money, nor a discount or payment, which stand
// against the collective account), each on its real account (a parked row's, waiting on its interim
// account until released) at the item's own rate, or at its code's where the item has none (a split
// voucher's), or at none where it names no code. An item whose lines are not in
// the file (an import, an item carried into a new period) spreads it over what it declares itself:
// the shares of a split voucher's item, else its own rate, else the one rate the chart's codes book
// on its tax account; its tax on the tax account, the net on the side's discount account, where a
// reduction of it is booked; an item declaring no rate holds it there without one. A merged
// payment's lead holds through its members, and a credit nothing explains (money) holds nothing.
//
//     S-1, 2'931.50 = 2'162.00 (2'000.00 on 3400 + 162.00 on 2200, AU81) and 769.50 (750.00 on
//     3410 + 19.50 on 2202, AU26): 3400 2'000.00 and 2200 162.00 at 8.1 %, 3410 750.00 and 2202
//     19.50 at 2.6 %; after 1'465.75 paid, 1'000.00 + 81.00 and 375.00 + 9.75
//     R-3, 1'081.00 (1'000.00 on 3200 + 81.00) released whole when 540.50 came in: 3200 500.00 and
//     2200 40.50 at 8.1 %
class LineHoldings {
public:
    explicit LineHoldings(platform::db::Connection& connection);
    ~LineHoldings();
    LineHoldings(const LineHoldings&) = delete;
    LineHoldings& operator=(const LineHoldings&) = delete;

    // For every item of the file (merged into a payment or not) that holds nothing and has
    // something to hold, and for every debtor item that holds only what an older version parked
    // under the cash basis: the lines of its voucher that stand on their real accounts (a line
    // without VAT beside parked ones), by what it holds less than it has open. Reads only; none
    // where every item holds what it should.
    std::vector<ItemHolding> ofItemsLackingHoldings();
    // For these items of a side, those of them that hold nothing.
    std::vector<ItemHolding> ofItems(AccountKind side, const std::vector<int>& opNrs);
    // Writes them, in the caller's transaction.
    void hold(const std::vector<ItemHolding>& holdings);

private:
    struct Reader;
    std::unique_ptr<Reader> reader_;
    platform::db::Connection& connection_;
};

}  // namespace books
