#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace exchange {

// What the value of a field is read as (see platform/csv/CsvValues.h). An amount of money is
// whole cents ("12.50", never "12.505"); a rate in percent keeps up to four decimals.
enum class CsvValueType { Text, Integer, Amount, Rate, Date };

// One field of an import kind: one mapping combo with its label.
struct CsvImportField {
    QString label;
    CsvValueType type = CsvValueType::Text;
    int maxLength = 0;             // a text's most characters (its column's length); 0: no limit
    bool mustBeMapped = false;     // a column must be chosen for it before anything is read
    QString requiredMessage;       // not empty: an empty value refuses the line with this text
    // Header names besides the label that propose this field's column when a header is read: the
    // name the program's own export writes, the column the field fills. Compared without case,
    // blanks, "_" and "-" ("MWSTCODE" proposes "MwSt-Code").
    QStringList otherNames;
};

// What a line without any value does: skipped, or the end of the data.
enum class CsvEmptyLines { Skip, EndOfFile };
// What a header read adds to the combos' lists: its names behind those there, or its names alone.
enum class CsvHeaderNames { AddToLists, ReplaceLists };

// One kind of CSV import as data: its window, its fields and its rules. The pipeline of
// `CsvImportForm` reads, maps and converts every kind alike; the kind's `CsvLineHandler` checks
// and writes its lines.
struct CsvImportKind {
    QString caption;               // the window's caption
    QString openTitle;             // the file dialog's title
    int capacity = 10;             // the most header names a file may have
    std::vector<CsvImportField> fields;
    CsvEmptyLines emptyLines = CsvEmptyLines::Skip;
    CsvHeaderNames headerNames = CsvHeaderNames::AddToLists;
    QString successMessage;
    bool showsProgress = false;    // the window "Import läuft!" with "Abbrechen"
    // Not empty: every combo must name a column before anything is read, else this message.
    QString allMappedMessage;
};

}  // namespace exchange
