#pragma once

#include "exchange/AccountImportLines.h"
#include "exchange/CsvImportForm.h"

#include "accounts/AccountLookups.h"
#include "books/AccountKind.h"

#include <vector>

namespace journal {
class TKostenBuchungsErfassung;
}

namespace exchange {

// "Debitoren …" / "Kreditoren importieren aus CSV-File (Konsolidierung)".
class TCSVPartnerImport final : public CsvImportForm {
public:
    TCSVPartnerImport(books::Context& context, books::AccountKind side);
};

// "Offene Posten Debitoren …" / "Offene Posten Kreditoren importieren aus CSV-File".
class TCSVOPImport final : public CsvImportForm {
public:
    TCSVOPImport(books::Context& context, books::AccountKind side);
};

// "Kostenstellen importieren aus CSV-File".
class TCSVKostenstellenImport final : public CsvImportForm {
public:
    explicit TCSVKostenstellenImport(books::Context& context);
};

// "Kostenbuchungen importieren aus CSV-File": each line through the cost booking dialog.
class TCSVKostenBuchungenImport final : public CsvImportForm {
public:
    TCSVKostenBuchungenImport(books::Context& context, journal::TKostenBuchungsErfassung& capture);
};

// The two account windows: besides the mapping, the account categories for the codes the file
// must hold, and "Schliessen", which closes the chooser with the window.
class TCSVKontoImportForm : public CsvImportForm {
public:
    static inline const QString cxButton1Hint = QStringLiteral("Import ersetzt Kontenrahmen");
    static inline const QString KategorieCaption = QStringLiteral("Konto-Kategorie Information");
    static inline const QString KontoklasseHint = QStringLiteral("1 Aktiven 2 Passiven 3 Aufwand 4 Ertrag 5 Eröffnungskonten");
    static inline const QString cxButton2Caption = QStringLiteral("Schliessen");

    TCSVKontoImportForm(books::Context& context, AccountImportMode mode);

    // `cxGrid1`: the categories (`Kategorie`, `Kat_Code`, grouped by `Spalten_Name`).
    std::vector<accounts::KategorieEntry> cxGrid1;
    bool cxGrid1Visible = false;
    // Set by "Schliessen": the chooser closes after this window.
    bool ClosesChooser = false;

    void FormShow() override;
    bool closesChooser() const override { return ClosesChooser; }
    // "Schliessen".
    void cxButton2Click() { ClosesChooser = true; }

private:
    AccountImportMode mode_;
};

// "Import Konten via Integration".
class TCSVKontoImportA final : public TCSVKontoImportForm {
public:
    explicit TCSVKontoImportA(books::Context& context) : TCSVKontoImportForm(context, AccountImportMode::Integration) {}
};

// "Konten neu importieren  aus CSV-File".
class TCSVKontoImport final : public TCSVKontoImportForm {
public:
    explicit TCSVKontoImport(books::Context& context) : TCSVKontoImportForm(context, AccountImportMode::Recreation) {}
};

}  // namespace exchange
