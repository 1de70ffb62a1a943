/*
 * Maps each chart account's VAT figure from one VAT method's form to the other's and writes the
 * result to the Konto table. plan reads every account with a nonzero number and builds a Move for
 * it. A figure kept from an earlier change wins; otherwise saldoFigureOf or effektivFigureOf maps
 * the current figure, and the effective mapping uses the rate of the account's VAT code.
 * changeMethod and deriveFor both write that plan and differ only in whether the figure being left
 * is stored in KennzahlAndereMethode.
 */
#include "closing/VatMethodFigures.h"

#include "books/datamodule/VatCodeStore.h"
#include "platform/db/Statement.h"

#include <algorithm>
#include <map>
#include <vector>

namespace closing {

using platform::Money;

namespace {

const QString kFirstSaldoRate = QStringLiteral("321");
const QString kNormalRateLine = QStringLiteral("303");

// The rate lines of the effective form, those at the rates since 2024 first.
const std::vector<int>& rateLines()
{
    // effektivFigureOf returns the first line in this order whose rate equals the code's rate, so
    // where two lines share a rate on a date, the earlier one here wins.
    static const std::vector<int> lines{303, 313, 343, 302, 312, 342};
    return lines;
}

}  // namespace

QString VatMethodFigures::saldoFigureOf(const QString& figure)
{
    const QString trimmed = figure.trimmed();
    // toInt gives 0 for an empty or non-numeric figure. That matches no rate line and is not 382,
    // so such text comes back trimmed and otherwise unchanged.
    const int number = trimmed.toInt();
    if (std::find(rateLines().begin(), rateLines().end(), number) != rateLines().end())
        return kFirstSaldoRate;
    if (number == 382)
        return QStringLiteral("383");
    return trimmed;
}

QString VatMethodFigures::effektivFigureOf(const QString& figure, std::optional<Money> codeRate, const QDate& von)
{
    const QString trimmed = figure.trimmed();
    // Only the two saldo turnover figures are mapped; every other figure, including an empty one,
    // passes through trimmed.
    if (trimmed != kFirstSaldoRate && trimmed != QLatin1String("331"))
        return trimmed;
    // Without a code rate, or with one that no rate line has on von, the account falls through to
    // the normal rate line.
    if (codeRate) {
        for (int line : rateLines())
            if (vatLineRate(line, von) == *codeRate)
                return QString::number(line);
    }
    return kNormalRateLine;
}

std::vector<VatMethodFigures::Move> VatMethodFigures::plan(VatMethod method, books::ChartType chart, const QDate& von)
{
    std::map<QString, Money> codeRates;
    // Code rates are needed only for the effective direction, so the saldo direction skips reading
    // the VAT codes; a code read twice keeps its last rate.
    if (method == VatMethod::Effektiv)
        for (const books::MwStRow& code : books::VatCodeStore(connection_).readMwSt(chart))
            codeRates[code.Code] = Money::fromDouble(code.MwSt_Prozent);

    platform::db::Statement accounts(connection_, QStringLiteral(
        "select Konto_Nr, Kennzahl, KennzahlAndereMethode, MwSt_Satz from Konto where Konto_Nr <> 0 order by Konto_Nr"));
    std::vector<Move> moves;
    accounts.execute();
    while (accounts.next()) {
        Move move;
        move.kontoNr = static_cast<int>(accounts.getInt(0));
        move.figure = accounts.getString(1).trimmed();
        move.kept = accounts.getString(2).trimmed();
        // A kept figure takes precedence over any derivation, even when it equals the current
        // figure; this is how a figure the bookkeeper chose comes back unchanged.
        if (!move.kept.isEmpty()) {
            move.target = move.kept;
        } else if (method == VatMethod::Saldo) {
            move.target = saldoFigureOf(move.figure);
        } else {
            // MwSt_Satz holds the account's VAT code text. A code missing from the chart's codes
            // gives nullopt, so a 321 or 331 account with it lands on 303.
            const auto rate = codeRates.find(accounts.getString(3).trimmed());
            move.target = effektivFigureOf(
                move.figure, rate == codeRates.end() ? std::nullopt : std::optional<Money>(rate->second), von);
        }
        moves.push_back(std::move(move));
    }
    return moves;
}

int VatMethodFigures::changeMethod(VatMethod method, books::ChartType chart, const QDate& von)
{
    return write(plan(method, chart, von), KeepLeft::Yes);
}

int VatMethodFigures::deriveFor(VatMethod method, books::ChartType chart, const QDate& von)
{
    return write(plan(method, chart, von), KeepLeft::No);
}

int VatMethodFigures::write(const std::vector<Move>& moves, KeepLeft keep)
{
    platform::db::Statement update(connection_, QStringLiteral(
        "update Konto set Kennzahl = :Kennzahl, KennzahlAndereMethode = :Kept where Konto_Nr = :Konto_Nr"));
    int changed = 0;
    for (const Move& move : moves) {
        // The figure left behind is kept for the way back, also where it stays the same: a figure
        // the bookkeeper gives the account under the new method stays with that method.
        const QString kept = keep == KeepLeft::Yes ? move.figure : QString();
        // Rows where neither column would change get no update. For example, under KeepLeft::Yes
        // an account on 220 whose kept column already holds 220 is skipped.
        if (move.target == move.figure && kept == move.kept)
            continue;
        update.setString(QStringLiteral("Kennzahl"), move.target)
            .setString(QStringLiteral("Kept"), kept)
            .setInt(QStringLiteral("Konto_Nr"), move.kontoNr)
            .execute();
        // Rows written only to record the kept figure are not counted, so a change that merely
        // stores the left figures returns 0.
        if (move.figureChanges())
            ++changed;
    }
    return changed;
}

}  // namespace closing
