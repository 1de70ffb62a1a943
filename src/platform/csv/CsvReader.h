#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <limits>

namespace platform::csv {

enum class CsvEncoding { Windows1252, Utf8 };

// One line of a CSV file: its fields, separated by ";". A field that begins with '"' is quoted:
// it may hold ";", line breaks and '""' for one quote.
struct CsvRecord {
    int line = 0;          // the line of the file where the record starts (1 for the header)
    QStringList fields;    // at most the limit that `next` was given
    int fieldCount = 0;    // every field of the record, also those beyond the limit
    int valueCount = 0;    // the position of its last non-empty field; 0 for an empty line

    bool isBlank() const { return valueCount == 0; }
};

// Reads a CSV file record by record. The whole file is decoded first: a UTF-8 byte-order mark,
// or valid UTF-8 holding a multi-byte sequence, reads as UTF-8; anything else as Windows-1252.
// CR LF, LF or CR end a line. Refusals are `CsvError`s with the line and field where they are.
//
//     CsvReader reader = CsvReader::fromFile(path);   // throws CsvError
//     CsvRecord header;
//     reader.next(header, 11);
//     for (CsvRecord record; reader.next(record, header.fieldCount);) ...
class CsvReader {
public:
    static constexpr std::int64_t kMaxFileSize = 64LL * 1024 * 1024;

    // Refuses a file larger than `kMaxFileSize` without reading it.
    static CsvReader fromFile(const QString& path);
    explicit CsvReader(QByteArrayView bytes);

    CsvEncoding encoding() const { return encoding_; }

    // The next record, keeping at most `fieldLimit` fields; false at the end of the file. Throws
    // `CsvError` for an unclosed quote and for a character the file's encoding does not allow.
    bool next(CsvRecord& record, int fieldLimit = std::numeric_limits<int>::max());

    // How far the reading has come, in characters of `size()`.
    qsizetype position() const { return pos_; }
    qsizetype size() const { return text_.size(); }

private:
    void decode(QByteArrayView bytes);
    qsizetype fieldEnd(qsizetype from) const;
    int lineBreaks(qsizetype from, qsizetype to) const;

    QString text_;
    CsvEncoding encoding_ = CsvEncoding::Windows1252;
    qsizetype bad_ = -1;    // index of the first character the encoding does not allow
    qsizetype pos_ = 0;
    int line_ = 1;
};

}  // namespace platform::csv
