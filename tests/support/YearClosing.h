#pragma once

#include "support/TestSession.h"

#include "app/Session.h"
#include "closing/PeriodClosing.h"
#include "closing/YearEnd.h"
#include "platform/core/Money.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace testsupport {

// The amount in the first column of the first row of a query (0 for no row or NULL).
platform::Money moneyOf(platform::db::Connection& connection, const QString& sql);

// The year-end closing of the session's bookkeeping, played as the bookkeeper plays it: new
// periods go into a folder of their own, the distribution dialog takes `shares`, "Neue Periode"
// takes `phase`, and the name and year boxes are answered. The chart needs the equity accounts of
// the shares and the opening accounts 9000, 9008 and 9009.
class YearClosing {
public:
    YearClosing(app::Session& session, platform::ScriptedPrompts& prompts);
    ~YearClosing();
    YearClosing(const YearClosing&) = delete;
    YearClosing& operator=(const YearClosing&) = delete;

    closing::YearEnd& yearEnd() { return *yearEnd_; }
    QString dbFolder() const { return folder_.path(); }
    QString periodPath(const QString& name) const;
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
    // Runs a closing into `name`, answering the name and year boxes; the profit goes to the
    // accounts of `shares`, or 70/30 to `firstEquity` and `secondEquity` unless they are set.
    closing::PeriodClosing::Outcome close(int firstEquity, int secondEquity, const QString& name, const QString& year);

    // Closes the book's bookkeeping and opens `path` through the lifecycle, the engine ready to post.
    static bool switchTo(InSession<PostingBookkeeping>& book, const QString& path);

private:
    app::Session& session_;
    platform::ScriptedPrompts& prompts_;
    QTemporaryDir folder_;
    std::unique_ptr<closing::YearEnd> yearEnd_;
};

}  // namespace testsupport
