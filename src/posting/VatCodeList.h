#pragma once

#include "posting/BookingInputs.h"

#include <functional>
#include <vector>

namespace books {
class Context;
}

namespace posting {

// The VAT code list of the posting and the batch window: the bookkeeping's codes by text, each
// shown with its description (`books::VatCodeLabel`), with `extra` items behind them. Filling it again keeps the chosen code where it is still there, and
// runs the picker's reaction with the code's new data (a changed rate shows at once).
//
//     LoadVatCodes(context, inputs.cbMwSt);                      // at Init
//     VatCodesFollower follow(context, [&] { ReloadVatCodes(context, inputs.cbMwSt); });
void LoadVatCodes(books::Context& context, Picker<TMwStDataDA>& picker,
                  std::vector<Picker<TMwStDataDA>::Item> extra = {});
void ReloadVatCodes(books::Context& context, Picker<TMwStDataDA>& picker,
                    std::vector<Picker<TMwStDataDA>::Item> extra = {});

// Calls `reload` whenever the books-changed notice reports a change of the bookkeeping's VAT
// code table (the editor's save, a rate change, an import); stops listening when destroyed.
class VatCodesFollower {
public:
    VatCodesFollower(books::Context& context, std::function<void()> reload);
    ~VatCodesFollower();
    VatCodesFollower(const VatCodesFollower&) = delete;
    VatCodesFollower& operator=(const VatCodesFollower&) = delete;

private:
    books::Context& context_;
    int listener_ = 0;
};

}  // namespace posting
