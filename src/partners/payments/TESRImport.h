#pragma once

#include "partners/payments/EsrStaging.h"

#include "platform/core/Money.h"
#include "platform/ui/Progress.h"
#include "posting/Poster.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace books {
class Context;
}

namespace partners::payments {

class TESRImport;

// "ESR-Import Resultate": the totals of the file imported, the number of credits not staged and
// which they are. "OK" closes it and the import dialog.
class TESRResult {
public:
    static inline const QString Caption = QStringLiteral("ESR-Import Resultate");

    explicit TESRResult(TESRImport& import) : import_(import) {}

    QString eATransaktionen;
    QString eTransKurs;
    QString eGesamtBetrag;       // ",0.00;-,0.00"
    QString eErstellungsDatum;
    QString eTaxes;
    QString eEDebitor;
    QStringList Unstaged;        // "Zeile 7: Referenz … Betrag 120.00"

    void FormShow();
    void bOKClick();

private:
    TESRImport& import_;
};

// "Importieren der ESR-Zahlungen": reads an ESR inpayment file with the fields of a profile and
// stages its credits as pending bookings of the batch.
class TESRImport {
public:
    static inline const QString Caption = QStringLiteral("Importieren der ESR-Zahlungen");
    static inline const QString kRecordType4 = QStringLiteral("Gutschriftsrecord Typ 4");
    static inline const QString kRecordType3 = QStringLiteral("Gutschriftsrecord Typ 3");
    static inline const QStringList RecordTypeItems = {kRecordType4, kRecordType3};
    static inline const QStringList RecordsItems = {QStringLiteral("Fixe Länge der Records (meistens von Post)"),
                                                    QStringLiteral("Begrenzungszeichen (meistens von Banken)")};
    static inline const QString kChooseFileText = QStringLiteral("Bitte wählen Sie ein ESR-File aus!");

    explicit TESRImport(books::Context& context);

    // Controls.
    QString cxButtonEdit1;          // "ESR-File"
    QStringList cbCodeItems;
    QString cbCode;                 // "Code"
    QString eRecordType;            // "Record Typ"
    int rgRecords = 0;              // "Records Trennungen"
    QString eTeilnehmer_Nr;         // "ESR Teilnehmenr Nr"
    QString ePositionDeNr;          // "Position Debitor-Nr in Ref"
    QString eZeichenDeNr;           // "Anzahl Zeichen Debitor-Nr"
    QString ePositionReNr;          // "Position Rechnungs-Nr in Ref"
    QString eZeichenReNr;           // "Anzahl Zeichen Rechnungs-Nr"
    QString eGegenkonto;            // "Bank/Post Gegenkonto"

    // Results of the last import, read by the result window.
    platform::Money BetragCurr;
    platform::Money TaxesCurr;
    QString TransKurs;
    QString Erstellungsdatum;
    int ATransaktionen_I = 0;
    int ECount = 0;
    std::vector<UnstagedCredit> Unstaged;

    // The main window's "Import" › "ESR-Datei".
    void mESRImportClick();
    // Empties the file name, reads the profile codes and shows the bookkeeping's profile.
    void FormShow();
    // A code chosen: its profile fills the fields.
    void cbCodePropertiesEditValueChanged();
    // The ellipsis of "ESR-File": "ESR-Datei öffnen".
    void cxButtonEdit1PropertiesButtonClick();
    // "Import": true when the file was staged.
    bool bImportESRClick();

    TESRResult& ESRResult() { return result_; }
    // The progress of the staging; silent unless the program sets its dialog.
    void setProgress(platform::Progress& progress) { progress_ = &progress; }
    // Closes the dialog's window; set by the window.
    std::function<void()> Close = [] {};

private:
    struct Profile;
    std::optional<Profile> checkedProfile();
    bool importFile(const Profile& profile);
    void clearResults();
    void fault(const QString& reason);

    books::Context& context_;
    posting::Poster poster_;
    TESRResult result_;
    platform::SilentProgress silent_;
    platform::Progress* progress_ = &silent_;
    bool cbCodeChangedEvent = false;
};

}  // namespace partners::payments
