#pragma once

#include "closing/LedgerSums.h"
#include "platform/core/Money.h"
#include "platform/db/Statement.h"

#include <QString>

#include <array>
#include <map>
#include <vector>

namespace closing {

// One account of the statements: its chart columns and current balances as read, and the
// figures the views and queries compute. Figures live here, per user; no statement writes
// them into `Konto`.
struct FigureRow {
    int Spalten_Nr = 0;
    QString Spalten_Name;
    int StructA_Nr = 0;
    QString StructA_Name;
    int StructAB_Nr = 0;
    QString StructAB_Name;
    int Konto_Nr = 0;
    QString Name;
    int Kategorie = 0;
    QString Fremdwaehrung;
    int Kontenklasse_Nr = 0;
    QString Kontenklasse;   // "Ohne Kategorie" for an account without a category
    platform::Money Saldo;
    platform::Money FW_Saldo;
    platform::Money Vorjahres_Saldo;
    platform::Money Vorjahres_FW_Saldo;
    std::array<platform::Money, 12> PMonate;   // PJanuar … PDezember

    platform::Money SaldoPM;
    platform::Money ZweitWaehrung_Saldo;
    platform::Money SaldoPM_ZweitWaehrung;
    platform::Money SummeBasisMonat;
    platform::Money SummeBasisMonatPM;
    platform::Money SummeFWMonat;
    platform::Money SummeBasisMonatKum;
    platform::Money SummeBasisMonatKumPM;
    platform::Money PSummeBasisMonat;
    platform::Money PSummeBasisMonatKum;
    platform::Money BasisMonatDiff;
    platform::Money BasisMonatKumDiff;
    platform::Money SummeBasisSoll;
    platform::Money SummeBasisHaben;

    // The amount as it adds to the result: + for assets and revenue, − for liabilities and expense.
    platform::Money signedForResult(platform::Money amount) const;
    bool isBalanceAccount() const { return Spalten_Nr == 1 || Spalten_Nr == 2; }
    bool isIncomeAccount() const { return Spalten_Nr == 3 || Spalten_Nr == 4; }
    bool isOpeningAccount() const { return Spalten_Nr == 5; }
};

using FigureRows = std::vector<FigureRow>;

// Reads the accounts of the chart (placeholders left out) with their categories, in the order
// of the tree: class, super-group, group, account.
class ChartFigures {
public:
    explicit ChartFigures(platform::db::Connection& connection);
    FigureRows read();

private:
    platform::db::Statement QryKonto;
};

// The computations of the views and queries on a set of rows. Each starts from the period
// columns at 0, so a query never mixes with the one before.
namespace figures {

void resetPeriodColumns(FigureRows& rows);
// Current balances: SaldoPM := ±Saldo.
void applyBalances(FigureRows& rows);
// Income statement: the period and cumulated sums of classes 3 and 4; with `priorMonth` (1–12)
// the prior-year columns of that month and the differences.
void applyIncomePeriod(FigureRows& rows, const std::map<int, AccountSums>& period,
                       const std::map<int, AccountSums>& cumulated, int priorMonth);
// Balance sheet: the period movements of classes 1 and 2.
void applyBalancePeriod(FigureRows& rows, const std::map<int, AccountSums>& period);
// Trial balance: debit, credit and balance of every account with movements; an opening account
// has no side and balances as its debits less its credits.
void applyTrialBalance(FigureRows& rows, const std::map<int, AccountSums>& period);
// Second currency at `rate` (units of the second currency per base unit) from the balances or
// the period sums, rounded to four decimals.
void applySecondCurrency(FigureRows& rows, double rate, bool periodSums);
bool anyFor(const std::map<int, AccountSums>& sums, const FigureRows& rows, bool (FigureRow::*kind)() const);

}  // namespace figures

}  // namespace closing
