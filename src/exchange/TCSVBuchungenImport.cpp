/*
 * Describes the CSV booking import as one static CsvImportKind and hands it, with a
 * BookingImportLines poster, to CsvImportForm. The kind holds the captions, eleven fields with
 * their value types and further attributes, the rule for empty lines and the handling of header
 * names. FormShow and FormClose set and clear the shared In_BuchungsDatum flag around the window's
 * lifetime.
 */
#include "exchange/TCSVBuchungenImport.h"

#include "exchange/BookingImportLines.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"

namespace exchange {

const CsvImportKind& TCSVBuchungenImport::Kind()
{
    // The lambda builds the kind once, on the first call, and every form shares this one object.
    static const CsvImportKind kind = [] {
        CsvImportKind kind{
            QStringLiteral("Buchungen importieren aus CSV-File (Konsolidierung)"),
            QStringLiteral("Öffnen Buchungen"),
            11,
            {
                {QStringLiteral("Belegdatum"), CsvValueType::Date},
                {QStringLiteral("Buchungsdatum"), CsvValueType::Date},
                {QStringLiteral("Beleg"), CsvValueType::Text, 100},
                {QStringLiteral("Text"), CsvValueType::Text, 255},
                {QStringLiteral("Sollkonto"), CsvValueType::Integer, 0, true},
                {QStringLiteral("Habenkonto"), CsvValueType::Integer, 0, true},
                {QStringLiteral("Betrag"), CsvValueType::Amount, 0, true},
                {QStringLiteral("MwSt-Code"), CsvValueType::Text, 20},
                {QStringLiteral("Buchungsbeleg"), CsvValueType::Text, 100},
                {QStringLiteral("Basisbetrag"), CsvValueType::Amount},
                {QStringLiteral("Kurs"), CsvValueType::Text, 30},
            },
            CsvEmptyLines::Skip,
            CsvHeaderNames::AddToLists,
                        QStringLiteral("Buchungen erfolgreich importiert!"),
            true,
        };
        // The names of the export's "Buchungen.csv" equal the labels; these are the columns.
        kind.fields[Text].otherNames = {QStringLiteral("Text1")};
        // A field may also be matched under its export column name; for example, a header
        // "SollKonto_Nr" fills Sollkonto.
        kind.fields[Sollkonto].otherNames = {QStringLiteral("SollKonto_Nr")};
        kind.fields[Habenkonto].otherNames = {QStringLiteral("HabenKonto_Nr")};
        kind.fields[Beleg].otherNames = {QStringLiteral("Beleg_Nr")};
        return kind;
    }();
    return kind;
}

TCSVBuchungenImport::TCSVBuchungenImport(books::Context& context)
    : CsvImportForm(context, Kind(), std::make_unique<BookingImportLines>(context))
{
}

void TCSVBuchungenImport::FormShow()
{
    CsvImportForm::FormShow();
    // The flag is set after the base FormShow has run and FormClose resets it, so it is true only
    // while this window is shown.
    context().State().In_BuchungsDatum = true;
}

void TCSVBuchungenImport::FormClose()
{
    context().State().In_BuchungsDatum = false;
}

}  // namespace exchange
