#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// An amount that exact money arithmetic cannot give: the result leaves the range of Money, the
// input is not a finite number, or a rate divides by zero. `operation` names what was asked
// ("+", "times", "fromDouble", ...), so a log says which step broke; the user sees one German
// text for all of them.
class MoneyError : public std::runtime_error {
public:
    enum class Reason { OutOfRange, NotFinite, DivisionByZero };

    MoneyError(Reason reason, const char* operation);

    Reason reason() const { return reason_; }
    const std::string& operation() const { return operation_; }

private:
    Reason reason_;
    std::string operation_;
};

}  // namespace platform
