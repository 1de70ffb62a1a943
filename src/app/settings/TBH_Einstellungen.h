#pragma once

#include "books/datamodule/BuchhaltungRow.h"
#include "app/settings/AutoAccountsPage.h"
#include "app/settings/BankDataPage.h"
#include "app/settings/EsrPage.h"
#include "app/settings/LetterTextsPage.h"
#include "app/settings/VatMethodChange.h"
#include "platform/core/Money.h"
#include "platform/ui/AmountEdit.h"

#include <QString>

#include <array>
#include <optional>

namespace app {

class Session;

// The dialog "Einstellungen Buchhaltung": the settings of the open bookkeeping. The inputs of the
// settings row are stored at "OK"; the bank, ESR and text pages store with their own "Speichern".
// The accounts, fees, interest, dunning days, numbering and display switches reach the
// bookkeeping state at once (the main window takes the font sizes from `Big` and `BigDlg`), the
// company data at the next opening; period, currencies and lock date are only shown. A changed VAT
// method takes effect at once: the accounts move to the figures of its return (`VatMethodChange`),
// in a year with bookings only after the bookkeeper confirmed it.
// It lives for the whole program run.
class TBH_Einstellungen {
public:
    static inline const QString Caption = QStringLiteral("Einstellungen Buchhaltung");
    static inline const QStringList Pages = {
        QStringLiteral("Mandant"), QStringLiteral("Buchhaltung"), QStringLiteral("Bankdaten "), QStringLiteral("ESR"),
        QStringLiteral("Brief-/Mailtexte"), QStringLiteral("Mahnkosten"),
        QStringLiteral("Kontos Automatische Buchungen"), QStringLiteral("Bilanz"), QStringLiteral("Sonstige")};
    static inline const QStringList BilanzEbenen = {QStringLiteral("3 Ebenen (mit Ober-, Untergruppen und Konten)"),
                                                    QStringLiteral("1 Ebene (Aktiven und Passiven mit Konten)")};

    explicit TBH_Einstellungen(Session& session);

    int ActivePage = 0;

    // "Mandant".
    QString eFirma;
    QString eBezeichnung;
    QString eStrasse;
    QString ePLZ;
    QString eOrt;
    QString eSteuernummer;  // "MwSt-Nr"
    QString eRef_Nr;

    // "Buchhaltung": shown only.
    QString eKontenPlan;
    QString eVon;
    QString eBis;
    QString eBasisWaehrung;
    QString eZweitWaehrung;
    QString eSperre;
    QString eMwSt;          // "Ja", or "Saldo/Pauschal" without VAT codes
    QString eKurs;          // "Ja" / "Nein"
    int rgVersteuerung = 1; // 1 "Soll-Versteuerung", 0 "Ist-Versteuerung"
    // "Versteuerungs-Methode", an index of `Methoden` as `UStFrei` stores it.
    static inline const QStringList Methoden = {QStringLiteral("Effektiv"), QStringLiteral("Saldo/Pauschal")};
    int rgMethode = 0;

    BankDataPage Bankdaten;
    EsrPage Esr;
    LetterTextsPage Texte;

    // "Mahnkosten".
    static inline const QString MahnTage2Caption = QStringLiteral("Ab 2. Mahnung nach");
    static inline const QString VerzugszinsCaption = QStringLiteral("Verzugszinssatz");
    std::array<platform::AmountEdit, 6> ceMahnkosten;  // "Mahnkosten Stufe 1" .. "Stufe 6"
    QString eMahnTage2;                           // `MahnTage2Caption` … "Tagen"
    QString eVerzugszins;

    AutoAccountsPage Konten;

    // "Bilanz": index of `BilanzEbenen`.
    int rgBilanzEbenen = 0;

    // "Sonstige".
    bool cAutoBelegNr = false;  // "Automatische Belegnummer-Erhöhung"
    bool cEnter = false;        // "Enter-Taste für Sprung nächstes Feld"
    bool cLetters = false;      // "Grössere Schrift für Tabellen"
    bool cDlgLetters = false;   // "Grössere Schrift für Dialoge"

    // Fills every page from the bookkeeping state and its settings row.
    void FormShow();
    // "OK": stores the changed settings and applies them. True when the dialog closes.
    bool bSaveAllClick();
    // "Abbrechen": drops the unsaved inputs of the settings row.
    void bAbbrechenClick() {}
    // Every closing of the dialog: a chosen ESR code is stored.
    void FormClose();

private:
    // The inputs bound to the settings row, for telling whether the user changed any.
    struct BoundInputs {
        QStringList texts;
        std::array<platform::Money, 6> fees;
        bool operator==(const BoundInputs&) const = default;
    };
    BoundInputs boundInputs() const;
    std::array<platform::Money, 6> fees() const;
    void showRow(const books::BuchhaltungRow& row);
    bool fillLists();
    bool editedRow(books::BuchhaltungRow& row, bool boundChanged) const;
    void applyToState(const books::BuchhaltungRow& row, bool boundChanged);
    void applyVatMethod(bool ustFrei);
    bool methodChangeConfirmed(const VatMethodChange& change, bool toSaldo);
    void reportDbError(const QString& message);

    Session& session_;
    std::optional<books::BuchhaltungRow> shownRow_;
    BoundInputs shownInputs_;
};

}  // namespace app
