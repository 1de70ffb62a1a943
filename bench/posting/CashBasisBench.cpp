// Cash-basis VAT benchmark: on books already holding 100,000 ledger rows under few, often repeated
// vouchers, 5,000 debtor invoices with VAT and their 5,000 first payments under the cash basis,
// against the same under the agreed method in the same run. The moves and releases must find
// their rows through indexes, so the cash basis should stay within 1.3 times the agreed method.

#include "support/PostingBookkeeping.h"

#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

using platform::Money;
using testsupport::PostingBookkeeping;

constexpr int kFillerRows = 100000;
constexpr int kInvoices = 5000;
constexpr int kVouchers = kInvoices;    // every invoice voucher is also a filler voucher, 20 rows each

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

struct Times {
    qint64 invoicesMs = 0;
    qint64 paymentsMs = 0;
    bool sound = false;
};

bool posted(const posting::PostingOutcome& outcome, const char* kind, int i)
{
    if (outcome.committed())
        return true;
    std::printf("%s %d not posted: %s\n", kind, i, qPrintable(outcome.message));
    return false;
}

Times run(PostingBookkeeping& books)
{
    addFiller(books);
    Times times;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kInvoices; ++i) {
        const Money amount = Money::fromCents(10770 + (i * 7919) % 200000);
        if (!posted(books.post(books.invoiceRequest(100001, QStringLiteral("C-%1").arg(i), amount, QStringLiteral("V77"))),
                    "invoice", i))
            return times;
    }
    times.invoicesMs = timer.restart();
    for (int i = 0; i < kInvoices; ++i) {
        if (!posted(books.post(books.payment(100001, QStringLiteral("C-%1").arg(i), "50.00")), "payment", i))
            return times;
    }
    times.paymentsMs = timer.elapsed();
    const QStringList violations = books.bookViolations();
    for (const QString& violation : violations)
        std::printf("books: %s\n", qPrintable(violation));
    times.sound = violations.isEmpty();
    return times;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    PostingBookkeeping agreedBooks;
    const Times agreed = run(agreedBooks);
    PostingBookkeeping cashBooks(PostingBookkeeping::cashBasisSettings());
    const Times cash = run(cashBooks);

    std::printf("%d filler ledger rows, %d invoices and %d first payments of one debtor\n", kFillerRows, kInvoices,
                kInvoices);
    std::printf("%-12s %12s %12s %10s\n", "method", "invoices ms", "payments ms", "books");
    std::printf("%-12s %12lld %12lld %10s\n", "agreed", static_cast<long long>(agreed.invoicesMs),
                static_cast<long long>(agreed.paymentsMs), agreed.sound ? "sound" : "BROKEN");
    std::printf("%-12s %12lld %12lld %10s\n", "cash basis", static_cast<long long>(cash.invoicesMs),
                static_cast<long long>(cash.paymentsMs), cash.sound ? "sound" : "BROKEN");
    const double ratio = static_cast<double>(cash.invoicesMs + cash.paymentsMs)
                         / static_cast<double>(std::max<qint64>(1, agreed.invoicesMs + agreed.paymentsMs));
    std::printf("cash basis / agreed: %.2f (aim: within 1.30)\n", ratio);
    return agreed.sound && cash.sound ? 0 : 1;
}
