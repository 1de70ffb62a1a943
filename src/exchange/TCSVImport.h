#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace books {
class Context;
}

namespace exchange {

class CsvImportForm;

// "Import Konten": how the accounts are imported into a chart built by CSV imports.
class TSelKontoImport {
public:
    static inline const QString Caption = QStringLiteral("Import Konten");
    static inline const QString GroupCaption = QStringLiteral("Import-Methode");
    static inline const QStringList Items{QStringLiteral("Import via Integration (empfohlen)"),
                                          QStringLiteral("Import mit Neuerstellung")};

    int cxRadioGroup1 = 0;
    // The method chosen with "OK" last (0 integration, 1 re-creation); other ways of closing keep it.
    std::uint8_t Sel = 0;

    // "OK"; the window closes.
    void cxButton1Click() { Sel = static_cast<std::uint8_t>(cxRadioGroup1); }
};

// The chooser "CSV-Daten importieren (Zuerst Konten importieren)": "OK" opens the import window
// of the chosen kind and the chooser stays open. The kinds register their windows; one that has
// none yet is not offered.
class TCSVImport {
public:
    static inline const QString Caption = QStringLiteral("CSV-Daten importieren (Zuerst Konten importieren)");
    static inline const QString GroupCaption = QStringLiteral("Import");
    enum Item { Buchungen, Debitoren, Kreditoren, Sachkonten, OPDebitoren, OPKreditoren, Kostenstellen, Kostenbuchungen };
    static const QStringList& Items();
    // Why "Sachkonten" is not offered for a standard chart.
    static inline const QString KeinKontenImportText = QStringLiteral(
        "Der Kontenplan dieser Buchhaltung ist ein Standard-Kontenplan und nimmt keine Sachkonten aus "
        "CSV-Files an. Sachkonten werden nur in Buchhaltungen mit importiertem Kontenplan eingelesen.");

    TCSVImport(books::Context& context, TSelKontoImport& method);

    int cxRadioGroup1 = Buchungen;
    // Set when a window closed the chooser with itself ("Schliessen" of the account windows).
    bool Closed = false;

    void FormShow() { Closed = false; }
    // "OK".
    void cxButton1Click();

    void registerForm(Item item, CsvImportForm& form);
    // "Sachkonten": by integration and by re-creation.
    void registerAccountForms(CsvImportForm& integration, CsvImportForm& recreation);
    // Whether the item's window exists and, for "Sachkonten", the chart takes accounts.
    bool isAvailable(int item) const;
    // Whether the bookkeeping's chart type takes an account import.
    bool takesAccountImport() const;

private:
    // The window "Sachkonten" opens for the chart type, asking for the method where there is a choice.
    CsvImportForm* accountForm();

    books::Context& context_;
    TSelKontoImport& method_;
    std::array<CsvImportForm*, 8> forms_{};
    CsvImportForm* accountsRecreation_ = nullptr;
};

}  // namespace exchange
