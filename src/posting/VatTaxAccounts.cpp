/*
 * Caches the input-tax and output-tax account numbers that the VAT codes of the current chart type
 * name. The follower drops the cache when the code table changes. contains() rebuilds the cache on
 * its next call, or when the chart type differs from the cached one.
 */
#include "posting/VatTaxAccounts.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "books/datamodule/DataRows.h"
#include "books/datamodule/TDataModule1.h"

namespace posting {

VatTaxAccounts::VatTaxAccounts(books::Context& context)
    : context_(context)
    , follower_(context, [this] { accounts_.reset(); })
{
}

bool VatTaxAccounts::contains(int kontoNr)
{
    const books::ChartType chart = context_.State().Kontenplan_ID;
    if (!accounts_ || chart_ != chart) {
        std::set<int> accounts;
        for (const books::MwStRow& code : context_.DataModule1().readMwSt(chart)) {
            for (const int taxNr : {code.Vorsteuer_Konto_Nr, code.USt_Konto_Nr}) {
                // A code without a tax account holds 0, which stays out of the set; contains()
                // answers false for 0 as well.
                if (taxNr != 0)
                    accounts.insert(taxNr);
            }
        }
        accounts_ = std::move(accounts);
        chart_ = chart;
    }
    return kontoNr != 0 && accounts_->contains(kontoNr);
}

}  // namespace posting
