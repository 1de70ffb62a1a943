// Inserting an element before the selected one or at the end of its sub-list.
#include "accounts/TKontoPlan.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "platform/db/DbError.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/Prompts.h"

namespace accounts {

using books::ChartType;

namespace {

QString orNone(const QString& text)
{
    // An empty text becomes "e", the same "none" marker the ChartRow defaults use.
    return text.isEmpty() ? QStringLiteral("e") : text;
}

bool hasGroupChild(const ChartNode& node)
{
    // Only direct children are checked, so groups further down do not count.
    for (const auto& child : node.children()) {
        if (child->isGroup())
            return true;
    }
    return false;
}

// The category a new account at the end of a group starts with: that of the group's last account
// that has one (a group's accounts mostly share theirs), none for a group without accounts.
int lastAccountCategory(const ChartNode& group)
{
    // The walk runs from the last child backwards and skips groups and category 0. Accounts with
    // categories 3, 5, 0 in that order give 5.
    for (auto child = group.children().rbegin(); child != group.children().rend(); ++child) {
        if ((*child)->isKonto() && (*child)->data().Kategorie != 0)
            return (*child)->data().Kategorie;
    }
    return 0;
}

}  // namespace
bool TKontoPlan::numberRangeRefused(const books::NumberRange& range)
{
    // The range is copied into the editor's fields even when it is refused. The refusal text is
    // shown only in that case.
    Min_Nr = range.Min_Nr;
    Max_Nr = range.Max_Nr;
    Insert_Possible = range.Insert_Possible;
    if (!Insert_Possible)
        context_.prompts().message(range.refusal);
    return !Insert_Possible;
}

bool TKontoPlan::refusedBeforeInsert(int tag)
{
    if (refusedWithoutTree())
        return true;
    // The per-insert state is reset before the tree and node checks, so a refused insert still
    // leaves these values set.
    Kurs_Konto = QStringLiteral("e");
    NoSub = false;
    Insert_Possible = true;
    InsertFlag = true;
    UpdateFlag = false;
    Vor_AktNode = An_SubList = false;
    KontoDlgClosed = GroupDlgClosed = false;
    KontoDlgResult = {};
    MwStKonto_Checked = false;
    AktTreeViewID = tag;
    if (refusedInWrongTree())
        return true;
    // The range stays 0 until numberRangeRefused fills it in.
    Min_Nr = Max_Nr = 0;
    return refusedWithoutNode();
}

bool TKontoPlan::refusedWithoutTree()
{
    // AktTreeView must be non-null before the tree and node checks below dereference it.
    if (AktTreeView)
        return false;
    context_.prompts().message(editortexts::kSelectElement);
    return true;
}

bool TKontoPlan::refusedInWrongTree()
{
    if (AktTreeView->Tag == AktTreeViewID)
        return false;
    context_.prompts().message(editortexts::kWrongTree);
    return true;
}

bool TKontoPlan::refusedWithoutNode()
{
    if (AktTreeView->Selected)
        return false;
    context_.prompts().message(editortexts::kSelectNode);
    return true;
}

void TKontoPlan::InsertInTreeViewClick(int tag)
{
    if (refusedBeforeInsert(tag))
        return;
    ChartNode& selected = *AktTreeView->Selected;
    try {
        // The choice dialog is told whether the selection is a group or super-group rather than an
        // account.
        insertInTree_.FormShow(!selected.isKonto());
        context_.dialogs().showModal(insertInTree_);
        Vor_AktNode = insertInTree_.Vor_AktNode;
        An_SubList = insertInTree_.An_SubList;
        // "Before" wins over "at end". With neither chosen, nothing is inserted.
        if (Vor_AktNode)
            insertBefore(selected);
        else if (An_SubList)
            insertAtEnd(selected);
    } catch (const platform::db::DbError& error) {
        showDbError(error);
    }
    // InsertFlag is cleared after an insert, a cancel or a database error. It is not cleared on
    // the early refusals above.
    InsertFlag = false;
}

bool TKontoPlan::askKonto(const QString& min, const QString& max, int proposedKategorie)
{
    // The dialog receives the editor's mode and tree before FormShow. The range and name are
    // written after FormShow, so the dialog opens with them.
    konto_.ProposedKategorie = proposedKategorie;
    konto_.InsertFlag = InsertFlag;
    konto_.UpdateFlag = UpdateFlag;
    konto_.AktTreeViewID = AktTreeViewID;
    // The checker captures this and asks the statements whether the account number exists.
    konto_.numberTaken = [this](int nr) { return statements_.kontoNrExists(nr); };
    konto_.FormShow();
    konto_.cxTextEdit2 = min;
    konto_.cxTextEdit3 = max;
    if (UpdateFlag && Akt_UpdateTreeNode)
        konto_.cxTextEdit1 = Akt_UpdateTreeNode->data().Name;
    context_.dialogs().showModal(konto_);
    // FormClose runs after the modal returns, so a window closed without OK counts as cancelled.
    konto_.FormClose();
    KontoDlgClosed = konto_.KontoDlgClosed;
    // On cancel, KontoDlgResult, Kurs_Konto and MwStKonto_Checked keep their earlier values.
    if (KontoDlgClosed)
        return false;
    KontoDlgResult = konto_.KontoDlgResult;
    Kurs_Konto = konto_.Kurs_Konto;
    MwStKonto_Checked = konto_.MwStKonto_Checked;
    return true;
}

bool TKontoPlan::askGroup(GroupDialog& dialog, std::function<bool(int)> numberTaken)
{
    dialog.InsertFlag = InsertFlag;
    dialog.UpdateFlag = UpdateFlag;
    dialog.numberTaken = std::move(numberTaken);
    dialog.FormShow();
    // An insert shows the allowed range, while a rename shows the node's current name.
    if (InsertFlag) {
        dialog.cxTextEdit2 = QString::number(Min_Nr);
        dialog.cxTextEdit3 = QString::number(Max_Nr);
    } else if (Akt_UpdateTreeNode) {
        dialog.cxTextEdit1 = Akt_UpdateTreeNode->data().Name;
    }
    context_.dialogs().showModal(dialog);
    dialog.FormClose();
    GroupDlgClosed = dialog.GroupDlgClosed;
    if (GroupDlgClosed)
        return false;
    GroupDlgResult = dialog.GroupDlgResult;
    return true;
}

ChartRow TKontoPlan::structureRow(int superGroupNr, const QString& superGroupName, int groupNr,
                                  const QString& groupName) const
{
    ChartRow row;
    row.Spalten_Nr = AktTreeViewID;
    row.Spalten_Name = spaltenName(AktTreeViewID);
    row.StructA_Nr = superGroupNr;
    // A level number of 0 means no level and its name becomes "e". With Konto_Nr left at 0, (3,
    // "X", 0, {}) gives the placeholder row of an empty super-group, and a nonzero group number
    // gives that of an empty group.
    row.StructA_Name = superGroupNr ? superGroupName : QStringLiteral("e");
    row.StructAB_Nr = groupNr;
    row.StructAB_Name = groupNr ? groupName : QStringLiteral("e");
    return row;
}

ChartRow TKontoPlan::kontoRow(const NodePlace& place) const
{
    ChartRow row = structureRow(place.StructA_Nr, place.StructA_Name, place.StructAB_Nr, place.StructAB_Name);
    row.Konto_Nr = KontoDlgResult.Result_Nr;
    row.Name = KontoDlgResult.Element_Name;
    // An empty currency is stored as "e".
    row.Fremdwaehrung = orNone(KontoDlgResult.Element_Waehrung);
    row.Kurs_Konto = Kurs_Konto;
    row.MwSt_Konto = !MwStKonto_Checked ? QStringLiteral("e")
                     : AktTreeViewID == 1 ? QStringLiteral("V")
                     : AktTreeViewID == 2 ? QStringLiteral("M")
                                          : QStringLiteral("e");
    row.Kennzahl = KontoDlgResult.Element_Kennzahl;
    row.Kategorie = KontoDlgResult.Element_Kategorie;
    row.MwSt_Satz = KontoDlgResult.Element_MwStNr;
    const bool costs = AktTreeViewID == 3 || AktTreeViewID == 4;
    row.EKostenStelle = costs ? KontoDlgResult.Element_EKostenStelle : 0;
    row.KostenVerteilungs_Nr = costs ? konto_.SelectedKostenVerteilungs_Nr : 0;
    // TransitKonto is 1 when the control-account box was checked, otherwise 0.
    row.TransitKonto = konto_.KontrollKontoChecked ? 1 : 0;
    return row;
}

void TKontoPlan::insertBefore(ChartNode& selected)
{
    const TTreeNodeDataPointer& at = selected.data();
    // Only in the KmuSystem chart are accounts bound to a number range. Groups and super-groups
    // always are.
    const bool numbered = context_.State().Kontenplan_ID == ChartType::KmuSystem;
    if (!selected.isKonto() || numbered) {
        if (numberRangeRefused(books::GetRangeInsertPrev(classList(), spalte(), context_.State().Kontenplan_ID,
                                                         at.Nr, at.ElementTyp)))
            return;
    }
    const NodePlace place = selected.place();
    ChartNode* parent = selected.parent();
    if (selected.isKonto()) {
        // Beside an account of the group, the new one starts with that account's category.
        if (!askKonto(numbered ? QString::number(Min_Nr) : QString(), numbered ? QString::number(Max_Nr) : QString(),
                      at.Kategorie))
            return;
        const ChartRow row = kontoRow(place);
        // The row is written first. The node is then placed by its sortKey among the siblings, not
        // necessarily directly before the selected account.
        statements_.QueryAddConto(row);
        AktTreeView->insertSorted(parent, kontoNodeData(row));
    } else if (selected.isGroup()) {
        const int superGroupNr = place.StructA_Nr;
        // The taken-number check is limited to the selected group's super-group, which is 0 for a
        // top-level group.
        if (!askGroup(group_, [this, superGroupNr](int nr) {
                return statements_.groupNrExists(AktTreeViewID, superGroupNr, nr);
            }))
            return;
        // The new group's row keeps Konto_Nr 0, so it is the placeholder of an empty group.
        statements_.QueryAddConto(structureRow(place.StructA_Nr, place.StructA_Name, GroupDlgResult.Result_Nr,
                                               GroupDlgResult.Element_Name));
        AktTreeView->insertSorted(parent, elementData(GroupDlgResult.Result_Nr, GroupDlgResult.Element_Name, ChartElement::Group));
    } else {
        // The super-group number is checked with no column or parent argument.
        if (!askGroup(topGroup_, [this](int nr) { return statements_.superGroupNrExists(nr); }))
            return;
        statements_.QueryAddConto(structureRow(GroupDlgResult.Result_Nr, GroupDlgResult.Element_Name, 0, {}));
        // Super-groups always go to the top level.
        AktTreeView->insertSorted(nullptr,
                                  elementData(GroupDlgResult.Result_Nr, GroupDlgResult.Element_Name, ChartElement::SuperGroup));
    }
    reloadClassList();
}

void TKontoPlan::insertAtEnd(ChartNode& selected)
{
    if (selected.isKonto()) {
        context_.prompts().message(editortexts::kNoSubLevel);
        return;
    }
    const bool hadChildren = selected.hasChildren();
    // NoSub is true for an empty selection, or for a super-group holding only accounts. A
    // super-group with accounts 1000 and 1010 but no group gives true; one with group 10 gives
    // false.
    NoSub = !hadChildren || (selected.isSuperGroup() && !hasGroupChild(selected));
    const bool numbered = context_.State().Kontenplan_ID == ChartType::KmuSystem;
    // A top-level selection passes 0 as its parent number.
    const int parentNr = selected.parent() ? selected.parent()->data().Nr : 0;
    // A super-group always needs a range. A group needs one only in the KmuSystem chart.
    if (selected.isSuperGroup() || numbered) {
        if (numberRangeRefused(books::GetRangeInsertSub(classList(), spalte(), context_.State().Kontenplan_ID, NoSub,
                                                        parentNr, selected.data().ElementTyp, selected.data().Nr)))
            return;
    }
    const NodePlace place = selected.place();
    if (selected.isGroup()) {
        if (!askKonto(numbered ? QString::number(Min_Nr) : QString(), numbered ? QString::number(Max_Nr) : QString(),
                      lastAccountCategory(selected)))
            return;
        const ChartRow row = kontoRow(place);
        // For a group, NoSub means it was empty, so its placeholder row becomes the account's row.
        // Otherwise a new row is inserted.
        if (NoSub)
            statements_.QryUpdateKontoSub(row);
        else
            statements_.QryInsertSub(row);
        AktTreeView->insertSorted(&selected, kontoNodeData(row));
    } else {
        const int superGroupNr = selected.data().Nr;
        if (!askGroup(group_, [this, superGroupNr](int nr) {
                return statements_.groupNrExists(AktTreeViewID, superGroupNr, nr);
            }))
            return;
        // This case uses hadChildren, not NoSub. A super-group holding only accounts gets a new
        // row, and only an empty one has its placeholder row updated.
        if (hadChildren) {
            statements_.QryInsertSub(structureRow(superGroupNr, selected.data().Name, GroupDlgResult.Result_Nr,
                                                  GroupDlgResult.Element_Name));
        } else {
            statements_.QryUpdateGroupSub(AktTreeViewID, superGroupNr, GroupDlgResult.Result_Nr,
                                          GroupDlgResult.Element_Name);
        }
        // The new group sorts by (superNr, groupNr, 0). Accounts directly under the super-group
        // sort as (superNr, 0, nr), so (1,0,1000) comes before a new group (1,5,0).
        AktTreeView->insertSorted(&selected,
                                  elementData(GroupDlgResult.Result_Nr, GroupDlgResult.Element_Name, ChartElement::Group));
    }
    // The class list is reloaded after each successful insert of either kind.
    reloadClassList();
}

}  // namespace accounts
