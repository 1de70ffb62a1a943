#pragma once

#include "posting/BookingInputs.h"
#include "posting/VatCodeList.h"

#include "books/ChartType.h"

#include <set>

namespace books {
class Context;
}

namespace posting {

// The bookkeeping's VAT codes held in memory, as the engine holds the codes it books by: read on
// first use and again whenever the code table changes here or the chart type is another. A
// settlement asks it for each row an item holds, a split voucher's merge for each line; read from
// the code table each time, the codes took longer than the rest of a payment's look at its item.
//
//     HeldVatCodes codes(context);
//     codes.code(QStringLiteral("U81"))->Prozent;    // 8.1
//     codes.booksTaxOn(2200);                        // true: U81 books its output tax there
//     codes.booksTaxOn(3200);                        // false: revenue
class HeldVatCodes {
public:
    explicit HeldVatCodes(books::Context& context);

    // The code with this text; nullptr where the bookkeeping has none.
    const TMwStDataDA* code(const QString& text);
    // Whether one of the codes books its input or output tax on the account.
    bool booksTaxOn(int kontoNr);

private:
    void requireLoaded();

    books::Context& context_;
    VatCodesFollower follower_;
    bool loaded_ = false;
    books::ChartType chart_{};
    Picker<TMwStDataDA> codes_;
    std::set<int> taxAccounts_;
};

}  // namespace posting
