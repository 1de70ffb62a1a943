/*
 * Reads one voucher's lines for the open-item panel from two prepared statements: ledger rows of
 * KontoPosition, then pending rows of CBuchung. Each row becomes a date, a signed amount and its
 * shown text. Both statements are bound anew on every call of of(), and each is closed before the
 * next one runs.
 */
#include "journal/VoucherLines.h"

#include "platform/core/NoneMarker.h"

namespace journal {

using platform::Money;
using platform::db::Statement;

QDate DateOrNone(const Statement& row, const QString& column)
{
    // A null date becomes an invalid QDate, so the panel can tell a missing date from a real one.
    return row.isNull(column) ? QDate() : row.getDate(column);
}

QString TextShown(const Statement& row, const QString& column)
{
    return platform::NoneMarker::shown(row.getString(column));
}

VoucherLines::VoucherLines(platform::db::Connection& connection)
    : booked_(connection, QStringLiteral("Select BelegDatum, Text1, SHBasis, SH from KontoPosition where Konto_Nr = :Nr "
                                         "and (Beleg_Nr = :Beleg or KostenStelle_ID = :Beleg) order by Buchung_Nr"))
    , pending_(connection, QStringLiteral("Select BelegDatum, Text1, BasisBetrag, Betrag, SollKonto_Nr from CBuchung "
                                          "where (SollKonto_Nr = :Nr or HabenKonto_Nr = :Nr) "
                                          "and (Beleg_Nr = :Beleg or OPBeleg_Nr = :Beleg) order by CBuchung_Nr"))
{
}

std::vector<OpenItemPanelRow> VoucherLines::of(int kontoNr, bool debtor, const QString& beleg, bool foreign)
{
    std::vector<OpenItemPanelRow> lines;
    booked_.setInt(QStringLiteral("Nr"), kontoNr).setString(QStringLiteral("Beleg"), beleg);
    for (booked_.execute(); booked_.next();)
        lines.push_back({DateOrNone(booked_, QStringLiteral("BelegDatum")), booked_.getMoney(foreign ? QStringLiteral("SH") : QStringLiteral("SHBasis")),
                         TextShown(booked_, QStringLiteral("Text1"))});
    booked_.close();
    pending_.setInt(QStringLiteral("Nr"), kontoNr).setString(QStringLiteral("Beleg"), beleg);
    for (pending_.execute(); pending_.next();) {
        const Money amount = pending_.getMoney(foreign ? QStringLiteral("Betrag") : QStringLiteral("BasisBetrag"));
        const bool debited = pending_.getInt(QStringLiteral("SollKonto_Nr")) == kontoNr;
        // The sign is taken relative to the partner's side. For a debtor, a pending row debiting
        // kontoNr keeps +amount and one crediting it gives -amount; for a creditor this is
        // reversed.
        lines.push_back({DateOrNone(pending_, QStringLiteral("BelegDatum")), debited == debtor ? amount : -amount,
                         TextShown(pending_, QStringLiteral("Text1"))});
    }
    pending_.close();
    return lines;
}

}  // namespace journal
