/*
 * Turns a failed cost-booking write into one error message: a text too long for its column shows
 * its own message, a database error the general text with its reason, and anything else the
 * general text alone.
 */
#include "journal/costs/CostErrors.h"

#include "books/Messages.h"
#include "platform/db/DbError.h"
#include "platform/ui/Prompts.h"

namespace journal {

void showCostWriteError(platform::Prompts& prompts, const std::exception& error)
{
    QString text = books::messages::kDbError;
    if (const auto* tooLong = dynamic_cast<const platform::db::TextTooLong*>(&error))
        text = tooLong->message();
    else if (const auto* db = dynamic_cast<const platform::db::DbError*>(&error))
        text = books::messages::dbErrorWith(*db);
    prompts.message(text, platform::MessageKind::Error);
}

}  // namespace journal
