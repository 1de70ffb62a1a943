/*
 * Answers the open-item window's currency questions from the bookkeeping state and the listed
 * partners. The exchange-difference arithmetic goes to posting::ExchangeDifference, which runs
 * over the context's first database connection and its prompts.
 */
#include "partners/OpenItemCurrencies.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "books/Messages.h"
#include "books/datamodule/OpenItemRow.h"
#include "partners/OpenItemRows.h"
#include "platform/db/DbError.h"
#include "platform/ui/Prompts.h"

namespace partners {

OpenItemCurrencies::OpenItemCurrencies(books::Context& context, const OpenItemRows& rows)
    : context_(context)
    , rows_(rows)
    , exchange_(context.UniDBConnection1(), context.prompts())
{
}

bool OpenItemCurrencies::foreignCurrencies() const
{
    // Only this state flag decides whether foreign currencies apply at all; exchangeDifferenceOf
    // checks it before asking for a rate.
    return context_.State().KPandFW;
}

QString OpenItemCurrencies::currencyOf(int partnerNr) const
{
    return rows_.currencyOf(partnerNr, context_.State().AktBasisWaehrung);
}

std::optional<platform::Money> OpenItemCurrencies::exchangeDifferenceOf(const books::OpenItemRow& item)
{
    const QString& base = context_.State().AktBasisWaehrung;
    const QString currency = currencyOf(item.Partner_Nr);
    // Both cases return before the exchange lookup, so no database work is done for a
    // base-currency item or while foreign currencies are off.
    if (!foreignCurrencies() || currency == base)
        return std::nullopt;
    try {
        if (const auto difference = exchange_.compute(item.OffenerBetrag, item.OffenerBasisBetrag, currency, base))
            return difference->Differenz;
    } catch (const platform::db::DbError& error) {
        // The error is shown and then treated like a missing rate, so the caller gets nullopt
        // either way.
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    }
    return std::nullopt;
}

}  // namespace partners
