#include "closing/StatementFigures.h"

namespace closing {

using platform::Money;

namespace {

const QString kWithoutCategory = QStringLiteral("Ohne Kategorie");

}  // namespace

Money FigureRow::signedForResult(Money amount) const
{
    return (Spalten_Nr == 2 || Spalten_Nr == 3) ? -amount : amount;
}

ChartFigures::ChartFigures(platform::db::Connection& connection)
    : QryKonto(connection, QStringLiteral(
          "Select k.Spalten_Nr, k.Spalten_Name, k.StructA_Nr, k.StructA_Name, k.StructAB_Nr, k.StructAB_Name,"
          " k.Konto_Nr, k.Name, k.Kategorie, k.Fremdwaehrung, coalesce(c.Kontenklasse_Nr, 0), c.Kontenklasse,"
          " k.Saldo, k.FW_Saldo, k.Vorjahres_Saldo, k.Vorjahres_FW_Saldo, k.PJanuar, k.PFebruar, k.PMaerz,"
          " k.PApril, k.PMai, k.PJuni, k.PJuli, k.PAugust, k.PSeptember, k.POktober, k.PNovember, k.PDezember"
          " from Konto k left join Kategorie c on c.Kat_Code = k.Kategorie"
          " where k.Konto_Nr <> 0 order by k.Spalten_Nr, k.StructA_Nr, k.StructAB_Nr, k.Konto_Nr"))
{
}

FigureRows ChartFigures::read()
{
    FigureRows rows;
    QryKonto.execute();
    while (QryKonto.next()) {
        FigureRow row;
        row.Spalten_Nr = static_cast<int>(QryKonto.getInt(0));
        row.Spalten_Name = QryKonto.getString(1);
        row.StructA_Nr = static_cast<int>(QryKonto.getInt(2));
        row.StructA_Name = QryKonto.getString(3);
        row.StructAB_Nr = static_cast<int>(QryKonto.getInt(4));
        row.StructAB_Name = QryKonto.getString(5);
        row.Konto_Nr = static_cast<int>(QryKonto.getInt(6));
        row.Name = QryKonto.getString(7);
        row.Kategorie = static_cast<int>(QryKonto.getInt(8));
        row.Fremdwaehrung = QryKonto.getString(9);
        row.Kontenklasse_Nr = static_cast<int>(QryKonto.getInt(10));
        row.Kontenklasse = QryKonto.isNull(11) ? kWithoutCategory : QryKonto.getString(11);
        row.Saldo = QryKonto.getMoney(12);
        row.FW_Saldo = QryKonto.getMoney(13);
        row.Vorjahres_Saldo = QryKonto.getMoney(14);
        row.Vorjahres_FW_Saldo = QryKonto.getMoney(15);
        for (int month = 0; month < 12; ++month)
            row.PMonate[static_cast<std::size_t>(month)] = QryKonto.getMoney(16 + month);
        rows.push_back(std::move(row));
    }
    return rows;
}

namespace figures {

void resetPeriodColumns(FigureRows& rows)
{
    for (FigureRow& row : rows) {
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
    for (FigureRow& row : rows)
        row.SaldoPM = (row.isBalanceAccount() || row.isIncomeAccount()) ? row.signedForResult(row.Saldo) : Money();
}

namespace {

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
        if (priorMonth < 1 || priorMonth > 12)
            continue;
        row.PSummeBasisMonat = row.PMonate[static_cast<std::size_t>(priorMonth - 1)];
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
        if (const AccountSums* sums = find(period, row.Konto_Nr)) {
            row.SummeBasisSoll = sums->Soll;
            row.SummeBasisHaben = sums->Haben;
            row.SummeBasisMonat = sums->Basis;
            row.SummeBasisMonatPM = sums->Basis;
        }
    }
}

void applySecondCurrency(FigureRows& rows, double rate, bool periodSums)
{
    for (FigureRow& row : rows) {
        if (!row.isBalanceAccount())
            continue;
        row.ZweitWaehrung_Saldo = (periodSums ? row.SummeBasisMonat : row.Saldo).times(rate);
        row.SaldoPM_ZweitWaehrung = row.signedForResult(row.ZweitWaehrung_Saldo);
    }
}

bool anyFor(const std::map<int, AccountSums>& sums, const FigureRows& rows, bool (FigureRow::*kind)() const)
{
    for (const FigureRow& row : rows)
        if ((row.*kind)() && sums.count(row.Konto_Nr))
            return true;
    return false;
}

}  // namespace figures

}  // namespace closing
