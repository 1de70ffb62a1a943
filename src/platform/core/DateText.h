#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace platform {

// Dates stored as text ("dd.MM.yyyy": period, lock date, valid-from dates), whatever the locale.
namespace DateText {

QString format(const QDate& date);                         // "05.03.2026"; an invalid date gives ""
std::optional<QDate> parse(const QString& text);           // strict "dd.MM.yyyy", also "d.M.yyyy"
// What a user types into a date field: as `parse`, and also a two-digit year ("5.3.26" is 05.03.2026).
std::optional<QDate> parseTyped(const QString& text);

}  // namespace DateText
}  // namespace platform
