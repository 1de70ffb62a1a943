/*
 * Sets up 40 partners with payment terms and empty status icons, gives each a stock of untimed
 * held items, then times a run of invoices and a run of payments through the posting engine. Each
 * invoice's amount, date, tax code and partner, and each payment's case, follow from the index
 * alone, so payment i settles invoice i through its voucher I-i. runOpenItems records the ratios
 * and costs under fixed labels, and printOpenItems prints those same labels, so it needs a Rounds
 * that runOpenItems has filled.
 */
#include "OpenItemRun.h"

#include "support/PostingBookkeeping.h"

#include "books/datamodule/StatusIcons.h"
#include "platform/db/Statement.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

using benchsupport::WriteCost;
using benchsupport::measureWrites;
using platform::Money;
using testsupport::PostingBookkeeping;

constexpr int kPartners = 40;
constexpr int kDebtors = 30;

// Partners 0–29 are debtors numbered 110000–110029, and partners 30–39 are creditors numbered
// 210000–210009.
int partnerNr(int p)
{
    return p < kDebtors ? 110000 + p : 210000 + (p - kDebtors);
}

// Partners 0, 5, …, 35 hold EUR: six debtors and two creditors.
bool foreignPartner(int p)
{
    return p % 5 == 0;
}

void addPartners(PostingBookkeeping& books)
{
    for (int p = 0; p < kPartners; ++p) {
        books.addPartner(p < kDebtors ? books::AccountKind::Debtor : books::AccountKind::Creditor,
                         partnerNr(p), QStringLiteral("Partner %1").arg(p),
                         foreignPartner(p) ? QStringLiteral("EUR") : QStringLiteral("CHF"));
    }
    // Both icons "E.ico", as the program gives a new partner: a partner without icons would make each
    // partner's first settlement look at all its items to set them.
    const QByteArray empty = books::StatusIcons(books.session().programFolder()).icon(books::StatusIcons::Empty);
    // There is no where clause, so every partner row of both tables gets the empty icon in both
    // columns.
    for (const char* table : {"Debitoren", "Kreditoren"}) {
        platform::db::Statement icons(books.connection(),
                                      QStringLiteral("update %1 set StatusVerbuchen = :Icon, StatusMahnen = :Icon")
                                          .arg(QString::fromLatin1(table)));
        icons.setBlob(QStringLiteral("Icon"), empty).execute();
    }
    // Reloaded after the direct table updates and before the terms are set.
    books.reloadCollection();
    // The last term value is 0.5 for debtors and 0 for creditors.
    for (int p = 0; p < kPartners; ++p)
        books.setTerms(partnerNr(p), {10, 2.0, 30, p < kDebtors ? 0.5 : 0.0});
}

Money invoiceAmount(int i)
{
    // Amounts run from 50.00 up to 2,049.99; for example, i = 1 gives 5,000 + 7,919 = 12,919
    // cents, which is 129.19.
    return Money::fromCents(5000 + (i * 7919) % 200000);
}

QDate invoiceDate(int i)
{
    // Dates spread over the first 300 days of 2025 and repeat after i = 299.
    return QDate(2025, 1, 1).addDays(i % 300);
}

// Posts one booking; false (with a line) when it was not committed.
bool post(PostingBookkeeping& books, const posting::Booking& request, const char* kind, int i)
{
    const posting::PostingOutcome outcome = books.post(request);
    if (outcome.committed())
        return true;
    std::printf("%s %d not posted: %s %s\n", kind, i, qPrintable(outcome.message), qPrintable(outcome.detail));
    return false;
}

posting::Booking invoice(PostingBookkeeping& books, int i, const QString& beleg)
{
    // Invoice i belongs to partner i % 40, so held item k * 40 + p lands on partner p.
    const int p = i % kPartners;
    // Every third invoice has no tax code; the others take V77 for debtors and E77 for creditors.
    const QString code = i % 3 == 0 ? QString() : (p < kDebtors ? QStringLiteral("V77") : QStringLiteral("E77"));
    posting::Booking r = books.invoiceRequest(partnerNr(p), beleg, invoiceAmount(i), code);
    r.BelegDatum = invoiceDate(i);
    return r;
}

// Payment `i` of invoice `i`: in time with discount, partly, over, or exactly, in turn.
posting::Booking payment(PostingBookkeeping& books, int i)
{
    const Money amount = invoiceAmount(i);
    Money paid = amount;
    int days = 20;
    switch (i % 4) {
    // For example, i = 4 gives an amount of 366.76, and 2% of that is 7.3352, rounded to 7.34, so
    // 359.42 is paid 5 days after the invoice. Case 1 pays half, case 2 pays 25.00 over, and case
    // 3 pays the exact amount after 20 days.
    case 0: paid = amount - amount.scaled(2.0, 100.0).roundedToCents(); days = 5; break;
    case 1: paid = amount.scaled(1.0, 2.0).roundedToCents(); break;
    case 2: paid = amount + Money::fromCents(2500); break;
    default: break;
    }
    // The payment names invoice i by its voucher I-i from the timed run, never an H- held item,
    // and carries its own voucher Z-i.
    posting::Booking r = books.payment(partnerNr(i % kPartners), QStringLiteral("I-%1").arg(i), paid);
    r.Beleg_Nr = QStringLiteral("Z-%1").arg(i);
    r.BelegDatum = invoiceDate(i).addDays(days);
    return r;
}

}  // namespace

void runOpenItems(benchsupport::Rounds& rounds, PostingBookkeeping& books, const OpenItemScale& scale,
                  const WriteCost& plain, const WriteCost& bare)
{
    addPartners(books);
    bool posted = true;
    // Held items are posted untimed, heldItems × 40 invoices with each partner getting heldItems
    // of them. A failure stops all further posting, since every loop here tests posted.
    for (int k = 0; k < scale.heldItems && posted; ++k) {
        for (int p = 0; p < kPartners && posted; ++p) {
            const int i = k * kPartners + p;
            posted = post(books, invoice(books, i, QStringLiteral("H-%1").arg(i)), "held item", i);
        }
    }

    benchsupport::settleDisk();
    const WriteCost invoices = measureWrites(books.connection(), scale.invoices, [&] {
        for (int i = 0; i < scale.invoices && posted; ++i)
            posted = post(books, invoice(books, i, QStringLiteral("I-%1").arg(i)), "invoice", i);
    });

    // The payments in fifths: the last against the first shows whether payments slow as items grow.
    const int block = std::max(1, scale.invoices / 5);
    std::vector<qint64> blocks;
    benchsupport::settleDisk();
    const WriteCost payments = measureWrites(books.connection(), scale.invoices, [&] {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < scale.invoices && posted; ++i) {
            // The EUR rate moves now and then: foreign items are settled with an exchange difference.
            if (i % 500 == 0)
                books.setExchangeRate(i % 1000 == 0 ? 1.10 : 1.05);
            posted = post(books, payment(books, i), "payment", i);
            if ((i + 1) % block == 0)
                blocks.push_back(timer.restart());
        }
    });
    // Nothing is recorded when any posting failed.
    if (!rounds.check(posted, "every held item, invoice and payment posted"))
        return;
    const QStringList violations = books.bookViolations();
    rounds.check(violations.isEmpty(), "the open-item books are sound: " + violations.join('\n').toStdString());
    // Each kind is recorded against the plain bookings through the engine and, through recordCost,
    // against the bare writes.
    for (const auto& [kind, cost] : {std::pair{"invoice", invoices}, std::pair{"payment", payments}}) {
        rounds.record(std::string(kind) + " / plain", cost.ratioTo(plain));
        benchsupport::recordCost(rounds, kind, cost, bare);
    }
    // This is the last recorded block's time over the first's; a value above 1 means the payments
    // slowed as the items grew.
    rounds.record("payments: last fifth / first", static_cast<double>(blocks.back()) / static_cast<double>(blocks.front()));
}

void printOpenItems(const benchsupport::Rounds& rounds, const OpenItemScale& scale)
{
    std::printf("\nopen items: %d partners (every fifth in EUR) holding %d items each, %d invoices and payments a round\n",
                kPartners, scale.heldItems, scale.invoices);
    // Invoices and payments write what the plain bookings do not (items, partner rows): their
    // former aim of 1.5 against a plain booking was retired.
    rounds.print("invoice / plain", benchsupport::Aim::none());
    rounds.print("payment / plain", benchsupport::Aim::none());
    rounds.print("payments: last fifth / first", benchsupport::Aim::none());
    benchsupport::printCosts(rounds, {"invoice", "payment"});
}
