// Cost bookings and the reconciliation account, each against its bare statements, each ratio the
// median of five rounds after a warm-up; both sides are timed in turns of 100, so that a burst of
// load on the machine meets both:
//  - 2,000 one-line cost bookings through the capture as the cost-booking import drives it,
//    against the same header, line and posting inserted by bare prepared statements;
//  - the batch window's selection event in a batch of 10,000 pending rows with a
//    reconciliation account, against one bare range statement over the same rows, per event.

#include "common/BookSize.h"
#include "common/Options.h"
#include "common/Rounds.h"
#include "support/BatchBookkeeping.h"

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

// Cost bookings per round; both sizes, 2000 and 100, are multiples of kTurn, so the last turn
// never runs past the end.
constexpr benchsupport::Sized kBookings{2000, 100};
// Rows in each turn; the capture and the bare statements take turns, so that a burst of load falls
// on both sides.
constexpr int kTurn = 100;
constexpr benchsupport::Sized kRows{10000, 200};
constexpr benchsupport::Sized kEvents{500, 100};

// Gives the same amount to both sides for the same index: i = 1 gives 1000 + 7919 = 8919 cents,
// and i = 100 gives 1000 + 291900 = 292900 cents; results stay between 1000 and 500999 cents.
Money amountOf(int i)
{
    return Money::fromCents(1000 + (i * 7919) % 500000);
}

// Cost centre 10 is inserted and the collection reloaded, because the capture selects "10
// Werkstatt" by its text; both books receive it, so both sides write against the same centre.
void addCostCentre(BatchBookkeeping& books)
{
    books.execute(QStringLiteral("insert into Kosten_ST (KS_Nr, KS_Name, ST) values (10, 'Werkstatt', 0)"));
    books.reloadCollection();
}

// Bookings `from` … `to` - 1 through the capture.
void throughCapture(journal::TKostenBuchungsErfassung& capture, int from, int to)
{
    for (int i = from; i < to; ++i) {
        capture.cbPKostenArt.selectText(QStringLiteral("4000 Materialaufwand"));
        capture.cxDateEdit1 = QDate(2025, 1, 1).addDays(i % 360);
        capture.ceBelegNr = QStringLiteral("K%1").arg(i);
        capture.ceGesamtBetrag.setValue(amountOf(i));
        capture.cbKostenStelle.selectText(QStringLiteral("10 Werkstatt"));
        capture.ceBetrag.setValue(amountOf(i));
        // Each insert click writes one booking from the fields set above; the fields are filled
        // anew for every booking.
        capture.bInsertClick();
    }
}

// The rows the capture writes for booking `i`, by bare prepared statements, one transaction each.
class BareCostBookings {
public:
    // The three statements are prepared once here and only rebound in write, so preparing is not
    // part of the timed loop.
    explicit BareCostBookings(platform::db::Connection& connection)
        : connection_(connection)
        , headerNr_(connection, books::Generator::KostenBuchungNr)
        , lineId_(connection, books::Generator::KBuchungPositionNr)
        , postingId_(connection, books::Generator::KsPositionNr)
        // Every column the capture writes, bound the same way.
        , header_(connection, QStringLiteral("Insert into KostenBuchung (KBuchung_Nr, KostenArt_Nr, BelegDatum, "
                                             "Beleg_Nr, GesamtBetrag, Stapel) values (:N, :A, :D, :B, :G, :S)"))
        , line_(connection, QStringLiteral("Insert into KostenBuchung_Positionen (ID, KBuchung_Nr, KostenStelle_Nr, "
                                           "KostenStelle, KostenTraeger_Nr, KostenTraeger, Betrag) values "
                                           "(:ID, :N, :K, :KN, :T, :TN, :G)"))
        , posting_(connection, QStringLiteral("Insert into Kosten_ST_Positionen (ID, Kosten_ST_Nr, KBuchung_Nr, "
                                              "KostenArt_Nr, Betrag, BelegDatum, Monat, Jahr, Stapel) values "
                                              "(:ID, :K, :N, :A, :G, :D, :M, :J, :S)"))
    {
    }

    // One transaction per booking, the same as the capture, so the comparison covers a commit for
    // each booking.
    void write(int i)
    {
        const QDate date = QDate(2025, 1, 1).addDays(i % 360);
        platform::db::TransactionGuard transaction(connection_);
        // The header number is drawn once and bound as N in all three rows, which ties the line
        // and the posting to their header.
        const int n = headerNr_.next();
        header_.setInt(QStringLiteral("N"), n).setInt(QStringLiteral("A"), 4000).setDate(QStringLiteral("D"), date)
            .setString(QStringLiteral("B"), QStringLiteral("K%1").arg(i)).setMoney(QStringLiteral("G"), amountOf(i))
            .setInt(QStringLiteral("S"), 0).execute();
        line_.setInt(QStringLiteral("ID"), lineId_.next()).setInt(QStringLiteral("N"), n).setInt(QStringLiteral("K"), 10)
            .setString(QStringLiteral("KN"), QStringLiteral("Werkstatt")).setInt(QStringLiteral("T"), 0)
            .setString(QStringLiteral("TN"), QString()).setMoney(QStringLiteral("G"), amountOf(i)).execute();
        // Month and year are split from the booking date itself, so they always agree with the
        // bound BelegDatum.
        posting_.setInt(QStringLiteral("ID"), postingId_.next()).setInt(QStringLiteral("K"), 10).setInt(QStringLiteral("N"), n)
            .setInt(QStringLiteral("A"), 4000).setMoney(QStringLiteral("G"), amountOf(i)).setDate(QStringLiteral("D"), date)
            .setInt(QStringLiteral("M"), date.month()).setInt(QStringLiteral("J"), date.year())
            .setInt(QStringLiteral("S"), 0).execute();
        transaction.commit();
    }

private:
    // Held by reference; in main the BareCostBookings object is declared after its books, so it is
    // destroyed before the connection it uses.
    platform::db::Connection& connection_;
    books::GeneratorDraw headerNr_;
    books::GeneratorDraw lineId_;
    books::GeneratorDraw postingId_;
    platform::db::Statement header_;
    platform::db::Statement line_;
    platform::db::Statement posting_;
};

// Fills the batch for the selection test with one reused insert inside a single transaction.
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
        // Even rows debit 1020 and credit 3200, odd rows debit 4000 and credit 1020, so account
        // 1020 appears in every row.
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
    benchsupport::readOptions(argc, argv);
    QCoreApplication application(argc, argv);

    using benchsupport::msOf;
    benchsupport::Rounds rounds;
    rounds.run([&](int) {
        BatchBookkeeping captureBooks;
        addCostCentre(captureBooks);
        BatchBookkeeping bareBooks;
        addCostCentre(bareBooks);
        journal::TKostenBuchungsErfassung& capture = captureBooks.session().KostenBuchungsErfassung();
        // Init runs before the import flag is set, and the flag stays on for every booking of the
        // round.
        capture.Init();
        capture.CSVKBookingsImport = true;
        BareCostBookings bare(bareBooks.connection());
        double captureMs = 0;
        double bareMs = 0;
        benchsupport::settleDisk();
        for (int from = 0; from < kBookings; from += kTurn) {
            captureMs += msOf([&] { throughCapture(capture, from, from + kTurn); });
            bareMs += msOf([&] {
                for (int i = from; i < from + kTurn; ++i)
                    bare.write(i);
            });
        }
        // Both tables must hold exactly kBookings rows; the capture's last message is added to the
        // check's text to show why a row was left out.
        rounds.check(captureBooks.rows("KostenBuchung") == kBookings && bareBooks.rows("KostenBuchung") == kBookings,
                     "every cost booking written: " + captureBooks.prompts().lastMessage().toStdString());
        rounds.check(captureBooks.prompts().messages().empty(), "no message while capturing");
        rounds.record("capture, ms", captureMs);
        rounds.record("bare, ms", bareMs);
        rounds.record("cost bookings: capture / bare", captureMs / bareMs);
    });
    std::printf("%d one-line cost bookings a round\n", int{kBookings});
    rounds.print("capture, ms", benchsupport::Aim::none(), "ms");
    rounds.print("bare, ms", benchsupport::Aim::none(), "ms");
    rounds.print("cost bookings: capture / bare", benchsupport::Aim::atMost(1.5));

    // Built once, outside the rounds; every round runs the same sequence of events over the same
    // rows.
    BatchBookkeeping batch;
    fillBatch(batch);
    journal::TBookingStapel& stapel = batch.stapel();
    // Rows are reloaded so that PendingRows holds the batch before focusing and indexing into it.
    stapel.reloadRows();
    stapel.setFocusedRow(0);
    // Selecting the reconciliation account on 1020 is what makes each change of focus do the
    // reconciliation work that is measured.
    stapel.Abstimmung().cbAbstimmkonto.selectText(batch.label(1020));
    // Rows spread over the batch, so the ranges run from a few rows to nearly all of them.
    const auto selected = [](int event) { return (event * 7919) % kRows; };
    platform::db::Statement range(batch.connection(), QStringLiteral("Select CBuchung_Nr, Soll, Haben, BasisBetrag from CBuchung "
                                                                     "where CBuchung_Nr >= :Start and CBuchung_Nr <= :AktSel"));
    // The lower end of every bare range; PendingRows must not be empty here.
    const int first = stapel.PendingRows.front().CBuchung_Nr;
    rounds.run([&](int) {
        double eventsMs = 0;
        double rangeMs = 0;
        for (int from = 0; from < kEvents; from += kTurn) {
            eventsMs += msOf([&] {
                for (int event = from; event < from + kTurn; ++event)
                    stapel.setFocusedRow(selected(event));
            });
            rangeMs += msOf([&] {
                for (int event = from; event < from + kTurn; ++event) {
                    range.setInt(QStringLiteral("Start"), first)
                        .setInt(QStringLiteral("AktSel"), stapel.PendingRows[static_cast<std::size_t>(selected(event))].CBuchung_Nr)
                        .execute();
                    // Reading every row to the end makes the fetch part of the bare time, not only
                    // the execute.
                    while (range.next()) {
                    }
                }
            });
        }
        rounds.record("selection, ms per event", eventsMs / kEvents);
        rounds.record("bare range, ms per statement", rangeMs / kEvents);
        // Both sums cover the same events, so their ratio is the ratio of the per-event times
        // recorded above.
        rounds.record("selection / bare range", eventsMs / rangeMs);
    });
    std::printf("%d selection events with a reconciliation account a round\n", int{kEvents});
    rounds.print("selection, ms per event", benchsupport::Aim::none(), "ms");
    rounds.print("bare range, ms per statement", benchsupport::Aim::none(), "ms");
    rounds.print("selection / bare range", benchsupport::Aim::atMost(2.0));
    return rounds.exitCode();
}
