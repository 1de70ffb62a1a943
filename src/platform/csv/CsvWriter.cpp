/*
 * Builds the CSV text in memory one field at a time. fieldInRecord_ puts a ';' before every field
 * but the first of a record, and endRecord resets it. The encoding is settled only on output:
 * Windows-1252 when the whole content fits, otherwise UTF-8 with a byte-order mark.
 */
#include "platform/csv/CsvWriter.h"

#include "platform/csv/CsvValues.h"
#include "platform/csv/Windows1252.h"

namespace platform::csv {

CsvWriter& CsvWriter::text(const QString& text)
{
    return value(guardedText(text));
}

CsvWriter& CsvWriter::value(const QString& value)
{
    if (fieldInRecord_)
        content_ += u';';
    fieldInRecord_ = true;
    // For example, a value `say "hi"` is written as `"say ""hi"""`.
    const bool quoted = value.contains(u';') || value.contains(u'"') || value.contains(u'\r') || value.contains(u'\n');
    if (!quoted) {
        content_ += value;
        return *this;
    }
    content_ += u'"';
    content_ += QString(value).replace(QStringLiteral("\""), QStringLiteral("\"\""));
    content_ += u'"';
    return *this;
}

CsvWriter& CsvWriter::endRecord()
{
    content_ += QStringLiteral("\r\n");
    fieldInRecord_ = false;
    return *this;
}

CsvEncoding CsvWriter::encoding() const
{
    return encodeWindows1252(content_) ? CsvEncoding::Windows1252 : CsvEncoding::Utf8;
}

QByteArray CsvWriter::bytes() const
{
    // Each call encodes the whole content again, and encoding() does the same.
    if (std::optional<QByteArray> ansi = encodeWindows1252(content_))
        return *ansi;
    return QByteArray("\xEF\xBB\xBF") + content_.toUtf8();
}

}  // namespace platform::csv
