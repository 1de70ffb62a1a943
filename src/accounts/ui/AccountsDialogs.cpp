/*
 * Registers a widget class for each chart-of-accounts dialog with the modal dialog service, each
 * one shown over `parent`. Group and top group share `GroupDialogWidget`. The chart editor is
 * installed last, after all of its dialogs are bound.
 */
#include "accounts/ui/AccountsDialogs.h"

#include "accounts/ChartOfAccounts.h"
#include "accounts/ui/GroupDialogWidget.h"
#include "accounts/ui/InsertPositionDialog.h"
#include "accounts/ui/KategorieDialog.h"
#include "accounts/ui/KontoDialog.h"
#include "accounts/ui/KontoPlanDialog.h"
#include "platform/ui/DialogBinding.h"

namespace accounts {

void bindAccountsDialogs(platform::ModalDialogs& dialogs, ChartOfAccounts& chart, QWidget* parent)
{
    platform::bindDialog<KontoPlanDialog>(dialogs, chart.KontoPlan(), parent);
    platform::bindDialog<KontoDialog>(dialogs, chart.Konto(), parent);
    platform::bindDialog<GroupDialogWidget>(dialogs, chart.Group(), parent);
    platform::bindDialog<GroupDialogWidget>(dialogs, chart.TopGroup(), parent);
    platform::bindDialog<InsertPositionDialog>(dialogs, chart.InsertInTree(), parent);
    platform::bindDialog<KategorieDialog>(dialogs, chart.Kategorie(), parent);
    chart.installChartEditor();
}

}  // namespace accounts
