#pragma once

#include "closing/LedgerSums.h"
#include "closing/QueryControls.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace books {
class Context;
}

namespace closing {

class StatementViews;

// A user layout of the business evaluation offered in "Daten-Aufbau".
struct TAufbau {
    int ID = 0;
    QString Bezeichnung;
};

// "Erfolgsrechnung" / "BWA": the period of the income statement or business evaluation. On OK it
// computes the month (or the whole booking period), the cumulation from the start of the period
// and the prior-year columns, and shows them on the income-statement page.
class TERQuery {
public:
    static inline const QString NothingMessage = QStringLiteral("Keine Aufwände und Erträge für diesen Zeitraum!");
    static inline const QString NoLayoutMessage = QStringLiteral("Bitte wählen Sie einen Daten-Aufbau!");
    static inline const QString WholePeriodTitle = QStringLiteral("Gesamte Periode");

    TERQuery(books::Context& context, StatementViews& views);

    QString Caption = QStringLiteral("Erfolgsrechnung");
    // Public fields the dispatch reads.
    bool BWA = false;
    int Aufbau_ID = 0;
    QString DesignDatei;
    bool OnlyKum = false;
    bool ReportMonth = false;
    bool StandardReport = true;
    bool ExitDlg = true;
    bool Closed = false;

    // Controls.
    int cxRadioGroup1 = 0;   // "Monat und Kumulierte Werte bis Monat", 0 = "Januar"
    bool MonthEnabled = true;
    YearBox Year;
    bool cKonten = true;
    bool cKontenEnabled = true;
    bool cStandard = true;
    bool cStandardEnabled = true;
    bool cGesamtPeriode = false;
    std::vector<TAufbau> cbGuVBWADatas;   // "Daten-Aufbau"
    int cbGuVBWADatasIndex = -1;
    bool cbGuVBWADatasEnabled = false;
    QString beDesignDatei;                // "Design-Datei"
    bool beDesignDateiEnabled = false;

    void FormShow();
    void cStandardPropertiesEditValueChanged();
    void cbGuVBWADatasPropertiesEditValueChanged();
    void beDesignDateiPropertiesButtonClick();
    void cGesamtPeriodeClick();
    void cxButton1Click();   // "OK"
    void cxButton2Click();   // "Abbrechen"

private:
    bool compute();

    books::Context& context_;
    StatementViews& views_;
    LedgerSums ledger_;
    platform::db::Statement GuVBWATemplate;
};

}  // namespace closing
