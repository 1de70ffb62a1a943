#include "partners/payments/EsrStaging.h"

#include "books/Context.h"
#include "books/collection/KontoLabel.h"
#include "platform/ui/Progress.h"
#include "posting/TBuchungsErfassung.h"

namespace partners::payments {

std::vector<UnstagedCredit> EsrStaging::stage(const std::vector<EsrCredit>& credits, const QDate& today,
                                             platform::Progress& progress)
{
    platform::ProgressRun run(progress, QStringLiteral("ESR-Zahlungen werden importiert …"),
                              static_cast<std::int64_t>(credits.size()), platform::ProgressRun::Cancel::Allowed);
    std::vector<UnstagedCredit> unstaged;
    std::int64_t done = 0;
    for (const EsrCredit& credit : credits) {
        if (!stageOne(credit, today))
            unstaged.push_back({credit.line, credit.reference, credit.amount});
        run.step(++done);
        if (run.cancelled())
            throw EsrStagingCancelled{};
    }
    return unstaged;
}

bool EsrStaging::stageOne(const EsrCredit& credit, const QDate& today)
{
    bool isNumber = false;
    const int debitorNr = parts_.debitor(credit.reference).toInt(&isNumber);
    const books::TKonto* debitor = isNumber ? engine_.context().ContoCollection()->FindKonto(debitorNr) : nullptr;
    if (!debitor || !debitor->isDebtor())
        return false;
    const QString rechnung = parts_.rechnung(credit.reference);

    engine_.cxDateEdit1 = credit.creditDate;
    engine_.cxDateEdit2 = today;
    engine_.cbStammText.Text = credit.reversal ? QStringLiteral("ESR Storno") : QStringLiteral("ESR Gutschrift");
    engine_.cbSoll.setItemIndex(-1);
    engine_.cbSoll.selectText(books::KontoLabel(gegenkonto_.Konto_Nr, gegenkonto_.Konto_Name));
    engine_.cbHaben.setItemIndex(-1);
    engine_.cbHaben.selectText(books::KontoLabel(debitor->Konto_Nr, debitor->Konto_Name));
    if (!engine_.cbSoll.current() || !engine_.cbHaben.current())
        return false;
    engine_.cbMwSt.setItemIndex(-1);
    engine_.eBeleg_Nr = rechnung;
    engine_.eOPBeleg_Nr.Text = rechnung;
    // A debtor kept in a foreign currency pays in it; staging values it at today's rate.
    if (engine_.eFWBetrag.Enabled) {
        engine_.eFWBetrag.setValue(credit.amount);
        engine_.eBasisBetrag.clear();
    } else {
        engine_.eBasisBetrag.setValue(credit.amount);
    }
    engine_.Split = false;
    const posting::PostingOutcome outcome = engine_.OKBtnClick();
    if (outcome.result == posting::PostingResult::DatabaseError)
        throw EsrStagingAborted{};
    return outcome.result == posting::PostingResult::Staged;
}

}  // namespace partners::payments
