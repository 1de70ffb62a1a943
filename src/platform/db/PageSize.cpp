#include "platform/db/PageSize.h"

#include <QFile>

#include <cstdint>
#include <cstring>

namespace platform::db {

std::optional<int> databasePageSize(const QString& path)
{
    // The header page starts with the page header (16 bytes: type, flags, reserved, generation,
    // SCN, page number), then the page size, in the machine's byte order.
    constexpr qint64 kPageSizeOffset = 16;
    constexpr char kHeaderPageType = 1;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray head = file.read(kPageSizeOffset + sizeof(std::uint16_t));
    if (head.size() < kPageSizeOffset + static_cast<qsizetype>(sizeof(std::uint16_t)) || head[0] != kHeaderPageType)
        return std::nullopt;
    std::uint16_t size = 0;
    std::memcpy(&size, head.constData() + kPageSizeOffset, sizeof size);
    if (size < 1024 || size > 32768 || (size & (size - 1)) != 0)
        return std::nullopt;
    return size;
}

}  // namespace platform::db
