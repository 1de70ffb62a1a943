#pragma once

#include "platform/core/Money.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <variant>

namespace platform::db {

// The content of a BLOB: text (SUB_TYPE TEXT, UTF-8) or binary (icons, archives).
struct Blob {
    QByteArray bytes;
    bool isText = false;
    bool operator==(const Blob&) const = default;
};

// One parameter or column value. std::monostate is SQL NULL.
using Value = std::variant<std::monostate, std::int64_t, double, QString, Money, QDate, QDateTime, Blob>;

inline bool isNull(const Value& value) { return std::holds_alternative<std::monostate>(value); }

}  // namespace platform::db
