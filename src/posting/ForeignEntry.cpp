/*
 * Values a foreign amount at the table rate and tells the user why when it cannot. A database
 * error, an amount too large for `Money` and a missing rate each return a distinct state with no
 * base amount, so the caller can branch without saying anything more.
 */
#include "posting/ForeignEntry.h"

#include "posting/ExchangeRateLookup.h"
#include "posting/PostingEngine.h"

#include "books/Messages.h"
#include "platform/core/MoneyError.h"
#include "platform/db/DbError.h"
#include "platform/ui/Prompts.h"

namespace posting {

ValuedForeign ValueForeignAmount(ExchangeRateLookup& rates, platform::Prompts& prompts, platform::Money foreign,
                                 const QString& baseCurrency, const QString& foreignCurrency)
{
    std::optional<Conversion> conversion;
    try {
        conversion = rates.convert(foreign, baseCurrency, foreignCurrency);
    } catch (const platform::db::DbError&) {
        prompts.message(books::messages::kDbError, platform::MessageKind::Error);
        // Default-constructed result: state `Unconverted`, no base amount and rate 0.
        return {};
    } catch (const platform::MoneyError&) {
        prompts.message(kBetragZuGrossText.arg(foreign.toDisplayString()), platform::MessageKind::Warning);
        return {ForeignAmount::TooLarge, std::nullopt, 0.0};
    }
    if (!conversion) {
        prompts.message(books::messages::kRateMissing, platform::MessageKind::Warning);
        return {ForeignAmount::NoRate, std::nullopt, 0.0};
    }
    return {ForeignAmount::None, conversion->BasisBetrag, conversion->Kurs};
}

}  // namespace posting
