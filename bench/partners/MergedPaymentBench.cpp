// Posts 5,000 merged payments through "Buchen" of the debtors' open-item window against 5,000 plain
// payments of the same kind of items through the posting engine, in the same books. Each lead is
// merged by "Zahlen" (one item each, as the window merges them): a third with a VAT discount,
// every fifth partner kept in euros and valued again at today's rate, every seventh lead paid in
// part; "Buchen" posts a partner's twenty leads at once. Prints the time per payment and per
// booking written, the ratio per booking, the first against the last thousand leads, both per
// payment against as many bare prepared payments with the page writes per payment, and the book
// invariants; with forced writes on (2,000 leads) and then off.

#include "common/WriteCost.h"

#include "support/PostingBookkeeping.h"
#include "support/TestSession.h"
#include "support/WriteModes.h"

#include "app/Session.h"
#include "partners/Partners.h"
#include "platform/db/Statement.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <vector>

using namespace testsupport;
using benchsupport::WriteCost;
using benchsupport::measureWrites;
using benchsupport::printCost;
using benchsupport::printCostHeader;

namespace {

constexpr int kLeads = 5000;
// Forced writes cost a disk write per page: fewer leads keep that run within minutes.
constexpr int kForcedLeads = 2000;
constexpr int kPerPartner = 20;
constexpr int kFirstPartner = 110000;

int partnerOf(int i)
{
    return kFirstPartner + i / kPerPartner;
}

bool euro(int partnerNr)
{
    return (partnerNr - kFirstPartner) % 5 == 0;
}

Money amountOf(int i)
{
    return Money::fromCents(10000 + (i * 7919) % 500000);
}

int bookings(InSession<PostingBookkeeping>& books)
{
    platform::db::Statement count(books.connection(), QStringLiteral("select count(*) from Buchung"));
    count.execute();
    const int n = count.next() ? static_cast<int>(count.getInt(0)) : 0;
    count.close();
    return n;
}

// Invoices 0 to `count` - 1; the voucher names the set and the number.
std::vector<int> invoices(InSession<PostingBookkeeping>& books, const char* set, int count)
{
    std::vector<int> items;
    for (int i = 0; i < count; ++i) {
        const QString beleg = QStringLiteral("%1-%2").arg(QLatin1String(set)).arg(i);
        const posting::PostingOutcome outcome = books.post(
            books.invoiceRequest(partnerOf(i), beleg, amountOf(i), i % 3 == 0 ? QStringLiteral("V77") : QString()));
        if (outcome.result != posting::PostingResult::Posted) {
            std::printf("invoice %s not posted: %s\n", qPrintable(beleg), qPrintable(outcome.message));
            return {};
        }
        items.push_back(books.item(partnerOf(i), beleg)->OP_Nr);
    }
    return items;
}

// The whole run in the write mode set for new databases; true when every step posted and the books
// are sound.
bool run(int count)
{
    books::BuchhaltungRow settings = PostingBookkeeping::settings();
    settings.AutoBelegNr = 1;
    InSession<PostingBookkeeping> books(settings);
    books.execute(QStringLiteral("insert into ZahlBank (Konto_Nr) values (1020)"));
    const int partners = count / kPerPartner;
    for (int p = 0; p < partners; ++p)
        books.addPartner(books::AccountKind::Debtor, kFirstPartner + p, QStringLiteral("Debitor %1").arg(p),
                         euro(kFirstPartner + p) ? QStringLiteral("EUR") : QStringLiteral("CHF"));
    books.execute(QStringLiteral("update Debitoren set SkontoTage = 10, SkontoSatz = 2"));
    if (!books.reload())
        return false;

    const std::vector<int> leads = invoices(books, "W", count);
    const std::vector<int> engineItems = invoices(books, "E", count);
    if (leads.empty() || engineItems.empty())
        return false;

    partners::TDebitorenOP& window = books.session().Partners().DebitorenOP();
    window.sbDebitorenClick();
    for (int i = 0; i < count; ++i) {
        if (i % 7 == 0) {
            window.cxCheckBox1Click(true);
            window.eGesamtZahlBetragChanged(amountOf(i).scaled(1, 2).roundedToCents());
        }
        window.selectionChanged(partnerOf(i), {leads[i]}, leads[i]);
        window.cbBankIndex = 0;
        if (!window.bZahlenClick()) {
            std::printf("lead %d not merged\n", i);
            return false;
        }
    }
    books.setExchangeRate(1.10);

    // "Buchen": one run per partner with its twenty leads.
    const int before = bookings(books);
    std::vector<qint64> afterPartner;
    bool allPosted = true;
    const WriteCost buchen = measureWrites(books.connection(), count, [&] {
        QElapsedTimer timer;
        timer.start();
        for (int p = 0; p < partners && allPosted; ++p) {
            const std::vector<int> partnerLeads(leads.begin() + p * kPerPartner, leads.begin() + (p + 1) * kPerPartner);
            window.selectionChanged(kFirstPartner + p, partnerLeads, partnerLeads.back());
            window.cxDateEdit1 = QDate(2025, 3, 20);
            allPosted = window.bBuchenClick();
            if (!allPosted)
                std::printf("partner %d not posted: %s\n", kFirstPartner + p, qPrintable(books.prompts().lastMessage()));
            afterPartner.push_back(timer.nsecsElapsed());
        }
    });
    if (!allPosted)
        return false;
    const int buchenBookings = bookings(books) - before;

    // The engine: the other items paid one booking at a time.
    const int engineBefore = bookings(books);
    const WriteCost engine = measureWrites(books.connection(), count, [&] {
        for (int i = 0; i < count && allPosted; ++i) {
            const QString beleg = QStringLiteral("E-%1").arg(i);
            const posting::PostingOutcome outcome = books.post(books.payment(partnerOf(i), beleg, amountOf(i)));
            allPosted = outcome.committed();
            if (!allPosted)
                std::printf("engine payment %d refused: %s\n", i, qPrintable(outcome.message));
        }
    });
    if (!allPosted)
        return false;
    const int engineBookings = bookings(books) - engineBefore;
    // The payments' journal and ledger rows on chart accounts: the bank against the collective account.
    const WriteCost bare = benchsupport::bareBaseline(count, [](int i) {
        return benchsupport::BareBooking::plain(QDate(2025, 3, 20), QStringLiteral("Z-E-%1").arg(i), 1020, 1100, amountOf(i));
    });

    const double buchenPerBooking = buchen.ms / buchenBookings;
    const double enginePerBooking = engine.ms / engineBookings;
    const int partnersPerThousand = 1000 / kPerPartner;
    const double firstMs = afterPartner[partnersPerThousand - 1] / 1e6;
    const double lastMs = (afterPartner.back() - afterPartner[afterPartner.size() - partnersPerThousand - 1]) / 1e6;
    std::printf("%-10s %8s %10s %12s %10s %14s\n", "", "payments", "ms", "ms/payment", "bookings", "ms/booking");
    std::printf("%-10s %8d %10.0f %12.3f %10d %14.3f\n", "Buchen", count, buchen.ms, buchen.ms / count,
                buchenBookings, buchenPerBooking);
    std::printf("%-10s %8d %10.0f %12.3f %10d %14.3f\n", "engine", count, engine.ms, engine.ms / count,
                engineBookings, enginePerBooking);
    std::printf("ratio per booking %.2f (aim 1.5 or below)\n", buchenPerBooking / enginePerBooking);
    std::printf("first thousand leads %.0f ms, last thousand %.0f ms, ratio %.2f (aim 1.2 or below)\n", firstMs, lastMs,
                lastMs / firstMs);
    // A payment is one posting, whatever journal rows it writes (discount, exchange difference).
    std::printf("per payment against as many bare prepared payments (bank against the collective account):\n");
    printCostHeader();
    printCost("bare", bare, bare);
    printCost("Buchen", buchen, bare);
    printCost("engine", engine, bare);
    const QStringList violations = books.bookViolations();
    std::printf("book invariants: %s\n", violations.isEmpty() ? "sound" : qPrintable(violations.mid(0, 10).join('\n')));
    return violations.isEmpty();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    return testsupport::forEachWriteMode([](const testsupport::WriteMode& mode) {
               if (mode.forced)
                   std::printf("(%d leads instead of %d: every commit waits for the disk)\n", kForcedLeads, kLeads);
               return run(mode.forced ? kForcedLeads : kLeads);
           })
               ? 0
               : 1;
}
