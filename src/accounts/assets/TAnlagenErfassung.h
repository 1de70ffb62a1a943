#pragma once

#include "accounts/assets/AnlagenStatements.h"
#include "accounts/assets/DepreciationSchedule.h"
#include "accounts/assets/TAbschreibungV.h"

#include "platform/ui/AmountEdit.h"
#include "platform/ui/Picker.h"
#include "platform/ui/TextEdit.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace books {
class Context;
}

namespace accounts {

inline const QString kAnlagenErfassungCaption = QStringLiteral("Anlagen-Verwaltung");

// The objects the pick lists of the asset dialog carry.
struct TAnlageID {
    int Anlage_ID = 0;
};
struct TAnlageKonto {
    int Konto_Nr = 0;
};
struct TAbschreibungsKonto {
    int Konto_Nr = 0;
};

// "Anlagen-Verwaltung": enters a new asset with its schedule, shows an existing asset's schedule
// and disposes of an asset by a sale. A new asset is a draft in memory, with keys drawn when its
// schedule is made, until "Speichern" writes the asset and its rows in one transaction; undo, a
// change of the method and closing discard it, so no transaction stays open while the user types.
class TAnlagenErfassung {
public:
    explicit TAnlagenErfassung(books::Context& context);

    // Controls.
    platform::Picker<TAnlageID> cbAnlage;                  // "Anlage"
    platform::Picker<TAnlageKonto> cbAnlagenKonto;         // "Anlagen-Konto"
    platform::Picker<TAbschreibungsKonto> cbAfaKonto;      // "AfA-Konto"
    platform::TextEdit eBezeichnung;                       // "Bezeichnung"
    platform::TextEdit eNr;                                // "Nr"
    platform::TextEdit eStandort;                          // "Standort"
    platform::AmountEdit ceWert;                           // "Wert"
    QDate dAnschaffungsDatum;               // "Anschaffungs-Datum"
    platform::Picker<int> cbNutzungsdauer;                 // "Nutzungsdauer", "1" to "50"
    bool cAfAMonatsGenauA = false;                         // "AfA monatsgenau im Anschaffungsjahr"
    std::optional<Abschreibungsmethode> rgAbschreibungsmethode = Abschreibungsmethode::Linear;
    QDate dVerkauf;                         // "Verkaufsdatum"
    int eAnlage_ID = 0;                                    // hidden

    bool bNew_Enabled = true;
    bool bCalc_Enabled = false;
    bool bSave_Enabled = false;
    bool bUndo_Enabled = false;
    bool bAbgang_Enabled = false;
    bool dVerkauf_Enabled = false;
    bool cbAnlage_Enabled = true;
    // The asset inputs; date and useful life apart, as percentage rows fix them.
    bool inputsReadOnly = true;
    bool datesReadOnly = true;
    bool cAfAMonatsGenauA_ReadOnly = true;
    bool rgAbschreibungsmethode_ReadOnly = true;
    // "PROZENT ABSCHREIBUNG" may be edited (percentage rows of a new asset).
    bool prozentEditable = false;

    // The schedule grid and its focused row (-1: none).
    const std::vector<AbschreibungRow>& Abschreibungen() const { return grid_; }
    int focusedRow = -1;
    // Takes the percentage the bookkeeper typed into a row; false for a text that is no number.
    bool setProzent(int row, const QString& text);

    // The asset being worked on and whether percentage rows were made for it.
    int AktID = 0;
    bool CBChangeEvent = false;
    bool Abschreibung_rgEvent = false;

    TAbschreibungV AbschreibungV;

    void FormShow();
    void cbAnlagePropertiesEditValueChanged();
    // False when the chosen text is no account of the list.
    bool cbAnlagenKontoPropertiesEditValueChanged();
    bool cbAfaKontoPropertiesEditValueChanged();
    void bNewClick();
    void rgAbschreibungsMethodePropertiesChange();
    void bCalcClick();
    void bSaveClick();
    void bUndoClick();
    void bAbgangClick();
    void FormClose();

private:
    void clearInputs();
    void fillAnlagen();
    void discardDraft();
    void showAnlage(const AnlageRow& anlage);
    bool inputsComplete() const;
    void refuseCalc(const QString& message);
    std::vector<AbschreibungRow> keyed(const std::vector<ScheduleRow>& rows);
    AnlageRow draftAnlage() const;
    bool checkKonto(bool chosen);
    void disposeOf(const AbschreibungRow& row, platform::Money abschreibung, platform::Money verkaufspreis);

    books::Context& context_;
    AnlagenStatements statements_;
    std::vector<AbschreibungRow> grid_;
    std::vector<Percent> rates_;
    std::optional<AnlageRow> current_;    // the existing asset shown
    bool drafting_ = false;
};

}  // namespace accounts
