// The last-resort handler names every error in German instead of ending the program.

#include "app/ui/GuardedApplication.h"
#include "books/Messages.h"
#include "platform/core/MoneyError.h"
#include "platform/db/DbError.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// Runs failing and asks for the description inside the catch block, where a current exception
// exists. A callable that does not throw yields an empty string.
QString describe(const std::function<void()>& failing)
{
    try {
        failing();
    } catch (...) {
        return app::GuardedApplication::describeCurrentException();
    }
    return {};
}

TEST(GuardedApplicationTest, NamesEveryKindOfErrorInGerman)
{
    EXPECT_EQ(describe([] { throw platform::MoneyError(platform::MoneyError::Reason::OutOfRange, "+"); }),
              books::messages::kAmountTooLarge);
    EXPECT_EQ(describe([] { throw platform::db::DbError(QStringLiteral("lock conflict")); }),
              books::messages::dbErrorWith(QStringLiteral("lock conflict")));
    // Standard exceptions get the generic German prefix followed by what().
    EXPECT_EQ(describe([] { throw std::logic_error("broken"); }), QStringLiteral("Unerwarteter Fehler:\nbroken"));
    // A thrown value with no message, here an int, gets the bare text without details.
    EXPECT_EQ(describe([] { throw 42; }), QStringLiteral("Unerwarteter Fehler."));
}

}  // namespace
