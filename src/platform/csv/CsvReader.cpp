/*
 * Reads a whole CSV file into text and hands it out record by record, with fields split by ';' and
 * lines by CR, LF or CRLF. decode settles the encoding once. UTF-16/32 marks are refused; a UTF-8
 * mark, or valid UTF-8 with non-ASCII bytes, gives UTF-8; anything else is read as Windows-1252.
 * Undecodable bytes and NULs are not refused at once. Their position is kept in bad_, and next
 * throws BadEncoding only when a field reaches it, naming that field's line and column.
 */
#include "platform/csv/CsvReader.h"

#include "platform/csv/CsvError.h"
#include "platform/csv/Windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace platform::csv {
namespace {

bool startsWith(QByteArrayView bytes, QByteArrayView prefix)
{
    return bytes.size() >= prefix.size() && bytes.first(prefix.size()) == prefix;
}

// The offset of the first byte that breaks UTF-8 (overlong forms and surrogates included), or -1.
qsizetype firstInvalidUtf8(QByteArrayView bytes)
{
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        // Lead bytes C0, C1 and F5 to FF are refused outright, since C0 and C1 only begin overlong
        // two-byte forms. For three and four bytes, the decoded code point is checked below for
        // overlong forms, surrogates and values past U+10FFFF.
        int length = 0;
        char32_t code = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            code = c & 0x07;
        } else {
            return i;
        }
        if (i + length > n)
            return i;
        for (int k = 1; k < length; ++k) {
            const auto follow = static_cast<unsigned char>(bytes[i + k]);
            if ((follow & 0xC0) != 0x80)
                return i;
            code = (code << 6) | (follow & 0x3F);
        }
        if ((length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF)))
            || (length == 4 && (code < 0x10000 || code > 0x10FFFF)))
            return i;
        i += length;
    }
    return -1;
}

bool hasHighByte(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    }
    return false;
}

QString decodeUtf8(QByteArrayView bytes, bool& failed)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    failed = decoder.hasError();
    return text;
}

}  // namespace

CsvReader CsvReader::fromFile(const QString& path)
{
    const QFileInfo info(path);
    // The size is checked before reading when the file exists. The read below asks for one byte
    // past the limit, so it also catches a file that grew or whose size could not be known.
    if (info.exists() && info.size() > kMaxFileSize)
        throw CsvError(CsvFault::TooLarge, 0, 0, kMaxFileSize);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw CsvError(CsvFault::CannotOpen, 0, 0, 0, file.errorString());
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    if (bytes.size() > kMaxFileSize)
        throw CsvError(CsvFault::TooLarge, 0, 0, kMaxFileSize);
    if (file.error() != QFileDevice::NoError)
        throw CsvError(CsvFault::CannotOpen, 0, 0, 0, file.errorString());
    return CsvReader(bytes);
}

CsvReader::CsvReader(QByteArrayView bytes)
{
    decode(bytes);
}

void CsvReader::decode(QByteArrayView bytes)
{
    // UTF-32 marks first: the UTF-32 LE mark begins with the UTF-16 LE one.
    for (const char* mark : {"\xFF\xFE\x00\x00", "\x00\x00\xFE\xFF"}) {
        if (startsWith(bytes, QByteArrayView(mark, 4)))
            throw CsvError(CsvFault::BadEncoding, 1, 1);
    }
    if (startsWith(bytes, "\xFF\xFE") || startsWith(bytes, "\xFE\xFF"))
        throw CsvError(CsvFault::BadEncoding, 1, 1);

    const bool utf8Mark = startsWith(bytes, "\xEF\xBB\xBF");
    const QByteArrayView body = utf8Mark ? bytes.sliced(3) : bytes;
    if (body.isEmpty())
        throw CsvError(CsvFault::Empty);
    bool failed = false;
    QString utf8 = decodeUtf8(body, failed);
    // Without a mark, a file counts as UTF-8 only when it decodes cleanly and holds a byte above
    // 0x7F. Pure ASCII goes to Windows-1252, which reads it the same way.
    if (utf8Mark || (!failed && hasHighByte(body))) {
        encoding_ = CsvEncoding::Utf8;
        text_ = std::move(utf8);
        // Decoding can fail here only when the file has a mark. bad_ becomes the number of
        // characters that the valid prefix decodes to, so it indexes text_, not the bytes.
        if (failed) {
            const qsizetype offset = firstInvalidUtf8(body);
            bool ignored = false;
            bad_ = offset < 0 ? 0 : decodeUtf8(body.first(offset), ignored).size();
        }
    } else {
        Decoded1252 decoded = decodeWindows1252(body);
        text_ = std::move(decoded.text);
        bad_ = decoded.firstUndefined;
    }
    // The earlier of a NUL and an undecodable place wins; a negative bad_ means there is none.
    const qsizetype nul = text_.indexOf(QChar(0));
    if (nul >= 0 && (bad_ < 0 || nul < bad_))
        bad_ = nul;
}

// Stops at ';', CR or LF. Quotes are not looked at here.
qsizetype CsvReader::fieldEnd(qsizetype from) const
{
    const QChar* data = text_.constData();
    const qsizetype n = text_.size();
    qsizetype i = from;
    while (i < n) {
        const char16_t c = data[i].unicode();
        if (c == u';' || c == u'\r' || c == u'\n')
            break;
        ++i;
    }
    return i;
}

int CsvReader::lineBreaks(qsizetype from, qsizetype to) const
{
    int breaks = 0;
    for (qsizetype i = from; i < to; ++i) {
        const char16_t c = text_[i].unicode();
        // A CRLF counts once, at its LF. A lone CR counts as a break too, including a CR as the
        // last character.
        if (c == u'\n' || (c == u'\r' && (i + 1 >= text_.size() || text_[i + 1] != u'\n')))
            ++breaks;
    }
    return breaks;
}

// Reads one record from pos_ into record, reusing its storage. Returns false only when the text is
// used up, so text that ends in a line break gives no empty last record. fieldCount counts every
// field of the line, valueCount counts up to the last non-empty one, and fields holds at most
// fieldLimit of them. record.line is the line where the record starts, because line_ also advances
// by breaks inside quoted values.
bool CsvReader::next(CsvRecord& record, int fieldLimit)
{
    const qsizetype n = text_.size();
    if (pos_ >= n)
        return false;
    record.line = line_;
    record.fields.clear();
    record.fieldCount = 0;
    record.valueCount = 0;
    for (;;) {
        const int column = record.fieldCount + 1;
        const qsizetype start = pos_;
        const int startLine = line_;
        QString value;
        if (pos_ < n && text_[pos_] == u'"') {
            ++pos_;
            for (;;) {
                const qsizetype quote = text_.indexOf(u'"', pos_);
                if (quote < 0) {
                    // When an undecodable place lies after the opening quote, BadEncoding is
                    // reported instead of the missing quote, on the line where that place lies.
                    if (bad_ >= start)
                        throw CsvError(CsvFault::BadEncoding, startLine + lineBreaks(start, bad_), column);
                    throw CsvError(CsvFault::UnclosedQuote, startLine, column);
                }
                value += QStringView(text_).sliced(pos_, quote - pos_);
                line_ += lineBreaks(pos_, quote);
                pos_ = quote + 1;
                // A doubled quote inside quotes is one literal quote: "a""b" reads as a"b.
                if (pos_ < n && text_[pos_] == u'"') {
                    value += u'"';
                    ++pos_;
                    continue;
                }
                break;
            }
            // Whatever follows the closing quote up to the separator belongs to the value.
            const qsizetype end = fieldEnd(pos_);
            value += QStringView(text_).sliced(pos_, end - pos_);
            pos_ = end;
        } else {
            const qsizetype end = fieldEnd(pos_);
            value = text_.mid(pos_, end - pos_);
            pos_ = end;
        }
        // Checked after the field is read, so only a bad place within this field's span, quotes
        // included, stops the reader here; one later in the text waits for its own field.
        if (bad_ >= start && bad_ < pos_)
            throw CsvError(CsvFault::BadEncoding, startLine + lineBreaks(start, bad_), column);
        ++record.fieldCount;
        if (!value.isEmpty())
            record.valueCount = record.fieldCount;
        // Fields past fieldLimit are counted but not stored.
        if (record.fields.size() < fieldLimit)
            record.fields.append(std::move(value));
        // A last line without a line break ends its record here.
        if (pos_ >= n)
            return true;
        const char16_t c = text_[pos_].unicode();
        ++pos_;
        if (c == u';')
            continue;
        if (c == u'\r' && pos_ < n && text_[pos_] == u'\n')
            ++pos_;
        // An empty line gives a record of one empty field with valueCount 0.
        ++line_;
        return true;
    }
}

}  // namespace platform::csv
