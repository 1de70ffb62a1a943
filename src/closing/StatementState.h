#pragma once

#include <QDate>
#include <QString>

namespace closing {

// What the views and period queries leave for the print dispatch: which figures are shown and
// how the reports are to take them.
struct StatementState {
    QString ERReport = QStringLiteral("a");  // "a" current balances, "b" period figures
    QString AktERFilterTitle;                 // title of the chosen period
    bool PlusGuVKontos = false;               // business evaluation with accounts
    bool ReportSaldoFilter = false;           // reports take the period sources
    bool SecondCurrency = false;
    bool BilanzRanged = false;                // balance-sheet page shows period sums
    QDate BilanzBis;                          // last day of the balance-sheet period when ranged
};

}  // namespace closing
