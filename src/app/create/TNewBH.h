#pragma once

#include "app/create/ChartCatalogue.h"
#include "books/Messages.h"
#include "platform/ui/Picker.h"

#include <QDate>
#include <QString>

#include <optional>

namespace books {
struct BuchhaltungRow;
}

namespace app {

class Session;

// "Soll-/Ist-Versteuerung": VAT on agreed or on received amounts.
enum class SollIstVersteuerung { Vereinbart = 0, Vereinnahmt = 1 };
// "Versteuerungs-Methode".
enum class VersteuerungsMethode { Effektiv = 0, SaldoPauschal = 1, MwStFrei = 2 };

// The dialog "Neue Buchhaltung": collects the settings of a new bookkeeping, inserts its one
// settings row and sets the bookkeeping state from it. It lives for the whole program run; the
// two radio groups keep their last choice from one use to the next.
class TNewBH {
public:
    static inline const QString Caption = QStringLiteral("Neue Buchhaltung");
    static inline const QString IncompleteMessage = books::messages::kIncompleteInput;
    static inline const QString PeriodMessage =
        QStringLiteral("Das Buchungsende darf nicht vor dem Buchungsbeginn liegen!");

    explicit TNewBH(Session& session);

    // Group "Mandant".
    QString eFirma;
    QString eBezeichnung;
    QString eStrasse;
    QString ePLZ;
    QString eOrt;
    platform::Picker<ChartEntry> cbKontenPlan;  // choosing runs cbKontenPlanPropertiesClick
    bool cbKontenPlanEnabled = true;
    QString eUSt;
    QString eRef;
    // Group "Buchungsphase"; an invalid date is an empty input.
    QDate cxDateEdit1;
    QDate cxDateEdit2;
    // Group "Währungen"; an empty text is no choice.
    QString cbBasisWaehrung;
    bool cFW = false;
    QString cbZweitWaehrung;
    bool cbZweitWaehrungEnabled = false;
    SollIstVersteuerung cxRadioGroup1 = SollIstVersteuerung::Vereinbart;
    VersteuerungsMethode cxRadioGroup2 = VersteuerungsMethode::Effektiv;
    // Group "Konten für automatische Buchungen": the chosen chart's default accounts.
    QString lDebitoren;
    QString lKreditoren;
    QString lErhalteneSkonti;
    QString lGewaehrteSkonti;

    // True until the settings row has been stored.
    bool ExitDlg = true;

    // Resets the inputs and fills the chart list.
    void FormShow();
    // A chart entry was chosen (or the choice cleared): shows its default accounts.
    void cbKontenPlanPropertiesClick();
    // "Mit Fremdwährungen" changed.
    void cFWClick();
    // "Speichern": checks the inputs, stores the row and sets the state. True when the dialog closes.
    bool cxButton3Click();
    // "Abbrechen".
    void cxButton1Click() {}

private:
    bool inputsComplete() const;
    books::BuchhaltungRow settingsRow(const ChartEntry& chart, const ChartDefaults& defaults) const;
    void storeSettings(const ChartEntry& chart);

    Session& session_;
};

}  // namespace app
