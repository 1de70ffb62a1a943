/*
 * Runs the year-end commands of the open bookkeeping. The new-period and prior-balance commands
 * share its shell and dialogs. Refreshing comparison values chooses the closed prior period, asks
 * for its year and computes the values.
 */
#include "closing/YearEnd.h"

#include "closing/PriorPeriodSource.h"
#include "closing/PriorYearValues.h"
#include "closing/YearInput.h"

#include "books/Context.h"
#include "books/Messages.h"
#include "platform/db/DbError.h"
#include "platform/ui/Prompts.h"

namespace closing {

QString YearEnd::emptyYearMessage(int year)
{
    return QStringLiteral("Die gewählte Buchhaltung enthält keine Buchungen im Jahr %1!").arg(year);
}

// shell_ is declared before closing_ and balances_, so they receive the moved-in member rather
// than the emptied parameter.
YearEnd::YearEnd(books::Context& context, YearEndShell shell)
    : context_(context)
    , shell_(std::move(shell))
    , newPeriod_(context.prompts())
    , newPhase_(context.prompts())
    , closing_(context, shell_, newPeriod_, newPhase_)
    , balances_(context, shell_, newPeriod_)
{
}

void YearEnd::setProgress(std::unique_ptr<platform::Progress> progress)
{
    // The pointer must not be null: it is dereferenced to hand closing_ a reference that progress_
    // keeps alive.
    progress_ = std::move(progress);
    closing_.setProgress(*progress_);
}

bool YearEnd::mVergleichswerteClick()
{
    PriorPeriodSource source(context_);
    if (!source.choose(shell_))
        return false;
    const auto year = askClosedYear(context_, source.Bis);
    if (!year)
        return false;
    try {
        // A false result is reported as a year without bookings.
        if (!CalcVorInNewYear(context_.UniDBConnection2(), context_.UniDBConnection1(), *year)) {
            context_.prompts().message(emptyYearMessage(*year), platform::MessageKind::Warning);
            return false;
        }
    } catch (const platform::db::DbError& error) {
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return false;
    }
    context_.prompts().message(ValuesDoneMessage);
    return true;
}

}  // namespace closing
