#pragma once

#include <QString>

#include <stdexcept>

namespace platform::report {

// A template that cannot be loaded or shown: a missing or damaged file, a dataset or field that
// the data does not offer, an expression that does not parse. The message is German and names
// what is wrong, for the user.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

}  // namespace platform::report
