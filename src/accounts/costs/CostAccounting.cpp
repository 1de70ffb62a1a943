/*
 * Builds the cost accounting windows from one context, hands each list window its entry dialog,
 * and binds the menu commands and the close-with-bookkeeping callbacks to them.
 */
#include "accounts/costs/CostAccounting.h"

#include "books/Context.h"
#include "books/ShellHooks.h"
#include "platform/report/ReportEngine.h"

namespace accounts {

// Members are initialized in declaration order, so each entry dialog exists before the list window
// that is given a reference to it.
CostAccounting::CostAccounting(books::Context& context, TInsertInTree& insertInTree)
    : context_(context)
    , kostenSTErfassung_(context)
    , kostenSTVerwaltung_(context, kostenSTErfassung_)
    , kostenVerteilungsErfassung_(context)
    , kostenVerteilungsVerwaltung_(context, kostenVerteilungsErfassung_)
    , kostenPlan_(context, insertInTree)
{
}

void CostAccounting::mBABClick()
{
    context_.Reports().showStandard(QStringLiteral("BABReport"), QStringLiteral("BAB.fr3"));
}

void CostAccounting::install(books::ShellHooks& hooks)
{
    using books::Command;
    // Each lambda captures this, so this object must outlive the hooks that hold the commands and
    // callbacks.
    hooks.setCommand(Command::KostenstellenClick, [this] { kostenSTVerwaltung_.KostenstellenClick(); });
    hooks.setCommand(Command::KostenverteilungClick, [this] { kostenVerteilungsVerwaltung_.KostenverteilungClick(); });
    hooks.setCommand(Command::mBABClick, [this] { mBABClick(); });
    hooks.setCommand(Command::KostenstellenplanClick, [this] { kostenPlan_.KostenstellenplanClick(); });
    hooks.registerWorkingWindow([this] { kostenSTVerwaltung_.closeWindow(); });
    hooks.registerWorkingWindow([this] { kostenVerteilungsVerwaltung_.closeWindow(); });
}

}  // namespace accounts
