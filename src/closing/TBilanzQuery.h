#pragma once

#include "closing/LedgerSums.h"
#include "closing/QueryControls.h"

#include <QString>

namespace books {
class Context;
}

namespace closing {

class StatementViews;

// "Zeitraum Bilanz": the period of a balance-sheet report. On OK it sums the movements of the
// asset and liability accounts and shows them on the balance-sheet page.
class TBilanzQuery {
public:
    static inline const QString NothingMessage = QStringLiteral("Keine Bilanzposten für diesen Zeitraum!");
    static inline const QString WholePeriodTitle = QStringLiteral("Gesamte Buchungsperiode");

    enum class Ausgabe { ReportDesignDatei, Standard };

    TBilanzQuery(books::Context& context, StatementViews& views);

    QString Caption = QStringLiteral("Zeitraum Bilanz");
    bool StandardReport = true;
    QString DesignDatei;
    bool ExitDlg = true;
    bool Closed = false;

    PeriodChoice Period;
    bool cSaldos = false;                   // "Saldos <> 0"
    Ausgabe rgStandard = Ausgabe::Standard; // "Ausgabe"
    bool rgStandardEnabled = true;
    QString beDesignDatei;
    bool beDesignDateiEnabled = false;

    void FormShow();
    void rgStandardPropertiesEditValueChanged();
    void beDesignDateiPropertiesButtonClick();
    void cxRadioButton1Click();   // "Gesamter Zeitraum"
    void cxRadioButton2Click();   // "Filter Monate"
    void cxRadioButton3Click();   // "Filter Quartale"
    void cxButton1Click();        // "OK"
    void cxButton2Click();        // "Abbrechen"

private:
    void unlockOutput(PeriodChoice::Range range);

    books::Context& context_;
    StatementViews& views_;
    LedgerSums ledger_;
};

}  // namespace closing
