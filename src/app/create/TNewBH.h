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
// settings row and sets the bookkeeping state from it. It lives for the whole program run; every
// opening starts from the defaults, so nothing of the bookkeeping created before carries over.
class TNewBH {
public:
    static inline const QString Caption = QStringLiteral("Neue Buchhaltung");
    static inline const QString IncompleteMessage = books::messages::kIncompleteInput;
    static inline const QString PeriodMessage =
        QStringLiteral("Das Buchungsende darf nicht vor dem Buchungsbeginn liegen!");
    // A date input whose text is no date of the calendar, by the input's caption and the text.
    static QString dateMessage(const QString& caption, const QString& text);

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
    // Group "Buchungsphase": the dates as typed ("dd.MM.yyyy"), read when the settings are stored.
    QString cxDateEdit1;
    QString cxDateEdit2;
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
    struct Period {
        QDate begin;
        QDate end;
    };
    bool inputsComplete() const;
    // The two dates, or nullopt after the message about the first one that is no date.
    std::optional<Period> readPeriod() const;
    books::BuchhaltungRow settingsRow(const ChartEntry& chart, const ChartDefaults& defaults, const Period& period) const;
    void storeSettings(const ChartEntry& chart, const Period& period);

    Session& session_;
};

}  // namespace app
