// Posts 2,000 merged payments through "Buchen" of the debtors' open-item window against 2,000 plain
// payments of the same kind of items through the posting engine, in the same books. Each lead is
// merged by "Zahlen" (one item each, as the window merges them): a third with a VAT discount,
// every fifth partner kept in euros and valued again at today's rate, every seventh lead paid in
// part; "Buchen" posts a partner's twenty leads at once. Prints the time per payment and per
// booking written, the ratio per booking, the first against the last fifth of the leads, both per
// payment against as many bare prepared payments with the page writes per payment, each the median
// of five rounds after a warm-up, and the book invariants; with forced writes on (400 leads) and
// then off.

#include "common/BookSize.h"
#include "common/Options.h"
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
using benchsupport::recordCost;

namespace {

constexpr benchsupport::Sized kLeads{2000, 100};
// Forced writes cost a disk write per page: fewer leads keep that run within minutes.
constexpr benchsupport::Sized kForcedLeads{400, 100};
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

// One round in the write mode set for new databases; false when a step did not post.
bool round(benchsupport::Rounds& rounds, int count)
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
    benchsupport::settleDisk();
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
    benchsupport::settleDisk();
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
    const std::size_t fifth = afterPartner.size() / 5;
    const double firstMs = afterPartner[fifth - 1] / 1e6;
    const double lastMs = (afterPartner.back() - afterPartner[afterPartner.size() - fifth - 1]) / 1e6;
    rounds.record("Buchen, ms per booking written", buchenPerBooking);
    rounds.record("engine, ms per booking written", enginePerBooking);
    rounds.record("Buchen bookings a payment", static_cast<double>(buchenBookings) / count);
    rounds.record("ratio per booking Buchen / engine", buchenPerBooking / enginePerBooking);
    rounds.record("last fifth of the leads / first", lastMs / firstMs);
    recordCost(rounds, "bare", bare, bare);
    recordCost(rounds, "Buchen", buchen, bare);
    recordCost(rounds, "engine", engine, bare);
    const QStringList violations = books.bookViolations();
    return rounds.check(violations.isEmpty(), "the books are sound: " + violations.mid(0, 10).join('\n').toStdString());
}

bool run(int count)
{
    benchsupport::Rounds rounds;
    rounds.run([&](int) { rounds.check(round(rounds, count), "every lead merged and posted"); });
    rounds.print("Buchen, ms per booking written", benchsupport::Aim::none(), "ms");
    rounds.print("engine, ms per booking written", benchsupport::Aim::none(), "ms");
    rounds.print("Buchen bookings a payment", benchsupport::Aim::none());
    rounds.print("ratio per booking Buchen / engine", benchsupport::Aim::atMost(1.5));
    rounds.print("last fifth of the leads / first", benchsupport::Aim::atMost(1.2));
    // A payment is one posting, whatever journal rows it writes (discount, exchange difference).
    std::printf("per payment against as many bare prepared payments (bank against the collective account):\n");
    benchsupport::printCosts(rounds, {"bare", "Buchen", "engine"});
    return rounds.sound();
}

}  // namespace

int main(int argc, char** argv)
{
    benchsupport::readOptions(argc, argv);
    QCoreApplication application(argc, argv);
    return testsupport::forEachWriteMode([](const testsupport::WriteMode& mode) {
               if (mode.forced)
                   std::printf("(%d leads instead of %d: every commit waits for the disk)\n", int{kForcedLeads}, int{kLeads});
               return run(mode.forced ? kForcedLeads : kLeads);
           })
               ? 0
               : 1;
}
