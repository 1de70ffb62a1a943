/*
 * Maps the header positions of a CSV file to an import kind's fields, proposes a header name for
 * each field's combo, and converts one record into typed cells. A CsvColumnMap is built from the
 * header and the combo texts. convertRecord then walks its positions, fills each field's cell from
 * its column, and converts non-empty values by field type. A value that fails to convert, or an
 * empty required field, is added to the problems. proposedColumns works apart from the map.
 */
#include "exchange/CsvColumnMap.h"

#include "exchange/CsvImportTexts.h"
#include "platform/csv/CsvReader.h"
#include "platform/csv/CsvValues.h"

namespace exchange {

namespace csv = platform::csv;

// Every position starts at -1, so a header name that no combo names feeds no field; mapped_ holds
// one flag per combo.
CsvColumnMap::CsvColumnMap(const QStringList& headerNames, const std::vector<QString>& comboTexts)
    : fields_(static_cast<std::size_t>(headerNames.size()), -1)
    , mapped_(comboTexts.size(), false)
{
    for (qsizetype k = 0; k < headerNames.size(); ++k) {
        for (std::size_t f = 0; f < comboTexts.size(); ++f) {
            // The break keeps the first combo in field order: with combos {"Datum", "Datum"} and
            // header {"Datum"}, fieldOf(0) is 0 and field 1 stays unmapped.
            if (comboTexts[f] == headerNames[k]) {
                fields_[static_cast<std::size_t>(k)] = static_cast<int>(f);
                mapped_[f] = true;
                break;
            }
        }
    }
}

int CsvColumnMap::fieldOf(int position) const
{
    // A position outside the header answers -1, the same as an unmapped one.
    return position >= 0 && position < static_cast<int>(fields_.size()) ? fields_[static_cast<std::size_t>(position)] : -1;
}

bool CsvColumnMap::isMapped(int field) const
{
    return field >= 0 && field < static_cast<int>(mapped_.size()) && mapped_[static_cast<std::size_t>(field)];
}

int CsvColumnMap::firstUnmapped(const CsvImportKind& kind, const std::vector<QString>& comboTexts) const
{
    for (std::size_t f = 0; f < kind.fields.size(); ++f) {
        // An empty combo counts as unchosen even where an empty header name matched it, so a
        // required field can't be satisfied by a blank header.
        const bool chosen = f < comboTexts.size() && !comboTexts[f].isEmpty();
        if (kind.fields[f].mustBeMapped && !(chosen && isMapped(static_cast<int>(f))))
            return static_cast<int>(f);
    }
    return -1;
}

namespace {

// A header name as proposals compare it: "MwSt-Code", "MWST_CODE" and "mwstcode" are alike.
QString comparable(const QString& name)
{
    QString plain;
    // Only letters and digits survive, lowercased: "MWST_CODE" becomes "mwstcode".
    for (const QChar c : name) {
        if (c.isLetterOrNumber())
            plain += c.toLower();
    }
    return plain;
}

}  // namespace

std::vector<QString> proposedColumns(const CsvImportKind& kind, const QStringList& headerNames)
{
    std::vector<QString> proposed(kind.fields.size());
    QStringList taken;
    for (std::size_t f = 0; f < kind.fields.size(); ++f) {
        QStringList names{comparable(kind.fields[f].label)};
        for (const QString& other : kind.fields[f].otherNames)
            names << comparable(other);
        for (const QString& header : headerNames) {
            // Empty header names are never proposed, and taken compares exact header text, so each
            // header is proposed for at most one field.
            if (!header.isEmpty() && !taken.contains(header) && names.contains(comparable(header))) {
                proposed[f] = header;
                taken << header;
                break;
            }
        }
    }
    return proposed;
}

namespace {

// Converts a non-empty value; the problem's text when it does not convert.
QString convert(const CsvImportField& field, CsvCell& cell)
{
    const QString& text = cell.text;
    // Each case sets cell.value only on success; an empty return means no problem.
    switch (field.type) {
    case CsvValueType::Text:
        if (field.maxLength > 0 && text.size() > field.maxLength)
            return kCsvZuLangText.arg(quotedValue(text)).arg(field.maxLength);
        cell.value = text;
        return {};
    case CsvValueType::Integer:
        if (const auto integer = csv::toInteger(text)) {
            cell.value = *integer;
            return {};
        }
        return kCsvKeineZahlText.arg(quotedValue(text));
    case CsvValueType::Amount:
    case CsvValueType::Rate:
        if (const auto amount = csv::toAmount(text)) {
            // Posted rounded, a sub-cent amount would change the books without a word.
            if (field.type == CsvValueType::Amount && csv::hasSubCentDigits(text))
                return kCsvRappenText.arg(quotedValue(text));
            cell.value = *amount;
            return {};
        }
        return kCsvKeinBetragText.arg(quotedValue(text));
    case CsvValueType::Date:
        if (const auto date = csv::toDate(text)) {
            cell.value = *date;
            return {};
        }
        return kCsvKeinDatumText.arg(quotedValue(text));
    }
    return {};
}

bool isEmptyValue(const CsvImportField& field, const QString& text)
{
    // A non-text value made only of blanks counts as empty, while a text of blanks is kept as a
    // value.
    return field.type == CsvValueType::Text ? text.isEmpty() : text.trimmed().isEmpty();
}

}  // namespace

CsvLine convertRecord(const csv::CsvRecord& record, const CsvColumnMap& map, const CsvImportKind& kind,
                      CsvProblems& problems)
{
    // One default cell per field; a field with no column keeps it.
    CsvLine line{record.line, std::vector<CsvCell>(kind.fields.size())};
    for (int k = 0; k < map.positions(); ++k) {
        const int f = map.fieldOf(k);
        if (f < 0)
            continue;
        const CsvImportField& field = kind.fields[static_cast<std::size_t>(f)];
        CsvCell& cell = line.cells[static_cast<std::size_t>(f)];
        // Columns in cells and problems are 1-based: position 0 is column 1.
        cell = CsvCell{true, k + 1, {}, {}};
        // A missing value is an empty one.
        const QString raw = k < record.fields.size() ? record.fields[k] : QString();
        cell.text = field.type == CsvValueType::Text ? csv::unguardedText(raw) : raw;
        // Empty values skip conversion and are left to the required check below.
        if (isEmptyValue(field, cell.text))
            continue;
        if (const QString problem = convert(field, cell); !problem.isEmpty())
            problems.add(record.line, k + 1, problem);
    }
    for (std::size_t f = 0; f < kind.fields.size(); ++f) {
        const CsvImportField& field = kind.fields[f];
        // A value that did not convert is named once, as what it is.
        const CsvCell& cell = line.cells[f];
        // This runs for every field, mapped or not, after all of the record's conversion problems.
        if (!field.requiredMessage.isEmpty() && cell.isEmpty() && isEmptyValue(field, cell.text))
            problems.add(record.line, cell.column, field.requiredMessage);
    }
    return line;
}

}  // namespace exchange
