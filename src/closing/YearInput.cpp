/*
 * Asks again and again for the prior-period year until a number from 1 to 9999 arrives or the
 * answer is empty or cancelled.
 */
#include "closing/YearInput.h"

#include "books/Context.h"
#include "platform/ui/Prompts.h"

namespace closing {

std::optional<int> askClosedYear(books::Context& context, const QString& periodEnd)
{
    // The last four characters of the period end are proposed; a text shorter than four proposes
    // nothing.
    const QString proposal = periodEnd.size() >= 4 ? periodEnd.right(4) : QString();
    for (;;) {
        const auto answer = context.prompts().input(kYearCaption, kYearLabel, proposal);
        if (!answer || answer->trimmed().isEmpty())
            return std::nullopt;
        bool ok = false;
        const int year = answer->trimmed().toInt(&ok);
        if (ok && year >= 1 && year <= 9999)
            return year;
        context.prompts().message(notAnIntegerMessage(*answer), platform::MessageKind::Error);
    }
}

}  // namespace closing
