/*
 * Builds the booked year for closing tests: the session-backed posting fixture is made first, the
 * closing helper binds to its session, then the closing accounts are added, the engine reloaded
 * and the year's bookings posted in turn. A failed reload or any refused booking throws, so a test
 * never starts on a partial year.
 */
#include "support/YearBookkeeping.h"

#include "platform/db/Statement.h"

#include <stdexcept>

namespace testsupport {

using platform::Money;

YearBookkeeping::YearBookkeeping()
    : YearBookkeeping(settings())
{
}

YearBookkeeping::YearBookkeeping(const books::BuchhaltungRow& settings)
    : InSession<PostingBookkeeping>(settings)
    , YearClosing(session(), prompts())
{
    addClosingAccounts(*this);
    if (!reload())
        throw std::runtime_error("the posting engine did not start");

    const auto must = [](const posting::PostingOutcome& outcome) {
        if (!outcome.committed())
            throw std::runtime_error(("a booking of the year was refused: " + outcome.message).toStdString());
    };
    must(post(request(1020, Eigenkapital, "50000.00")));
    invoice(100001, QStringLiteral("R-1"), "1077.00", QStringLiteral("V77"));
    must(post(payment(100001, QStringLiteral("R-1"), "500.00")));
    invoice(100002, QStringLiteral("R-2"), "1000.00");
    invoice(200001, QStringLiteral("K-1"), "2154.00", QStringLiteral("E77"));
    invoice(200003, QStringLiteral("K-2"), "500.00");
    must(post(request(4000, 1000, "300.00", QStringLiteral("E77"))));
    // Foreign-currency bookings pass 0 as the amount and carry theirs in FWBetrag.
    posting::Booking transfer = request(1025, 1020, "0");
    transfer.FWBetrag = m("2000.00");
    must(post(transfer));
    posting::Booking loan = request(1020, 2030, "0");
    loan.FWBetrag = m("1000.00");
    must(post(loan));
    // Revalued to base 0: the loan stands in EUR alone.
    must(post(request(2030, 6950, "1080.00")));
    must(post(request(1500, 1020, "10000.00")));
    posting::Booking autumn = request(1020, 3200, "2154.00", QStringLiteral("V77"));
    autumn.BelegDatum = QDate(2025, 10, 31);
    must(post(autumn));
}

YearBookkeeping::~YearBookkeeping() = default;

void YearBookkeeping::addClosingAccounts(TemplateBookkeeping& book)
{
    // The equity accounts go in column 2 with categories 211 and 214; the opening accounts go in
    // column 5 with none.
    book.addKonto(Eigenkapital, QStringLiteral("Eigenkapital"), 2, 211);
    book.addKonto(Gewinnvortrag, QStringLiteral("Gewinnvortrag"), 2, 214);
    book.addKonto(9008, QStringLiteral("Eröffnung Debitoren"), 5);
    book.addKonto(9009, QStringLiteral("Eröffnung Kreditoren"), 5);
}

}  // namespace testsupport
