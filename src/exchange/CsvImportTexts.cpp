/*
 * Words the CSV messages that need more than a fixed text: quoted values, lines with too few
 * values, and CsvError faults.
 */
#include "exchange/CsvImportTexts.h"

#include "platform/csv/CsvError.h"

namespace exchange {

using platform::csv::CsvFault;

QString quotedValue(const QString& value)
{
    constexpr int kShown = 60;
    // For example, a 75-character value shows as its first 60 characters followed by "…".
    return value.size() <= kShown ? value : value.left(kShown) + QStringLiteral("…");
}

QString tooFewValuesText(int values, int names)
{
    // One value reads "nur 1 Wert", three read "nur 3 Werte".
    const QString said = values == 1 ? QStringLiteral("nur 1 Wert") : QStringLiteral("nur %1 Werte").arg(values);
    return QStringLiteral("Die Zeile hat %1, die Kopfzeile %2 Namen.").arg(said).arg(names);
}

QString csvFileRefusal(const platform::csv::CsvError& error, const QString& fileName)
{
    switch (error.fault()) {
    case CsvFault::CannotOpen:
        return kCsvNichtLesbarText.arg(fileName, error.detail());
    case CsvFault::Empty:
        return kCsvLeerText.arg(fileName);
    case CsvFault::TooLarge:
        return kCsvZuGrossText.arg(fileName);
    case CsvFault::BadEncoding:
    // These give an empty refusal, so the caller lists them at their place, worded by
    // csvFaultText.
    case CsvFault::UnclosedQuote:
        break;
    }
    return {};
}

QString csvFaultText(const platform::csv::CsvError& error)
{
    // Any fault other than UnclosedQuote is worded as an encoding fault.
    return error.fault() == CsvFault::UnclosedQuote ? kCsvAnfuehrungText : kCsvKodierungText;
}

}  // namespace exchange
