#pragma once

#include "closing/LedgerSums.h"
#include "closing/QueryControls.h"

#include <QString>

namespace books {
class Context;
}

namespace closing {

class StatementViews;

// "Saldenliste": the period of the trial balance. On OK it sums debit, credit and balance of
// every account with ledger rows in the period.
class TSaldenQuery {
public:
    static inline const QString NothingMessage = QStringLiteral("Keine Salden für diesen Zeitraum!");
    static inline const QString WholePeriodTitle = QStringLiteral("Gesamter Zeitraum");

    TSaldenQuery(books::Context& context, StatementViews& views);

    QString Caption = QStringLiteral("Saldenliste");
    bool ExitDlg = true;
    bool Closed = false;
    PeriodChoice Period;

    void FormShow();
    void cxRadioButton1Click() { Period.choose(PeriodChoice::Range::GesamterZeitraum); }
    void cxRadioButton2Click() { Period.choose(PeriodChoice::Range::FilterMonate); }
    void cxRadioButton3Click() { Period.choose(PeriodChoice::Range::FilterQuartale); }
    void cxButton1Click();   // "OK"
    void cxButton2Click();   // cancel

private:
    books::Context& context_;
    StatementViews& views_;
    LedgerSums ledger_;
};

}  // namespace closing
