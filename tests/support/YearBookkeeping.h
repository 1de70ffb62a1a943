#pragma once

#include "support/PostingBookkeeping.h"
#include "support/TestSession.h"

#include "closing/PeriodClosing.h"
#include "closing/YearEnd.h"

#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace testsupport {

// The amount in the first column of the first row of a query (0 for no row or NULL).
platform::Money moneyOf(platform::db::Connection& connection, const QString& sql);

// The posting bookkeeping after a year (2025) booked through the engine: capital paid in, sales
// with VAT to a Swiss debtor (partly paid) and a German one in EUR, purchases from a Swiss
// creditor and one in EUR, a cash expense, a transfer to the EUR bank, an EUR loan revalued to
// base 0 (its foreign balance stands alone), a machine bought; with two equity accounts for the
// profit (2800 Eigenkapital, 2970 Gewinnvortrag) and the opening accounts 9008 and 9009. Its
// year-end commands write new periods into a folder of their own, and its dialogs are played from
// the members below.
class YearBookkeeping : public InSession<PostingBookkeeping> {
public:
    static constexpr int Eigenkapital = 2800;
    static constexpr int Gewinnvortrag = 2970;

    YearBookkeeping();
    // The same year on another settings row (the cash basis: `cashBasisSettings()`).
    explicit YearBookkeeping(const books::BuchhaltungRow& settings);
    ~YearBookkeeping() override;

    closing::YearEnd& yearEnd() { return *yearEnd_; }
    QString dbFolder() const { return folder_.path(); }
    QString periodPath(const QString& name) const;
    QString oldPath() const { return databaseParams().database; }
    // The files in the folder of new periods, hidden ones too.
    QStringList filesInFolder() const;

    // What the distribution dialog gets: (account, amount) per row; an empty list cancels it.
    std::optional<std::vector<std::pair<int, platform::Money>>> shares;
    // What "Neue Periode" gets, or nothing to close it without OK.
    std::optional<closing::NewPhaseValues> phase = closing::NewPhaseValues{
        QStringLiteral("Muster Treuhand GmbH"), QStringLiteral("Geschäftsjahr 2026"), QDate(2026, 1, 1),
        QDate(2026, 12, 31), QDate(2026, 1, 1)};

    // The year's profit as the closing finds it.
    platform::Money profit();
    // Runs a closing into `name`, answering the name and year boxes, the profit split 70/30
    // between 2800 and 2970 unless `shares` was set.
    closing::PeriodClosing::Outcome close(const QString& name = QStringLiteral("Folgejahr"), const QString& year = QStringLiteral("2025"));

    // Closes the open bookkeeping and opens `path` through the lifecycle, the engine ready to post.
    bool switchTo(const QString& path);

private:
    QTemporaryDir folder_;
    std::unique_ptr<closing::YearEnd> yearEnd_;
};

}  // namespace testsupport
