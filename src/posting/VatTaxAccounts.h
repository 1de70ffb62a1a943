#pragma once

#include "posting/VatCodeList.h"

#include "books/ChartType.h"

#include <optional>
#include <set>

namespace books {
class Context;
}

namespace posting {

// The accounts the bookkeeping's VAT codes book their tax on (input and output tax), read once and
// again whenever the code table changes here or the chart type is another. The engine books a
// code's tax by the codes it holds in the same way; a settlement asks this for each row an item
// holds, which asked of the code table itself walked all its codes for every row.
//
//     VatTaxAccounts tax(context);
//     tax.contains(2200);      // true: U81 books its output tax there
//     tax.contains(3200);      // false: revenue
class VatTaxAccounts {
public:
    explicit VatTaxAccounts(books::Context& context);

    bool contains(int kontoNr);

private:
    books::Context& context_;
    VatCodesFollower follower_;
    std::optional<std::set<int>> accounts_;
    books::ChartType chart_{};
};

}  // namespace posting
