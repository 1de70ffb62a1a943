/*
 * Writes all rows in one transaction through two prepared statements that are rebound on every
 * pass. Buchung_Nr runs from 1 to n, and rows whose number is a multiple of 10 get Split = 1 and
 * two BookingPositions rows. Position IDs count up only across those split rows, so n = 100 gives
 * splits on rows 10, 20, …, 100 and IDs 1 to 20.
 */
#pragma once

// A journal of `n` rows written straight into `Buchung` (every tenth a merged split booking with
// two positions), for the journal benchmarks.

#include "support/BatchBookkeeping.h"

#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"

inline void fillJournal(testsupport::BatchBookkeeping& books, int n)
{
    platform::db::TransactionGuard transaction(books.connection());
    platform::db::Statement journal(
        books.connection(),
        QStringLiteral("insert into Buchung (Buchung_Nr, Beleg_Nr, BelegDatum, BuchungsDatum, Text1, SollKonto_Nr, "
                       "HabenKonto_Nr, Soll, Haben, BasisBetrag, OPBeleg_Nr, Split) values (:Nr, :Beleg, :Datum, :Datum, "
                       ":Text, 1000, 1020, '1000 Kasse', '1020 Bank', :Betrag, :OP, :Split)"));
    platform::db::Statement position(
        books.connection(),
        QStringLiteral("insert into BookingPositions (ID, Booking_Nr, GegenKonto_Nr, GegenKonto, BasisBetrag, Text) "
                       "values (:ID, :Nr, 1020, '1020 Bank', :Betrag, 'Teil')"));
    int id = 0;
    for (int i = 1; i <= n; ++i) {
        const bool split = i % 10 == 0;
        // Beleg_Nr repeats every 5,000 rows, and dates cycle through 365 days. Every seventh row
        // gets an OP number R0…R899; the others get an empty string.
        journal.setInt(QStringLiteral("Nr"), i)
            .setString(QStringLiteral("Beleg"), QString::number(i % 5000))
            .setDate(QStringLiteral("Datum"), QDate(2025, 1, 1).addDays(i % 365))
            .setString(QStringLiteral("Text"), QStringLiteral("Buchung %1").arg(i))
            .setMoney(QStringLiteral("Betrag"), platform::Money::fromCents(100 + i % 100000))
            .setString(QStringLiteral("OP"), i % 7 == 0 ? QStringLiteral("R%1").arg(i % 900) : QString())
            .setInt(QStringLiteral("Split"), split ? 1 : 0)
            .execute();
        // Because split is part of the loop condition, non-split rows add no positions. Each
        // position points back to row i through Nr and carries 50 cents.
        for (int p = 0; split && p < 2; ++p)
            position.setInt(QStringLiteral("ID"), ++id).setInt(QStringLiteral("Nr"), i)
                .setMoney(QStringLiteral("Betrag"), platform::Money::fromCents(50)).execute();
    }
    transaction.commit();
}

