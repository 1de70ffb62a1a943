#pragma once

#include "support/PostingBookkeeping.h"
#include "support/TestSession.h"

#include "support/YearClosing.h"

namespace testsupport {

// The posting bookkeeping after a year (2025) booked through the engine: capital paid in, sales
// with VAT to a Swiss debtor (partly paid) and a German one in EUR, purchases from a Swiss
// creditor and one in EUR, a cash expense, a transfer to the EUR bank, an EUR loan revalued to
// base 0 (its foreign balance stands alone), a machine bought; with two equity accounts for the
// profit (2800 Eigenkapital, 2970 Gewinnvortrag) and the opening accounts 9008 and 9009. Its
// year-end commands write new periods into a folder of their own, and its dialogs are played from
// the members of `YearClosing`.
class YearBookkeeping : public InSession<PostingBookkeeping>, public YearClosing {
public:
    static constexpr int Eigenkapital = 2800;
    static constexpr int Gewinnvortrag = 2970;

    YearBookkeeping();
    // The same year on another settings row (the cash basis: `cashBasisSettings()`).
    explicit YearBookkeeping(const books::BuchhaltungRow& settings);
    ~YearBookkeeping() override;

    // The chart's accounts that a closing needs: the two equity accounts and 9008, 9009.
    static void addClosingAccounts(TemplateBookkeeping& book);

    QString oldPath() const { return databaseParams().database; }

    // Runs a closing into `name`, answering the name and year boxes, the profit split 70/30
    // between 2800 and 2970 unless `shares` was set.
    closing::PeriodClosing::Outcome close(const QString& name = QStringLiteral("Folgejahr"), const QString& year = QStringLiteral("2025"))
    {
        return YearClosing::close(Eigenkapital, Gewinnvortrag, name, year);
    }

    // Closes the open bookkeeping and opens `path` through the lifecycle, the engine ready to post.
    bool switchTo(const QString& path) { return YearClosing::switchTo(*this, path); }
};

}  // namespace testsupport
