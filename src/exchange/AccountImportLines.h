#pragma once

#include "exchange/CsvImportKind.h"
#include "exchange/CsvLineHandler.h"

#include "platform/db/Statement.h"

#include <QString>

#include <set>
#include <vector>

namespace books {
class Context;
}

namespace exchange {

// How the accounts of a file reach the chart: added to it, or replacing its accounts.
enum class AccountImportMode { Integration, Recreation };

// The fields of the account imports; the re-creation has all eight, the integration the first four.
enum AccountField { KontoNr, KontoName, KontoKategorie, KontoKlasse, SupergruppeNr, SupergruppeName, GruppeNr, GruppeName };

inline const QString kAlleFelderZuordnenText = QStringLiteral("Bitte alle Felder zuerst zuordnen!");
inline const QString kKontoExistiertText = QStringLiteral("Konto Nr: %1 existiert bereits in Kontenrahmen!");
inline const QString kKontoklasseNichtErlaubtText = QStringLiteral("Kontoklasse %1 ist nicht erlaubt!");
inline const QString kKategorieFehltText = QStringLiteral("Kategorie %1 ist nicht vorhanden!");
inline const QString kGruppenzeileText = QStringLiteral("Konto Nr 0 (Gruppenzeile) wird übersprungen.");
inline const QString kPersonenkontoText = QStringLiteral("Konto %1 ist ein Personenkonto und wird übersprungen.");
inline const QString kEuerCodesText = QStringLiteral("Ändern Sie im Kontenrahmen ggf. die EueR_Codes!");
inline const QString kNeuimportGesperrtText =
    QStringLiteral("Der Kontenrahmen kann nicht neu importiert werden, weil bereits Buchungen bestehen!");

// "Import Konten via Integration" and "Konten neu importieren  aus CSV-File".
const CsvImportKind& accountImportKind(AccountImportMode mode);

// The lines of an account file. Classes 1 to 5 are written (5 the opening accounts, "Neutral");
// group rows (number 0) and personal accounts (class 6), as the export writes them, are skipped
// and listed, as is a number that the chart or an earlier line holds. The integration marks its
// accounts by the chart type: super-group 1 "Neu" (classes 1 and 2) and group 1 "Importierte
// Konten" in the tree charts, the placeholder code 9999 in the flat ones. The re-creation first
// deletes the accounts of classes 1 to 4 (never while bookings exist) and adds 9000 when missing.
class AccountImportLines final : public CsvLineHandler {
public:
    AccountImportLines(books::Context& context, AccountImportMode mode);

    bool prepare() override;
    void check(const CsvLine& line, CsvProblems& problems) override;
    int lineCount() const override { return static_cast<int>(lines_.size()); }
    void writeStart() override;
    std::optional<QString> write(int index) override;
    void writeEnd() override;
    void finish() override;
    QStringList closingMessages() const override;
    void end() override { lines_.clear(); }

private:
    struct Line {
        int nr = 0;
        QString name;
        int kategorie = 0;
        int klasse = 0;
        int supergruppeNr = 0;
        QString supergruppeName;
        int gruppeNr = 0;
        QString gruppeName;
        QString skipped;   // not empty: the line is listed with this text instead of written
    };
    bool isFlatChart() const;
    void setMarks(Line& line) const;
    void insert(const Line& line);

    books::Context& context_;
    AccountImportMode mode_;
    std::set<int> taken_;
    std::set<int> categories_;
    std::vector<Line> lines_;
    platform::db::Statement insert_;
};

}  // namespace exchange
