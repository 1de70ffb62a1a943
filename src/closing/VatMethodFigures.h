#pragma once

#include "books/ChartType.h"
#include "closing/VatStatement.h"

#include <QDate>
#include <QString>

#include <optional>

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
// only (the tax figures, input tax, 470, 471) stays too: the other return does not read it, and
// switching back finds it again.
//
//     saldoFigureOf("313") == "321";   saldoFigureOf("235") == "235";   saldoFigureOf("3035") == "3035"
class VatMethodFigures {
public:
    // The figure of the saldo form for an account on `figure` of the effective form.
    static QString saldoFigureOf(const QString& figure);
    // The figure of the effective form for an account on `figure` of the saldo form, whose VAT
    // code has `codeRate` (none without a code), in a period starting on `von`.
    static QString effektivFigureOf(const QString& figure, std::optional<platform::Money> codeRate, const QDate& von);

    explicit VatMethodFigures(platform::db::Connection& connection) : connection_(connection) {}

    // Moves every account of the chart to the figures of `method`, in the caller's transaction;
    // `von` is the period's start, whose rates tell the rate lines. Returns the accounts changed.
    // Throws DbError.
    int mapChart(VatMethod method, books::ChartType chart, const QDate& von);

private:
    platform::db::Connection& connection_;
};

}  // namespace closing
