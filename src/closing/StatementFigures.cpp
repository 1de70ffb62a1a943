/*
 * Reads the chart's accounts into FigureRows and derives the statement figures from them in
 * memory. ChartFigures::read runs one query built from figureColumns and fills one FigureRow per
 * account. The figures functions then take these rows together with per-account sums keyed by
 * account number and set the period columns. The balance, income, balance-period and trial-balance
 * passes each clear those columns first through resetPeriodColumns. applySecondCurrency does no
 * reset and works on whatever the pass before it left.
 */
#include "closing/StatementFigures.h"

#include "closing/PriorYearValues.h"
#include "platform/db/ColumnMap.h"

namespace closing {

using platform::Money;

namespace {

// This value is set before the row is read, so it remains wherever the left join finds no
// category.
const QString kWithoutCategory = QStringLiteral("Ohne Kategorie");

// An account of `Konto k` with its category's class from `Kategorie c`; a field whose column is
// NULL (an account without a category) keeps the row's default.
const platform::db::ColumnMap<FigureRow>& figureColumns()
{
    // The map is built once, on the first call. The same map yields the select list and the
    // reading of each row, so the two stay in step.
    static const platform::db::ColumnMap<FigureRow> columns = [] {
        platform::db::ColumnMap<FigureRow> m;
        m.add("k.Spalten_Nr", &FigureRow::Spalten_Nr)
            .add("k.Spalten_Name", &FigureRow::Spalten_Name)
            .add("k.StructA_Nr", &FigureRow::StructA_Nr)
            .add("k.StructA_Name", &FigureRow::StructA_Name)
            .add("k.StructAB_Nr", &FigureRow::StructAB_Nr)
            .add("k.StructAB_Name", &FigureRow::StructAB_Name)
            .add("k.Konto_Nr", &FigureRow::Konto_Nr)
            .add("k.Name", &FigureRow::Name)
            .add("k.Kategorie", &FigureRow::Kategorie)
            .add("k.Fremdwaehrung", &FigureRow::Fremdwaehrung)
            .add("c.Kontenklasse_Nr", &FigureRow::Kontenklasse_Nr)
            .add("c.Kontenklasse", &FigureRow::Kontenklasse)
            .add("k.Saldo", &FigureRow::Saldo)
            .add("k.FW_Saldo", &FigureRow::FW_Saldo)
            .add("k.Vorjahres_Saldo", &FigureRow::Vorjahres_Saldo)
            .add("k.Vorjahres_FW_Saldo", &FigureRow::Vorjahres_FW_Saldo);
        // Each prior-year month gets its own column, mapped through an accessor to PMonate[month].
        // The index is captured by value, which keeps each lambda on its own month.
        for (std::size_t month = 0; month < kPriorMonthColumns.size(); ++month)
            m.addAccess(QStringLiteral("k.") + QLatin1String(kPriorMonthColumns[month]),
                        [month](FigureRow& row) -> Money& { return row.PMonate[month]; });
        return m;
    }();
    return columns;
}

}  // namespace

Money FigureRow::signedForResult(Money amount) const
{
    // Liabilities (class 2) and expense (class 3) are negated: a liability balance of 500.00
    // counts as -500.00, while other classes pass unchanged.
    return (Spalten_Nr == 2 || Spalten_Nr == 3) ? -amount : amount;
}

ChartFigures::ChartFigures(platform::db::Connection& connection)
    : QryKonto(connection, QStringLiteral(
          "Select %1 from Konto k left join Kategorie c on c.Kat_Code = k.Kategorie"
          " where k.Konto_Nr <> 0 order by k.Spalten_Nr, k.StructA_Nr, k.StructAB_Nr, k.Konto_Nr")
          .arg(figureColumns().selectList()))
{
}

FigureRows ChartFigures::read()
{
    FigureRows rows;
    QryKonto.execute();
    while (QryKonto.next()) {
        // The row is appended first and then filled in place.
        FigureRow& row = rows.emplace_back();
        row.Kontenklasse = kWithoutCategory;
        figureColumns().read(QryKonto, row);
    }
    return rows;
}

namespace figures {

void resetPeriodColumns(FigureRows& rows)
{
    for (FigureRow& row : rows) {
        // Saldo, FW_Saldo, the Vorjahres values and PMonate are read values and stay untouched;
        // SaldoPM is left for applyBalances to set.
        row.SummeBasisMonat = row.SummeBasisMonatPM = row.SummeFWMonat = Money();
        row.SummeBasisMonatKum = row.SummeBasisMonatKumPM = Money();
        row.PSummeBasisMonat = row.PSummeBasisMonatKum = row.BasisMonatDiff = row.BasisMonatKumDiff = Money();
        row.SummeBasisSoll = row.SummeBasisHaben = Money();
        row.ZweitWaehrung_Saldo = row.SaldoPM_ZweitWaehrung = Money();
    }
}

void applyBalances(FigureRows& rows)
{
    resetPeriodColumns(rows);
    // Accounts outside classes 1 to 4 get SaldoPM 0.
    for (FigureRow& row : rows)
        row.SaldoPM = (row.isBalanceAccount() || row.isIncomeAccount()) ? row.signedForResult(row.Saldo) : Money();
}

namespace {

// Returns null when the account has no sums, so its period columns stay at the reset zero.
const AccountSums* find(const std::map<int, AccountSums>& sums, int kontoNr)
{
    const auto it = sums.find(kontoNr);
    return it == sums.end() ? nullptr : &it->second;
}

}  // namespace

void applyIncomePeriod(FigureRows& rows, const std::map<int, AccountSums>& period,
                       const std::map<int, AccountSums>& cumulated, int priorMonth)
{
    resetPeriodColumns(rows);
    for (FigureRow& row : rows) {
        if (!row.isIncomeAccount())
            continue;
        if (const AccountSums* sums = find(period, row.Konto_Nr)) {
            row.SummeBasisMonat = sums->Basis;
            row.SummeBasisMonatPM = row.signedForResult(sums->Basis);
        }
        if (const AccountSums* sums = find(cumulated, row.Konto_Nr)) {
            row.SummeBasisMonatKum = sums->Basis;
            row.SummeBasisMonatKumPM = row.signedForResult(sums->Basis);
        }
        // For a priorMonth outside 1 to 12, the prior-year and difference columns stay zero.
        if (priorMonth < 1 || priorMonth > 12)
            continue;
        row.PSummeBasisMonat = row.PMonate[static_cast<std::size_t>(priorMonth - 1)];
        // priorMonth 3 gives PSummeBasisMonat = PMonate[2] and PSummeBasisMonatKum = PMonate[0] +
        // PMonate[1] + PMonate[2]; the reset above is what lets += start from zero.
        for (int month = 0; month < priorMonth; ++month)
            row.PSummeBasisMonatKum += row.PMonate[static_cast<std::size_t>(month)];
        row.BasisMonatDiff = row.SummeBasisMonat - row.PSummeBasisMonat;
        row.BasisMonatKumDiff = row.SummeBasisMonatKum - row.PSummeBasisMonatKum;
    }
}

void applyBalancePeriod(FigureRows& rows, const std::map<int, AccountSums>& period)
{
    resetPeriodColumns(rows);
    for (FigureRow& row : rows) {
        if (!row.isBalanceAccount())
            continue;
        if (const AccountSums* sums = find(period, row.Konto_Nr)) {
            row.SummeBasisMonat = sums->Basis;
            row.SummeFWMonat = sums->FW;
            row.SummeBasisMonatPM = row.signedForResult(sums->Basis);
        }
    }
}

void applyTrialBalance(FigureRows& rows, const std::map<int, AccountSums>& period)
{
    resetPeriodColumns(rows);
    for (FigureRow& row : rows) {
        // Unlike the other passes, this one takes every class, opening accounts and classes above
        // 5 included.
        if (const AccountSums* sums = find(period, row.Konto_Nr)) {
            row.SummeBasisSoll = sums->Soll;
            row.SummeBasisHaben = sums->Haben;
            // The ledger signs amounts by the account's side; an opening account has none, so
            // its rows carry no signed amount.
            row.SummeBasisMonat = row.isOpeningAccount() ? sums->Soll - sums->Haben : sums->Basis;
            row.SummeBasisMonatPM = row.SummeBasisMonat;
        }
    }
}

void applySecondCurrency(FigureRows& rows, double rate, bool periodSums)
{
    for (FigureRow& row : rows) {
        if (!row.isBalanceAccount())
            continue;
        // There is no reset here: with periodSums it converts whatever SummeBasisMonat the
        // previous pass set. A rate of 1.5 turns 200.00 into 300.00, which is then signed by the
        // class like the other figures.
        row.ZweitWaehrung_Saldo = (periodSums ? row.SummeBasisMonat : row.Saldo).times(rate);
        row.SaldoPM_ZweitWaehrung = row.signedForResult(row.ZweitWaehrung_Saldo);
    }
}

// kind picks the class test, for example &FigureRow::isIncomeAccount. The result is true as soon
// as one account of that kind has an entry in sums, even an entry with zero amounts.
bool anyFor(const std::map<int, AccountSums>& sums, const FigureRows& rows, bool (FigureRow::*kind)() const)
{
    for (const FigureRow& row : rows)
        if ((row.*kind)() && sums.count(row.Konto_Nr))
            return true;
    return false;
}

}  // namespace figures

}  // namespace closing
