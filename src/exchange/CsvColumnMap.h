#pragma once

#include "exchange/CsvImportKind.h"
#include "exchange/CsvLine.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace platform::csv {
struct CsvRecord;
}

namespace exchange {

// Which header position feeds which field: for each position, the first mapping combo (in field
// order) whose text equals the header name exactly gives the position its field. A combo left
// empty equals an empty header name; a name twice in the header feeds its field twice (the later
// column wins); two combos naming one header name leave the second field without a column.
//
//     CsvColumnMap map({"Datum", "Betrag"}, {"", "Datum", "Betrag"});
//     map.fieldOf(0) == 1, map.fieldOf(1) == 2, map.isMapped(0) == false
class CsvColumnMap {
public:
    CsvColumnMap(const QStringList& headerNames, const std::vector<QString>& comboTexts);

    // The field that header position `position` (0-based) feeds, or -1.
    int fieldOf(int position) const;
    int positions() const { return static_cast<int>(fields_.size()); }
    bool isMapped(int field) const;
    // The first field that must be mapped and is not (its combo is empty or feeds nothing), or -1.
    int firstUnmapped(const CsvImportKind& kind, const std::vector<QString>& comboTexts) const;

private:
    std::vector<int> fields_;
    std::vector<bool> mapped_;
};

// The header name each field's combo proposes, in field order (empty: none): the first name of
// the header that equals the field's label or one of its other names, compared without case,
// blanks, "_" and "-"; a name already proposed for an earlier field is not proposed again.
//
//     proposedColumns(bookingKind, {"BELEGDATUM", "BETRAG", "MWSTCODE"})
//       -> {"BELEGDATUM", "", …, "BETRAG", "MWSTCODE"}
std::vector<QString> proposedColumns(const CsvImportKind& kind, const QStringList& headerNames);

// Converts the values of one record into the cells of its kind's fields; every value that does
// not convert, an empty required value and a text that is too long add a problem.
CsvLine convertRecord(const platform::csv::CsvRecord& record, const CsvColumnMap& map, const CsvImportKind& kind,
                      CsvProblems& problems);

}  // namespace exchange
