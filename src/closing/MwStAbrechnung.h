#pragma once

#include "closing/VatStatement.h"
#include "platform/ui/AmountEdit.h"

#include <QString>

namespace books {
class Context;
}

namespace closing {

class StatementReports;

// A VAT statement dialog: the period, then "Report Daten …" computes the figures of the method
// and shows its template.
class TMwStAbrechnung {
public:

    QString Caption;
    QString ButtonCaption;
    VatPeriodChoice Period;

    void FormShow();
    void cxRadioGroup1PropertiesChange() { Period.cxRadioGroup1PropertiesChange(); }
    // Computes and shows the report; a refusal or error says so and shows nothing.
    void cxButton1Click();
    // Computes the result row and the title; false when nothing was written.
    bool DatenAufbauen();

protected:
    TMwStAbrechnung(books::Context& context, StatementReports& reports, VatMethod method, QString caption,
                    QString buttonCaption);
    virtual ~TMwStAbrechnung() = default;
    virtual SaldoRates rates() const { return {}; }

private:
    books::Context& context_;
    StatementReports& reports_;
    VatMethod method_;
    VatStatementCore core_;
    QString title_;
};

// "MwSt-Abrechnung Effektiv": a month or a quarter by the effective method, "MwStEffektiv.fr3".
class TMwStEffektiv : public TMwStAbrechnung {
public:
    TMwStEffektiv(books::Context& context, StatementReports& reports);
};

// "MwSt-Abrechnung Saldosteuersätze/Pauschal": a month, quarter or half-year at the two saldo
// rates, "MwStSaldo.fr3".
class TMwStSaldo : public TMwStAbrechnung {
public:
    TMwStSaldo(books::Context& context, StatementReports& reports);

    platform::AmountEdit ceFirstPercent;    // "1. Satz"
    platform::AmountEdit ceSecondPercent;   // "2. Satz"

protected:
    SaldoRates rates() const override { return {ceFirstPercent.Value(), ceSecondPercent.Value()}; }
};

}  // namespace closing
