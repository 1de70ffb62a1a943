#pragma once

#include "accounts/AccountLookups.h"
#include "accounts/GroupDialog.h"
#include "accounts/TInsertInTree.h"
#include "accounts/TKategorie.h"
#include "accounts/TKontoPlan.h"
#include "accounts/TKontoSet.h"

#include <QStringList>

namespace books {
class Context;
}

namespace accounts {

// The windows of the chart of accounts: the editor and its four dialogs, made once per session.
class ChartOfAccounts {
public:
    ChartOfAccounts(books::Context& context, KontoPlanShell& shell, QStringList currencyCodes);

    TKontoPlan& KontoPlan() { return kontoPlan_; }
    TKontoSet& Konto() { return konto_; }
    TGroup1& Group() { return group_; }
    TGroup& TopGroup() { return topGroup_; }
    TInsertInTree& InsertInTree() { return insertInTree_; }
    // "Konto-Kategorie", opened by the layout designer's "Kategorien bearbeiten".
    TKategorie& Kategorie() { return kategorie_; }

    // The account collection's `LoadTree` runs `Init` and `LoadInTree` and shows the editor; installed
    // once the editor can be shown (its widget bound, or a test playing the user).
    void installChartEditor();

private:
    books::Context& context_;
    AccountLookups lookups_;
    TKontoSet konto_;
    TGroup1 group_;
    TGroup topGroup_;
    TInsertInTree insertInTree_;
    TKontoPlan kontoPlan_;
    TKategorie kategorie_;
};

}  // namespace accounts
