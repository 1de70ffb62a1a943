// Cash-basis VAT benchmark: on books already holding 100,000 ledger rows under few, often repeated
// vouchers, 1,000 debtor invoices with VAT and their 1,000 first payments under the cash basis,
// against the same under the agreed method in the same round. A payment finds what its item has
// parked by the item's number, never by reading the voucher's ledger rows. The cash basis stays
// within 1.3 times the agreed method with forced writes and 1.4 without: beyond that, what remains
// is the release's own ledger rows and balances, which a first payment writes and an agreed one
// does not. The payments alone carry all of it, so their ratio is shown beside, without an aim.
// Both against bare prepared writes of the same rows; each figure the median of five rounds after a
// warm-up, with forced writes on (400 of each) and then off.

#include "common/BookSize.h"
#include "common/Options.h"
#include "common/WriteCost.h"

#include "support/PostingBookkeeping.h"
#include "support/WriteModes.h"

#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>

namespace {

using benchsupport::BareBooking;
using benchsupport::WriteCost;
using benchsupport::bareBaseline;
using benchsupport::measureWrites;
using benchsupport::recordCost;
using platform::Money;
using testsupport::PostingBookkeeping;

constexpr benchsupport::Sized kFillerRows{100000, 1000};
constexpr benchsupport::Sized kInvoices{1000, 20};
constexpr benchsupport::Sized kForcedInvoices{400, 10};
constexpr benchsupport::Sized kVouchers{5000, 100};
constexpr int kTurn = 100;    // 20 filler rows each; every invoice's voucher among them

// Filler rows that move no balance (SHBasis 0), on the accounts the invoices touch, under the
// invoices' voucher numbers.
void addFiller(PostingBookkeeping& books)
{
    static const int accounts[] = {1100, 2200, 3200, 1020};
    platform::db::TransactionGuard transaction(books.connection());
    platform::db::Statement insert(books.connection(), QStringLiteral(
        "insert into KontoPosition (Buchung_Nr, Konto_Nr, Beleg_Nr, BelegDatum, Text1) "
        "values (:B, :K, :Beleg, :D, 'Vortrag')"));
    for (int i = 0; i < kFillerRows; ++i) {
        insert.setInt(QStringLiteral("B"), 0)
            .setInt(QStringLiteral("K"), accounts[i % 4])
            .setString(QStringLiteral("Beleg"), QStringLiteral("C-%1").arg(i % kVouchers))
            .setDate(QStringLiteral("D"), QDate(2025, 1, 2))
            .execute();
    }
    transaction.commit();
}

// One method's books and what its invoices and payments cost.
struct Method {
    PostingBookkeeping& books;
    WriteCost invoices = WriteCost::empty();
    WriteCost payments = WriteCost::empty();
    bool all = true;
};

bool posted(const posting::PostingOutcome& outcome, const char* kind, int i)
{
    if (outcome.committed())
        return true;
    std::printf("%s %d not posted: %s\n", kind, i, qPrintable(outcome.message));
    return false;
}

Money invoiceAmount(int i)
{
    return Money::fromCents(10770 + (i * 7919) % 200000);
}

// Invoices `from` … `to` - 1 of the method.
void postInvoices(Method& method, int from, int to)
{
    method.invoices += measureWrites(method.books.connection(), to - from, [&] {
        for (int i = from; i < to && method.all; ++i)
            method.all = posted(method.books.post(method.books.invoiceRequest(100001, QStringLiteral("C-%1").arg(i),
                                                                              invoiceAmount(i), QStringLiteral("V77"))),
                                "invoice", i);
    });
}

// First payments `from` … `to` - 1 of the method's invoices.
void postPayments(Method& method, int from, int to)
{
    method.payments += measureWrites(method.books.connection(), to - from, [&] {
        for (int i = from; i < to && method.all; ++i)
            method.all = posted(method.books.post(method.books.payment(100001, QStringLiteral("C-%1").arg(i), "50.00")),
                                "payment", i);
    });
}

bool sound(const Method& method)
{
    const QStringList violations = method.books.bookViolations();
    for (const QString& violation : violations)
        std::printf("books: %s\n", qPrintable(violation));
    return method.all && violations.isEmpty();
}

// Both methods in turns of kTurn invoices, then of as many payments, so that a burst of load on
// the machine (or of the disk, with forced writes) meets both alike.
void round(benchsupport::Rounds& rounds, int count)
{
    PostingBookkeeping agreedBooks;
    PostingBookkeeping cashBooks(PostingBookkeeping::cashBasisSettings());
    addFiller(agreedBooks);
    addFiller(cashBooks);
    Method agreed{agreedBooks};
    Method cash{cashBooks};
    benchsupport::settleDisk();
    for (int from = 0; from < count; from += kTurn) {
        postInvoices(agreed, from, std::min(count, from + kTurn));
        postInvoices(cash, from, std::min(count, from + kTurn));
    }
    for (int from = 0; from < count; from += kTurn) {
        postPayments(agreed, from, std::min(count, from + kTurn));
        postPayments(cash, from, std::min(count, from + kTurn));
    }
    // The same journal and ledger rows on chart accounts: the invoice's gross on the collective
    // account against its net revenue and tax, the payment from the bank.
    benchsupport::settleDisk();
    const WriteCost bareInvoices = bareBaseline(count, [](int i) {
        return BareBooking::withVat(QDate(2025, 3, 10), QStringLiteral("C-%1").arg(i), 1100, 3200, invoiceAmount(i),
                                    QStringLiteral("V77"), 2200, BareBooking::Tax::Output);
    });
    const WriteCost barePayments = bareBaseline(count, [](int i) {
        return BareBooking::plain(QDate(2025, 3, 20), QStringLiteral("Z-C-%1").arg(i), 1020, 1100, Money::fromCents(5000));
    });
    rounds.check(sound(agreed), "the agreed books are sound");
    rounds.check(sound(cash), "the cash-basis books are sound");
    rounds.record("cash basis / agreed, invoices and payments",
                  (cash.invoices.ms + cash.payments.ms) / std::max(1.0, agreed.invoices.ms + agreed.payments.ms));
    rounds.record("cash-basis payments / agreed payments", cash.payments.ms / std::max(1.0, agreed.payments.ms));
    recordCost(rounds, "bare invoices", bareInvoices, bareInvoices);
    recordCost(rounds, "bare payments", barePayments, barePayments);
    recordCost(rounds, "agreed invoices", agreed.invoices, bareInvoices);
    recordCost(rounds, "agreed payments", agreed.payments, barePayments);
    recordCost(rounds, "cash-basis invoices", cash.invoices, bareInvoices);
    recordCost(rounds, "cash-basis payments", cash.payments, barePayments);
}

bool runBothMethods(const testsupport::WriteMode& mode)
{
    // Forced writes cost a disk write per page: fewer bookings keep that run within minutes.
    const int count = mode.forced ? kForcedInvoices : kInvoices;
    std::printf("%d filler ledger rows, %d invoices and %d first payments of one debtor a round\n", int{kFillerRows}, count,
                count);
    if (count < kInvoices)
        std::printf("(fewer than the %d without forced writes: every commit waits for the disk)\n", int{kInvoices});
    benchsupport::Rounds rounds;
    rounds.run([&](int) { round(rounds, count); });
    rounds.print("cash basis / agreed, invoices and payments", benchsupport::Aim::atMost(mode.forced ? 1.3 : 1.4));
    // A first payment's booking carries the four release rows the agreed method does not write; what
    // is parked it finds by the item's number, without reading the ledger.
    rounds.print("cash-basis payments / agreed payments", benchsupport::Aim::none());
    std::printf("against bare prepared writes of the same rows on chart accounts (no open items, no partner rows):\n");
    benchsupport::printCosts(rounds, {"bare invoices", "bare payments", "agreed invoices", "agreed payments",
                                      "cash-basis invoices", "cash-basis payments"});
    return rounds.sound();
}

}  // namespace

int main(int argc, char** argv)
{
    benchsupport::readOptions(argc, argv);
    QCoreApplication app(argc, argv);
    return testsupport::forEachWriteMode(runBothMethods) ? 0 : 1;
}
