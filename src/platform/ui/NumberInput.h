#pragma once

#include <QString>

#include <optional>

namespace platform {

// Whole numbers and rates typed into a field, and the message when one cannot be read.
std::optional<int> parseInteger(const QString& text);
// A rate in percent; "5.5" and "5,5" both read as 5.5.
std::optional<double> parseRate(const QString& text);
QString formatRate(double rate);

// The messages name the input by its caption, so the user finds it on the page.
QString integerErrorMessage(const QString& caption);
QString rateErrorMessage(const QString& caption);

}  // namespace platform
