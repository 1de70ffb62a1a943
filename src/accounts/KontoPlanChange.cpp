// Changing and deleting an element.
#include "accounts/TKontoPlan.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "platform/db/DbError.h"
#include "platform/ui/Prompts.h"

#include <algorithm>

namespace accounts {

void TKontoPlan::UpdateInTreeViewClick(int tag)
{
    // refusedInWrongTree and refusedWithoutNode dereference AktTreeView, so the null check must
    // come first. AktTreeViewID takes the clicked tree's tag before the two are compared.
    if (refusedWithoutTree())
        return;
    AktTreeViewID = tag;
    if (refusedInWrongTree() || refusedWithoutNode())
        return;
    ChartNode* node = AktTreeView->Selected;
    // Protected nodes are refused before any flag changes.
    if (node->data().isProtected()) {
        context_.prompts().message(editortexts::kNoChange);
        return;
    }
    InsertFlag = false;
    UpdateFlag = true;
    // Akt_UpdateTreeNode lets askGroup and askKonto fill the dialog with the current name.
    Akt_UpdateTreeNode = node;
    AktElement_Nr = node->data().Nr;
    try {
        if (node->isSuperGroup())
            changeSuperGroup(*node);
        else if (node->isGroup())
            changeGroup(*node);
        else
            changeKonto(*node);
    } catch (const platform::db::DbError& error) {
        showDbError(error);
    }
    // UpdateFlag is reset whether the change succeeded, was cancelled or failed with a database
    // error.
    UpdateFlag = false;
}

void TKontoPlan::changeSuperGroup(ChartNode& node)
{
    // A rename passes no number checker, since the number is not changed.
    if (!askGroup(topGroup_, {}))
        return;
    // The database is updated first. If it throws, renamed is never reached and the node keeps its
    // old name.
    statements_.QryUpdTop(AktTreeViewID, node.data().Nr, GroupDlgResult.Element_Name);
    renamed(node);
}

void TKontoPlan::renamed(ChartNode& node)
{
    TTreeNodeDataPointer data = node.data();
    data.Name = GroupDlgResult.Element_Name;
    node.setData(data);
    reloadClassList();
}

void TKontoPlan::changeGroup(ChartNode& node)
{
    if (!askGroup(group_, {}))
        return;
    const NodePlace place = node.place();
    // A group under a super-group is addressed by both numbers, while a top-level group
    // (StructA_Nr 0) is addressed by its own number only.
    if (place.StructA_Nr != 0)
        statements_.QryUpdateNameGroup(AktTreeViewID, place.StructA_Nr, node.data().Nr, GroupDlgResult.Element_Name);
    else
        statements_.QryUpdGrp2(AktTreeViewID, node.data().Nr, GroupDlgResult.Element_Name);
    renamed(node);
}

void TKontoPlan::changeKonto(ChartNode& node)
{
    // The account dialog receives the node's current data before it is shown.
    konto_.UpdateNodeData = node.data();
    if (!askKonto({}, {}))
        return;
    TTreeNodeDataPointer data = node.data();
    data.Name = KontoDlgResult.Element_Name;
    data.Kennzahl = KontoDlgResult.Element_Kennzahl;
    data.Kategorie = KontoDlgResult.Element_Kategorie;
    // A checked box gives "V" only in tree 1 and "M" only in tree 2. Trees 3 and 4 store "e" even
    // when the box is checked.
    data.MwSt_Konto = !MwStKonto_Checked ? QStringLiteral("e")
                      : AktTreeViewID == 1 ? QStringLiteral("V")
                      : AktTreeViewID == 2 ? QStringLiteral("M")
                                           : QStringLiteral("e");
    // A VAT code is kept only on an account that is not itself a VAT account. A "V" or "M" account
    // gets an empty code, and that code is also written as MwSt_Satz.
    data.MwSt_Code = data.MwSt_Konto == QLatin1String("e") ? KontoDlgResult.Element_MwStNr : QString();
    // Cost centre and distribution apply only to expense and revenue (trees 3 and 4) and are 0
    // elsewhere.
    const bool costs = AktTreeViewID == 3 || AktTreeViewID == 4;
    data.EKostenStelle = costs ? KontoDlgResult.Element_EKostenStelle : 0;
    data.KostenVerteilungs_Nr = costs ? konto_.SelectedKostenVerteilungs_Nr : 0;

    ChartRow row;
    row.Spalten_Nr = AktTreeViewID;
    row.Konto_Nr = data.Nr;
    row.Name = data.Name;
    row.Kennzahl = data.Kennzahl;
    row.Kategorie = data.Kategorie;
    row.MwSt_Satz = data.MwSt_Code;
    row.MwSt_Konto = data.MwSt_Konto;
    row.EKostenStelle = data.EKostenStelle;
    row.KostenVerteilungs_Nr = data.KostenVerteilungs_Nr;
    // The database is written before the node, so a failing update leaves the tree unchanged.
    statements_.QryUpdateNameKonto(row);
    node.setData(data);
    reloadClassList();
}

void TKontoPlan::DeleteInTreeViewClick(int tag)
{
    InsertFlag = false;
    UpdateFlag = false;
    if (refusedWithoutTree()) {
        KeyAction = false;
        return;
    }
    // KeyAction keeps AktTreeViewID as already set instead of taking the tag. The flag is used up
    // once, and it is also cleared when there is no tree.
    if (KeyAction)
        KeyAction = false;
    else
        AktTreeViewID = tag;
    if (refusedInWrongTree())
        return;
    platform::Prompts& prompts = context_.prompts();
    // count covers every node at every level, so only a tree's very last node is refused. This
    // check runs before the selection check.
    if (AktTreeView->count() == 1) {
        prompts.message(editortexts::kLastElement);
        return;
    }
    if (refusedWithoutNode())
        return;
    ChartNode* node = AktTreeView->Selected;
    if (node->data().isProtected()) {
        prompts.message(editortexts::kNoDelete);
        return;
    }
    // Groups and super-groups are deleted only when empty. Accounts go on to their own checks.
    if (!node->isKonto() && node->hasChildren()) {
        prompts.message(editortexts::kNotEmpty);
        return;
    }
    try {
        if (node->isSuperGroup())
            deleteSuperGroup(*node);
        else if (node->isGroup())
            deleteGroup(*node);
        else if (!deleteKontoRefused(*node))
            deleteKonto(*node);
    } catch (const platform::db::DbError& error) {
        showDbError(error);
    }
}

void TKontoPlan::deleteSuperGroup(ChartNode& node)
{
    statements_.QryDeleteTop(AktTreeViewID, node.data().Nr);
    AktTreeView->remove(node);
    reloadClassList();
}

void TKontoPlan::deleteGroup(ChartNode& node)
{
    const ChartNode* superGroup = node.parent();
    // There are three cases. A top-level group is deleted by its number, and one of several groups
    // under a super-group by both numbers. The last group of a super-group goes through an update
    // keyed by the super-group alone.
    if (!superGroup)
        statements_.QryDeleteAEGroup(AktTreeViewID, node.data().Nr);
    else if (superGroup->children().size() > 1)
        statements_.QryDeleteGroup(AktTreeViewID, superGroup->data().Nr, node.data().Nr);
    else
        statements_.QryUpdateABDel(AktTreeViewID, superGroup->data().Nr);
    AktTreeView->remove(node);
    reloadClassList();
}

bool TKontoPlan::deleteKontoRefused(const ChartNode& node)
{
    const int kontoNr = node.data().Nr;
    const books::BookkeepingState& state = context_.State();
    // The debtor and creditor accounts named in the bookkeeping state are refused like protected
    // ones.
    if (kontoNr == state.DebitorKonto_Nr || kontoNr == state.KreditorKonto_Nr) {
        context_.prompts().message(editortexts::kNoDelete);
        return true;
    }
    // This query can throw DbError, which DeleteInTreeViewClick catches, so the node then stays.
    if (statements_.QryExistKontoPosition(kontoNr)) {
        context_.prompts().message(editortexts::kHasPostings);
        return true;
    }
    return false;
}

void TKontoPlan::deleteKonto(ChartNode& node)
{
    const int kontoNr = node.data().Nr;
    const ChartNode* parent = node.parent();
    // An account without a parent is never an only child, so its row is always deleted.
    const bool onlyChild = parent && parent->children().size() == 1;
    if (!onlyChild) {
        statements_.QryDeleteConto(AktTreeViewID, kontoNr);
    } else {
        // The parent's level decides which update turns the last account's row into the
        // placeholder.
        if (parent->isGroup())
            statements_.QryUpdateContoDel(AktTreeViewID, kontoNr);
        else
            statements_.QryUpdateCABDel(AktTreeViewID, kontoNr);
    }
    // After remove, `node` is destroyed, which is why kontoNr was copied beforehand.
    AktTreeView->remove(node);
    if (onlyChild) {
        // Its row stays as a placeholder, which the numbering rules read.
        reloadClassList();
        return;
    }
    // The row is gone: the account leaves the collection's list without a reload.
    auto& collection = context_.ContoCollection();
    // With no collection or no list for this column, nothing else changes. Otherwise only the
    // first matching account is erased.
    if (books::KontoList* list = collection ? collection->chartList(spalte()) : nullptr) {
        const auto found = std::find_if(list->begin(), list->end(),
                                        [&](const auto& konto) { return konto->Konto_Nr == kontoNr; });
        if (found != list->end())
            list->erase(found);
    }
}

}  // namespace accounts
