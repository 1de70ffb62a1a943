// Cost bookings and the reconciliation account, each against its bare statements, in one run:
//  - 10,000 one-line cost bookings through the capture as the cost-booking import drives it,
//    against the same header, line and posting inserted by bare prepared statements;
//  - the batch window's selection event in a batch of 10,000 pending rows with a
//    reconciliation account, against one bare range statement over the same rows, per event.

#include "support/BatchBookkeeping.h"
#include "support/TimedStep.h"

#include "app/Session.h"
#include "books/generators/Generators.h"
#include "journal/TBookingStapel.h"
#include "journal/costs/TKostenBuchungsErfassung.h"
#include "journal/reconciliation/Reconciliation.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"

#include <QCoreApplication>

#include <cstdio>

using namespace testsupport;

namespace {

constexpr int kBookings = 10000;
constexpr int kRows = 10000;
constexpr int kEvents = 500;

Money amountOf(int i)
{
    return Money::fromCents(1000 + (i * 7919) % 500000);
}

void addCostCentre(BatchBookkeeping& books)
{
    books.execute(QStringLiteral("insert into Kosten_ST (KS_Nr, KS_Name, ST) values (10, 'Werkstatt', 0)"));
    books.reloadCollection();
}

qint64 throughCapture(BatchBookkeeping& books)
{
    journal::TKostenBuchungsErfassung& capture = books.session().KostenBuchungsErfassung();
    capture.Init();
    capture.CSVKBookingsImport = true;
    return timed("capture: 10,000 one-line cost bookings", [&] {
        for (int i = 0; i < kBookings; ++i) {
            capture.cbPKostenArt.selectText(QStringLiteral("4000 Materialaufwand"));
            capture.cxDateEdit1 = QDate(2025, 1, 1).addDays(i % 360);
            capture.ceBelegNr = QStringLiteral("K%1").arg(i);
            capture.ceGesamtBetrag.setValue(amountOf(i));
            capture.cbKostenStelle.selectText(QStringLiteral("10 Werkstatt"));
            capture.ceBetrag.setValue(amountOf(i));
            capture.bInsertClick();
        }
    });
}

qint64 bare(BatchBookkeeping& books)
{
    platform::db::Connection& connection = books.connection();
    books::GeneratorDraw headerNr(connection, books::Generator::KostenBuchungNr);
    books::GeneratorDraw lineId(connection, books::Generator::KBuchungPositionNr);
    books::GeneratorDraw postingId(connection, books::Generator::KsPositionNr);
    // Every column the capture writes, bound the same way.
    platform::db::Statement header(connection, QStringLiteral("Insert into KostenBuchung (KBuchung_Nr, KostenArt_Nr, BelegDatum, "
                                                              "Beleg_Nr, GesamtBetrag, Stapel) values (:N, :A, :D, :B, :G, :S)"));
    platform::db::Statement line(connection, QStringLiteral("Insert into KostenBuchung_Positionen (ID, KBuchung_Nr, KostenStelle_Nr, "
                                                            "KostenStelle, KostenTraeger_Nr, KostenTraeger, Betrag) values "
                                                            "(:ID, :N, :K, :KN, :T, :TN, :G)"));
    platform::db::Statement posting(connection, QStringLiteral("Insert into Kosten_ST_Positionen (ID, Kosten_ST_Nr, KBuchung_Nr, "
                                                               "KostenArt_Nr, Betrag, BelegDatum, Monat, Jahr, Stapel) values "
                                                               "(:ID, :K, :N, :A, :G, :D, :M, :J, :S)"));
    return timed("bare: the same rows by prepared inserts", [&] {
        for (int i = 0; i < kBookings; ++i) {
            const QDate date = QDate(2025, 1, 1).addDays(i % 360);
            platform::db::TransactionGuard transaction(connection);
            const int n = headerNr.next();
            header.setInt(QStringLiteral("N"), n).setInt(QStringLiteral("A"), 4000).setDate(QStringLiteral("D"), date)
                .setString(QStringLiteral("B"), QStringLiteral("K%1").arg(i)).setMoney(QStringLiteral("G"), amountOf(i))
                .setInt(QStringLiteral("S"), 0).execute();
            line.setInt(QStringLiteral("ID"), lineId.next()).setInt(QStringLiteral("N"), n).setInt(QStringLiteral("K"), 10)
                .setString(QStringLiteral("KN"), QStringLiteral("Werkstatt")).setInt(QStringLiteral("T"), 0)
                .setString(QStringLiteral("TN"), QString()).setMoney(QStringLiteral("G"), amountOf(i)).execute();
            posting.setInt(QStringLiteral("ID"), postingId.next()).setInt(QStringLiteral("K"), 10).setInt(QStringLiteral("N"), n)
                .setInt(QStringLiteral("A"), 4000).setMoney(QStringLiteral("G"), amountOf(i)).setDate(QStringLiteral("D"), date)
                .setInt(QStringLiteral("M"), date.month()).setInt(QStringLiteral("J"), date.year())
                .setInt(QStringLiteral("S"), 0).execute();
            transaction.commit();
        }
    });
}

void fillBatch(BatchBookkeeping& books)
{
    const auto& columns = books::CBuchungColumns();
    platform::db::Statement insert(books.connection(), columns.insertSql(QStringLiteral("CBuchung")));
    books::GeneratorDraw numbers(books.connection(), books::Generator::CBuchungNr);
    platform::db::TransactionGuard transaction(books.connection());
    for (int i = 0; i < kRows; ++i) {
        books::CBuchungRow row;
        row.CBuchung_Nr = numbers.next();
        row.BelegDatum = QDate(2025, 1, 1).addDays(i % 360);
        row.BuchungsDatum = row.BelegDatum;
        row.Beleg_Nr = QStringLiteral("S%1").arg(i);
        row.BasisBetrag = amountOf(i);
        const bool income = i % 2 == 0;
        row.SollKonto_Nr = income ? 1020 : 4000;
        row.HabenKonto_Nr = income ? 3200 : 1020;
        row.Soll = books.label(row.SollKonto_Nr);
        row.Haben = books.label(row.HabenKonto_Nr);
        columns.bind(insert, row);
        insert.execute();
    }
    transaction.commit();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);

    // Two rounds; the first warms the engine up.
    for (int round = 1; round <= 2; ++round) {
        BatchBookkeeping captureBooks;
        addCostCentre(captureBooks);
        const qint64 captureMs = throughCapture(captureBooks);
        BatchBookkeeping bareBooks;
        addCostCentre(bareBooks);
        const qint64 bareMs = bare(bareBooks);
        std::printf("round %d cost bookings: capture %lld ms, bare %lld ms, ratio %.2f (aim <= 1.5), messages %lld\n", round,
                    static_cast<long long>(captureMs), static_cast<long long>(bareMs),
                    static_cast<double>(captureMs) / static_cast<double>(bareMs),
                    static_cast<long long>(captureBooks.prompts().messages().size()));
    }

    BatchBookkeeping batch;
    fillBatch(batch);
    journal::TBookingStapel& stapel = batch.stapel();
    stapel.reloadRows();
    stapel.setFocusedRow(0);
    stapel.Abstimmung().cbAbstimmkonto.selectText(batch.label(1020));
    // Rows spread over the batch, so the ranges run from a few rows to nearly all of them.
    const auto selected = [](int event) { return (event * 7919) % kRows; };
    const qint64 eventsMs = timed("selection: 500 events with a reconciliation account", [&] {
        for (int event = 0; event < kEvents; ++event)
            stapel.setFocusedRow(selected(event));
    });
    platform::db::Statement range(batch.connection(), QStringLiteral("Select CBuchung_Nr, Soll, Haben, BasisBetrag from CBuchung "
                                                                     "where CBuchung_Nr >= :Start and CBuchung_Nr <= :AktSel"));
    const int first = stapel.PendingRows.front().CBuchung_Nr;
    const qint64 rangeMs = timed("bare: 500 range statements over the same rows", [&] {
        for (int event = 0; event < kEvents; ++event) {
            range.setInt(QStringLiteral("Start"), first)
                .setInt(QStringLiteral("AktSel"), stapel.PendingRows[static_cast<std::size_t>(selected(event))].CBuchung_Nr)
                .execute();
            while (range.next()) {
            }
        }
    });
    std::printf("selection: %.3f ms per event, bare range %.3f ms per statement, ratio %.2f (aim <= 2)\n",
                static_cast<double>(eventsMs) / kEvents, static_cast<double>(rangeMs) / kEvents,
                static_cast<double>(eventsMs) / static_cast<double>(std::max<qint64>(rangeMs, 1)));
    return 0;
}
