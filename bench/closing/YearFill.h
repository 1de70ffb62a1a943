#pragma once

// A grown year for the closing benchmarks: `bookings` bookings of 2025 written straight into the
// journal and the ledger of the year bookkeeping, on 1,000 accounts of their own, and 5,000 open
// items of its Swiss debtor.

#include "common/BookSize.h"

#include "support/YearBookkeeping.h"

#include "platform/core/Money.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"

#include <QDate>

#include <map>

constexpr benchsupport::Sized kYearAccounts{1000, 100};
constexpr benchsupport::Sized kYearOpenItems{5000, 50};

// Accounts 10000… over the four classes, balanced bookings over 2025 between them, their balances
// set from the ledger; open items of the Swiss debtor whose sum is its balance.
inline void fillYear(testsupport::YearBookkeeping& book, int bookings)
{
    platform::db::Connection& connection = book.connection();
    platform::db::TransactionGuard transaction(connection);
    platform::db::Statement account(connection, QStringLiteral(
        "insert into Konto (Spalten_Nr, Spalten_Name, StructA_Nr, StructA_Name, StructAB_Nr, StructAB_Name, Konto_Nr, Name)"
        " values (:S, 'Klasse', :A, 'Obergruppe', :AB, 'Gruppe', :K, :N)"));
    for (int i = 0; i < kYearAccounts; ++i) {
        const int spalte = i % 4 + 1;
        account.setInt("S", spalte).setInt("A", spalte * 10 + i % 5).setInt("AB", spalte * 100 + i % 25)
            .setInt("K", 10000 + i).setString("N", QStringLiteral("Konto %1").arg(10000 + i)).execute();
    }
    platform::db::Statement journal(connection, QStringLiteral(
        "insert into Buchung (Buchung_Nr, Beleg_Nr, BelegDatum, BuchungsDatum, Text1, SollKonto_Nr, HabenKonto_Nr, "
        "BasisBetrag, Betrag) values (:B, :B, :D, :D, 'Massenbuchung', :Soll, :Haben, :Betrag, :Betrag)"));
    platform::db::Statement row(connection, QStringLiteral(
        "insert into KontoPosition (Buchung_Nr, Konto_Nr, BelegDatum, Text1, SollBasis, HabenBasis, SHBasis)"
        " values (:B, :K, :D, 'Massenbuchung', :Soll, :Haben, :SH)"));
    for (int i = 0; i < bookings; ++i) {
        const int soll = 10000 + (i * 7) % kYearAccounts;
        const int haben = 10000 + (i * 7 + 3) % kYearAccounts;
        const platform::Money amount = platform::Money::fromCents(1000 + i % 50000);
        const QDate date = QDate(2025, 1, 1).addDays(i % 365);
        const int nr = 1000000 + i;
        journal.setInt("B", nr).setDate("D", date).setInt("Soll", soll).setInt("Haben", haben).setMoney("Betrag", amount)
            .execute();
        row.setInt("B", nr).setInt("K", soll).setDate("D", date).setMoney("Soll", amount).setMoney("Haben", platform::Money())
            .setMoney("SH", amount).execute();
        row.setInt("B", nr).setInt("K", haben).setDate("D", date).setMoney("Soll", platform::Money()).setMoney("Haben", amount)
            .setMoney("SH", -amount).execute();
    }
    // Debits raise assets and expenses, credits liabilities and revenue.
    connection.execute(QStringLiteral(
        "update Konto k set Saldo = (select coalesce(sum(p.SHBasis), 0) from KontoPosition p where p.Konto_Nr = k.Konto_Nr)"
        " * (case when k.Spalten_Nr in (2, 4) then -1 else 1 end) where k.Konto_Nr >= 10000"));
    platform::db::Statement item(connection, QStringLiteral(
        "insert into Debitoren_OP (OP_Nr, Debitor_Nr, Beleg, BelegDatum, OffenerBetrag, OffenerBasisBetrag, RestBetrag, "
        "RestBasisBetrag) values (:Nr, 100001, :Beleg, '2025-06-30', 10, 10, 10, 10)"));
    for (int i = 0; i < kYearOpenItems; ++i)
        item.setInt("Nr", 500000 + i).setString("Beleg", QStringLiteral("M-%1").arg(i)).execute();
    // The debtor's account and the collective account hold what the items hold (10.00 each).
    const int held = kYearOpenItems * 10;
    connection.execute(QStringLiteral("update Konto set Saldo = Saldo + %1 where Konto_Nr in (100001, 1100)").arg(held));
    connection.execute(QStringLiteral("update Konto set Saldo = Saldo + %1 where Konto_Nr = 2800").arg(held));
    transaction.commit();
}

// Every account's balance by its number.
inline std::map<std::int64_t, platform::Money> balancesOf(platform::db::Connection& connection)
{
    std::map<std::int64_t, platform::Money> found;
    platform::db::Statement rows(connection, QStringLiteral("select Konto_Nr, Saldo from Konto where Konto_Nr <> 0"));
    for (rows.execute(); rows.next();)
        found[rows.getInt(0)] = rows.getMoney(1);
    return found;
}
