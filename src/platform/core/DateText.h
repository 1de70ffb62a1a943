#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace platform {

// Dates stored as text ("dd.MM.yyyy": period, lock date, valid-from dates), whatever the locale.
namespace DateText {

QString format(const QDate& date);                         // "05.03.2026"; an invalid date gives ""
std::optional<QDate> parse(const QString& text);           // strict "dd.MM.yyyy", also "d.M.yyyy"

}  // namespace DateText
}  // namespace platform
