#pragma once

#include <QString>

namespace platform {

// The stored text "e" marks "none" in text columns and settings: no foreign currency,
// no VAT code, no text, no lock date.
namespace NoneMarker {

inline const QString kText = QStringLiteral("e");

inline bool isNone(const QString& value) { return value == kText; }
// "" or blanks are stored as the marker.
inline QString orNone(const QString& value) { return value.trimmed().isEmpty() ? kText : value; }
// The marker reads back as "".
inline QString fromStored(const QString& value) { return isNone(value) ? QString() : value; }
// What a window, report or export shows for a stored text: the marker as nothing ("e" -> "").
inline QString shown(const QString& value) { return fromStored(value); }

}  // namespace NoneMarker
}  // namespace platform
