#pragma once

#include "platform/core/Money.h"
#include "posting/ExchangeDifference.h"

#include <QString>

#include <optional>

namespace books {
class Context;
struct OpenItemRow;
}

namespace partners {

class OpenItemRows;

// The currencies the open-item window shows where the bookkeeping keeps foreign currencies: an
// item's currency (its partner's; the base currency for a partner without one) and the exchange
// difference "Buchen" would book for its open amount at today's rate.
//
// Example, base CHF, 1 CHF = 0.8 USD today: a USD item of 100.00 booked at CHF 100.00 is now worth
// CHF 125.00 and shows a difference of 25.00.
class OpenItemCurrencies {
public:
    OpenItemCurrencies(books::Context& context, const OpenItemRows& rows);

    bool foreignCurrencies() const;
    QString currencyOf(int partnerNr) const;
    // None for an item in the base currency or without a rate; a database error is shown.
    std::optional<platform::Money> exchangeDifferenceOf(const books::OpenItemRow& item);

private:
    books::Context& context_;
    const OpenItemRows& rows_;
    posting::ExchangeDifference exchange_;
};

}  // namespace partners
