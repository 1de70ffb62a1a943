#pragma once

#include "platform/csv/CsvReader.h"

#include <QByteArray>
#include <QString>

namespace platform::csv {

// Writes a CSV file as the reader reads it: fields separated by ";", lines ended by CR LF, in
// Windows-1252 without a byte-order mark. Only a field holding ";", '"', CR or LF is quoted, so
// ordinary files keep the plain form. A text that Windows-1252 cannot hold makes the whole file
// UTF-8 with a byte-order mark.
//
//     CsvWriter writer;
//     writer.value("Beleg").value("Text").endRecord();
//     writer.value("R-1").text("Miete; März").endRecord();   // "R-1;\"Miete; März\"\r\n"
//     QByteArray bytes = writer.bytes();
class CsvWriter {
public:
    // A text field, guarded against being taken for a formula (see `guardedText`).
    CsvWriter& text(const QString& text);
    // A field as it stands: a header name, a number, an amount, a date.
    CsvWriter& value(const QString& value);
    CsvWriter& endRecord();

    CsvEncoding encoding() const;
    QByteArray bytes() const;

private:
    QString content_;
    bool fieldInRecord_ = false;
};

}  // namespace platform::csv
