#pragma once

#include "books/ChartType.h"
#include "closing/VatStatement.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace platform::db {
class Connection;
}

namespace closing {

// The VAT figures of the chart's accounts follow the bookkeeping's VAT method, so that each
// return finds the turnover on the figures of its own form:
//   to the saldo method, the taxed turnover of every rate line (302, 303, 312, 313, 342, 343) goes
//   to the first saldo rate 321, the acquisitions of 382 to 383;
//   to the effective method, 321 and 331 go to the rate line of the account's VAT code at the
//   period's rates (U26 -> 313), to 303 where the code names no rate line.
// The deductions (220 to 280), 383, 900 and 910 are on both forms and stay. A figure of one form
// only (the tax figures, input tax, 470, 471) stays too: the other return does not read it.
//
//     saldoFigureOf("313") == "321";   saldoFigureOf("235") == "235";   saldoFigureOf("3035") == "3035"
//
// A change of method keeps each account's figure of the method it leaves (`Konto.KennzahlAndereMethode`)
// and takes the one kept for the method it goes to, deriving it only where none is kept: what the
// bookkeeper chose for a method comes back with it: 3200, put on 331 under the saldo method, takes
// its rate line under the effective method and is on 331 again when the books go back.
class VatMethodFigures {
public:
    // The figure of the saldo form for an account on `figure` of the effective form.
    static QString saldoFigureOf(const QString& figure);
    // The figure of the effective form for an account on `figure` of the saldo form, whose VAT
    // code has `codeRate` (none without a code), in a period starting on `von`.
    static QString effektivFigureOf(const QString& figure, std::optional<platform::Money> codeRate, const QDate& von);

    // One account's figures before and after a change of method.
    struct Move {
        int kontoNr = 0;
        QString figure;        // `Kennzahl` now
        QString kept;          // `KennzahlAndereMethode` now: the figure kept for the other method
        QString target;        // the figure of the method the books go to
        bool figureChanges() const { return target != figure; }
    };

    explicit VatMethodFigures(platform::db::Connection& connection) : connection_(connection) {}

    // Every account of the chart with the figure it takes under `method`; `von` is the period's
    // start, whose rates tell the rate lines. Reads only. Throws DbError.
    std::vector<Move> plan(VatMethod method, books::ChartType chart, const QDate& von);
    // Puts the chart on the figures of `method`, in the caller's transaction, each account keeping
    // the figure it leaves. Returns the accounts whose figure changed. Throws DbError.
    int changeMethod(VatMethod method, books::ChartType chart, const QDate& von);
    // Puts a chart that no method filed yet (a chart template just copied) on the figures of
    // `method`, derived, keeping nothing: the template's figures are not the bookkeeper's choice.
    int deriveFor(VatMethod method, books::ChartType chart, const QDate& von);

private:
    enum class KeepLeft { Yes, No };
    int write(const std::vector<Move>& moves, KeepLeft keep);

    platform::db::Connection& connection_;
};

}  // namespace closing
