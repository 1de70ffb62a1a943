#pragma once

#include <QDate>
#include <QString>

namespace platform {
class Prompts;
}

namespace closing {

// What "Neue Periode" gives the new period's settings row.
struct NewPhaseValues {
    QString Firma;
    QString Bezeichnung;
    QDate Von;
    QDate Bis;
    QDate Datum_Eroeff;
};

// What "Neue Periode" proposes after the period `periodeBeginn` to `periodeEnde` ("dd.MM.yyyy") of
// `firma`: the same company, the designation with its years moved on ("Buchhaltung 2026" ->
// "Buchhaltung 2027"), the twelve months after the closed period, opened on its first day.
NewPhaseValues proposedNewPhase(const QString& firma, const QString& bezeichnung, const QString& periodeEnde);

// "Neue Periode": company, designation, first and last day and opening date of the new period.
// It only collects them; the closing writes them into the new period's settings row. There is no
// cancel button: closing the window leaves `NewPeriodExit` set.
class TNewPhase {
public:
    static inline const QString Caption = QStringLiteral("Neue Periode");
    static inline const QString EndBeforeStartMessage =
        QStringLiteral("Das Buchungsende darf nicht vor dem Buchungsbeginn liegen!");
    static inline const QString OpeningOutsideMessage =
        QStringLiteral("Das Eröffnungsdatum muss innerhalb der neuen Periode liegen!");

    explicit TNewPhase(platform::Prompts& prompts);

    QString cxTextEdit2;  // "Firma"
    QString cxTextEdit1;  // "Bezeichnung"
    QDate cxDateEdit1;    // "Phase Beginn"
    QDate cxDateEdit2;    // "Phase Ende"
    QDate cxDateEdit3;    // "Datum Eröffnung", kept from an earlier showing
    bool NewPeriodExit = true;
    bool Closed = false;

    // Shows the proposal (nothing proposed: empty fields; "Datum Eröffnung" keeps an earlier value).
    void FormShow(const NewPhaseValues& proposal = {});
    void cxButton1Click();  // "OK"

    NewPhaseValues values() const;

private:
    platform::Prompts& prompts_;
};

}  // namespace closing
