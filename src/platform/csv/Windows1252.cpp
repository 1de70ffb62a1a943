/*
 * Converts between Windows-1252 bytes and text. Bytes 0x80 to 0x9F go through kHigh, and every
 * other byte keeps its own code point. kUndefined marks the table's gaps: decoding records the
 * first such byte, and encoding refuses any character it cannot place.
 */
#include "platform/csv/Windows1252.h"

#include <array>

namespace platform::csv {
namespace {

constexpr char16_t kUndefined = 0xFFFD;

// 0x80 to 0x9F.
constexpr std::array<char16_t, 32> kHigh{
    0x20AC, kUndefined, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030,     0x0160, 0x2039, 0x0152, kUndefined, 0x017D, kUndefined,
    kUndefined, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122,     0x0161, 0x203A, 0x0153, kUndefined, 0x017E, 0x0178};

}  // namespace

Decoded1252 decodeWindows1252(QByteArrayView bytes)
{
    Decoded1252 decoded;
    // One character per byte, so an index in the text is also an offset in the bytes.
    decoded.text.resize(bytes.size());
    QChar* out = decoded.text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // For example, 0x80 gives kHigh[0], the euro sign, while 0xE4 gives U+00E4 unchanged.
        const char16_t c = byte >= 0x80 && byte <= 0x9F ? kHigh[byte - 0x80] : char16_t(byte);
        if (c == kUndefined && decoded.firstUndefined < 0)
            decoded.firstUndefined = i;
        out[i] = QChar(c);
    }
    return decoded;
}

std::optional<QByteArray> encodeWindows1252(QStringView text)
{
    QByteArray bytes;
    bytes.resize(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Below 0x80 and from 0xA0 to 0xFF, the byte equals the code point.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            bytes[i] = static_cast<char>(c);
            continue;
        }
        int found = -1;
        for (int k = 0; k < static_cast<int>(kHigh.size()); ++k) {
            // The reverse lookup scans the table. The kUndefined check keeps U+FFFD in the text
            // from being written as one of the undefined bytes. For example, U+20AC is found at k
            // 0 and written as 0x80.
            if (kHigh[k] == c && c != kUndefined) {
                found = k;
                break;
            }
        }
        if (found < 0)
            return std::nullopt;
        bytes[i] = static_cast<char>(0x80 + found);
    }
    return bytes;
}

}  // namespace platform::csv
