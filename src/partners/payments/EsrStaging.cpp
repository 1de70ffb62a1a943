/*
 * Books the credits of a checked ESR file one at a time through the poster and collects those that
 * cannot be staged. stage drives the loop, the progress display and cancelling. stageOne finds the
 * debtor from the reference, builds one booking and hands it to the poster.
 */
#include "partners/payments/EsrStaging.h"

#include "books/Context.h"
#include "books/collection/TContoCollection.h"
#include "platform/ui/Progress.h"
#include "posting/Poster.h"

namespace partners::payments {

std::vector<UnstagedCredit> EsrStaging::stage(const std::vector<EsrCredit>& credits, const QDate& today,
                                             platform::Progress& progress)
{
    platform::ProgressRun run(progress, QStringLiteral("ESR-Zahlungen werden importiert …"),
                              static_cast<std::int64_t>(credits.size()), platform::ProgressRun::Cancel::Allowed);
    std::vector<UnstagedCredit> unstaged;
    std::int64_t done = 0;
    for (const EsrCredit& credit : credits) {
        // Unstaged credits keep file order, with their line, reference and signed amount.
        if (!stageOne(credit, today))
            unstaged.push_back({credit.line, credit.reference, credit.amount});
        run.step(++done);
        // Cancel is checked after each credit, so the credit just staged is still part of the
        // caller's transaction, which then stages nothing.
        if (run.cancelled())
            throw EsrStagingCancelled{};
    }
    return unstaged;
}

bool EsrStaging::stageOne(const EsrCredit& credit, const QDate& today)
{
    bool isNumber = false;
    // An empty debtor part fails toInt and is treated like an unknown debtor. With debtor 16/4,
    // "…1234…" gives account 1234.
    const int debitorNr = parts_.debitor(credit.reference).toInt(&isNumber);
    const books::TKonto* debitor = isNumber ? context_.ContoCollection()->FindKonto(debitorNr) : nullptr;
    if (!debitor || !debitor->isDebtor())
        return false;
    // Both accounts must be known to the poster before a booking is built.
    if (!poster_.knowsAccount(gegenkonto_.Konto_Nr) || !poster_.knowsAccount(debitor->Konto_Nr))
        return false;
    const QString rechnung = parts_.rechnung(credit.reference);

    posting::Booking booking;
    booking.BelegDatum = credit.creditDate;
    booking.BuchungsDatum = today;
    booking.Text = credit.reversal ? QStringLiteral("ESR Storno") : QStringLiteral("ESR Gutschrift");
    booking.Soll = gegenkonto_.Konto_Nr;
    // A reversal keeps the same accounts; only its text and its negative amount differ.
    booking.Haben = debitor->Konto_Nr;
    booking.Beleg_Nr = rechnung;
    booking.OPBeleg_Nr = rechnung;
    // A debtor kept in a foreign currency pays in it; staging values it at today's rate.
    if (poster_.takesForeignAmount(booking.Soll, booking.Haben))
        booking.FWBetrag = credit.amount;
    else
        booking.BasisBetrag = credit.amount;
    booking.MwSt_Code = QString();
    const posting::PostingOutcome outcome = poster_.stage(booking);
    // A database error aborts the whole run. Any other result than Staged leaves only this credit
    // unstaged.
    if (outcome.result == posting::PostingResult::DatabaseError)
        throw EsrStagingAborted{};
    return outcome.result == posting::PostingResult::Staged;
}

}  // namespace partners::payments
