#pragma once

#include "closing/MonthlyComparison.h"
#include "closing/MwStAbrechnung.h"
#include "closing/MwStDAErfassung.h"
#include "closing/StatementReports.h"
#include "closing/StatementViews.h"
#include "closing/TBilanzQuery.h"
#include "closing/TERQuery.h"
#include "closing/TSaldenQuery.h"
#include "closing/VatCodeTable.h"

#include <functional>

namespace books {
class Context;
}

namespace closing {

// The statements of one user: the views, the three period dialogs, the report branches, the
// monthly comparison, the two VAT statements and the VAT code page, over the figures this user sees.
class Statements {
public:
    Statements(books::Context& context, StatementShell shell, std::function<void()> printClick);

    StatementViews& Views() { return views_; }
    TERQuery& ERQuery() { return erQuery_; }
    TBilanzQuery& BilanzQuery() { return bilanzQuery_; }
    TSaldenQuery& SaldenQuery() { return saldenQuery_; }
    StatementReports& Reports() { return reports_; }
    MonthlyComparison& Monatsvergleich() { return monthly_; }
    TMwStEffektiv& MwStEffektiv() { return mwStEffektiv_; }
    TMwStSaldo& MwStSaldo() { return mwStSaldo_; }
    TMwStDAErfassung& MwStDAErfassung() { return mwStDAErfassung_; }
    VatCodeTable& VatCodes() { return vatCodes_; }

    // "Report" of the balance-sheet page: the period, the diagram on its sums, then the dispatch.
    void bBilanzQueryClick();
    // "Erfolgsrechnung Report" of the income-statement page.
    void bERQueryClick();
    // The balance-sheet branch of the dispatch: after the plain view it asks for the period first.
    void printBilanzPage();

private:
    books::Context& context_;
    StatementViews views_;
    TERQuery erQuery_;
    TBilanzQuery bilanzQuery_;
    TSaldenQuery saldenQuery_;
    StatementReports reports_;
    MonthlyComparison monthly_;
    TMwStEffektiv mwStEffektiv_;
    TMwStSaldo mwStSaldo_;
    TMwStDAErfassung mwStDAErfassung_;
    VatCodeTable vatCodes_;
    std::function<void()> printClick_;
};

}  // namespace closing
