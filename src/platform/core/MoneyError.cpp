/*
 * Builds the message of MoneyError from its reason and the operation's name, e.g. "Money times:
 * division by zero", and keeps both for callers.
 */
#include "platform/core/MoneyError.h"

namespace platform {
namespace {

std::string describe(MoneyError::Reason reason, const char* operation)
{
    // Starts with the out-of-range text, so a reason outside the switch still gets one.
    const char* what = "amount out of range";
    switch (reason) {
    case MoneyError::Reason::OutOfRange: what = "amount out of range"; break;
    case MoneyError::Reason::NotFinite: what = "amount is not a finite number"; break;
    case MoneyError::Reason::DivisionByZero: what = "division by zero"; break;
    }
    return std::string("Money ") + operation + ": " + what;
}

}  // namespace

MoneyError::MoneyError(Reason reason, const char* operation)
    : std::runtime_error(describe(reason, operation))
    , reason_(reason)
    , operation_(operation)
{
}

}  // namespace platform
