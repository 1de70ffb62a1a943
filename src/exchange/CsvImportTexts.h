#pragma once

#include <QString>

namespace platform::csv {
class CsvError;
}

namespace exchange {

// The messages of every CSV import.
inline const QString kCsvNichtImportiertText =
    QStringLiteral("Die Datei „%1“ wurde nicht importiert, es wurde nichts geschrieben:");
inline const QString kCsvZeileSpalteText = QStringLiteral("Zeile %1, Spalte %2 („%3“): ");
inline const QString kCsvZeileText = QStringLiteral("Zeile %1: ");
inline const QString kCsvWeitereText = QStringLiteral("… und %1 weitere");
inline const QString kCsvLeerText = QStringLiteral("Die Datei „%1“ ist leer.");
inline const QString kCsvZuGrossText = QStringLiteral("Die Datei „%1“ ist zu gross (höchstens 64 MB).");
inline const QString kCsvNichtLesbarText = QStringLiteral("Die Datei „%1“ kann nicht geöffnet werden: %2");
inline const QString kCsvKodierungText = QStringLiteral("Ungültige Zeichenkodierung (erwartet Windows-1252 oder UTF-8).");
inline const QString kCsvAnfuehrungText = QStringLiteral("Anführungszeichen nicht geschlossen.");
inline const QString kCsvZuVieleWerteText = QStringLiteral("Die Zeile hat %1 Werte, die Kopfzeile nur %2 Namen.");
// A line that ends before the header's last name: "Die Zeile hat nur 3 Werte, die Kopfzeile 8 Namen."
QString tooFewValuesText(int values, int names);
inline const QString kCsvKeineZahlText = QStringLiteral("„%1“ ist keine gültige Zahl.");
// After a refusal: the value of the file and the one it would replace.
inline const QString kCsvStattText = QStringLiteral(" („%1“ statt „%2“)");
inline const QString kCsvKeinKursText =
    QStringLiteral("„%1“ ist kein gültiger Kurs (erlaubt sind Zahlen von 0.00000001 bis 100000000).");
// A foreign amount, its rate and the base currency.
inline const QString kCsvUmrechnungZuGrossText =
    QStringLiteral("„%1“ ergibt zum Kurs %2 einen Betrag in %3, der zu gross für die Buchhaltung ist.");
inline const QString kCsvUmrechnungNullText = QStringLiteral("„%1“ ergibt zum Kurs %2 weniger als 0.01 %3.");
inline const QString kCsvKeinBetragText = QStringLiteral("„%1“ ist kein gültiger Betrag.");
inline const QString kCsvRappenText = QStringLiteral("„%1“ hat mehr als zwei Nachkommastellen.");
inline const QString kCsvKeinDatumText = QStringLiteral("„%1“ ist kein gültiges Datum.");
inline const QString kCsvZuLangText = QStringLiteral("„%1“ ist länger als %2 Zeichen.");
inline const QString kCsvKopfzeileZuLangText = QStringLiteral("Die Kopfzeile hat mehr als %1 Namen.");
inline const QString kCsvSpalteZuordnenText = QStringLiteral("Bitte ordnen Sie dem Feld „%1“ eine Spalte zu!");
inline const QString kCsvBereitsImportiertText =
    QStringLiteral("Diese Datei wurde bereits importiert. Wollen Sie sie nochmals importieren?");
// An empty required value, with the field as the kind names it ("Konto Nr").
inline const QString kCsvWerteNichtGesetztText = QStringLiteral("Sie haben nicht alle Werte bei %1 gesetzt!");
inline QString requiredValueText(const QString& field)
{
    return kCsvWerteNichtGesetztText.arg(field);
}
inline const QString kCsvAbgebrochenText = QStringLiteral("Der Import wurde abgebrochen, es wurde nichts importiert.");

// A value as a message quotes it: long values cut to their first 60 characters.
QString quotedValue(const QString& value);

// The message of a whole-file refusal (unreadable, empty, too large); empty for the faults that
// have a place in the file (encoding, quote), which `csvFaultText` words.
QString csvFileRefusal(const platform::csv::CsvError& error, const QString& fileName);
QString csvFaultText(const platform::csv::CsvError& error);

}  // namespace exchange
