/*
 * Builds the chart-of-accounts editor and its dialogs once, over the context's first connection,
 * and installs the callback that the account collection uses to open the editor.
 */
#include "accounts/ChartOfAccounts.h"

#include "books/Context.h"
#include "books/collection/ContoCollectionLoader.h"
#include "platform/ui/ModalDialogs.h"

namespace accounts {

// `konto_` receives `lookups_`, and `kontoPlan_` receives the dialogs, so their declaration order
// must keep those members ahead.
ChartOfAccounts::ChartOfAccounts(books::Context& context, KontoPlanShell& shell, QStringList currencyCodes)
    : context_(context)
    , lookups_(context.UniDBConnection1())
    , konto_(context.prompts(), context.State(), lookups_, std::move(currencyCodes))
    , group_(context.prompts())
    , topGroup_(context.prompts())
    , kontoPlan_(context, shell, konto_, group_, topGroup_, insertInTree_)
    , kategorie_(context)
{
}

void ChartOfAccounts::installChartEditor()
{
    context_.ContoLoader().setChartEditor([this] {
        kontoPlan_.Init();
        kontoPlan_.LoadInTree();
        context_.dialogs().showModal(kontoPlan_);
    });
}

}  // namespace accounts
