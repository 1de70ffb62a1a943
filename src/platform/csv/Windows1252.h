#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace platform::csv {

// Windows-1252 by our own table: Latin-1 with the printable characters of 0x80-0x9F (the euro
// sign at 0x80, the typographic quotes at 0x91-0x94, ...); 0x81, 0x8D, 0x8F, 0x90 and 0x9D are
// undefined. Qt's decoders promise only UTF and Latin-1.
//
//     decodeWindows1252("Fr\xe4nkel \x80").text == "Fränkel €"
struct Decoded1252 {
    QString text;
    qsizetype firstUndefined = -1;   // offset of the first undefined byte (also its index in `text`)
};

Decoded1252 decodeWindows1252(QByteArrayView bytes);
// The bytes of a text, or nullopt when one of its characters has no Windows-1252 byte.
std::optional<QByteArray> encodeWindows1252(QStringView text);

}  // namespace platform::csv
