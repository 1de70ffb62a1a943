// Moving an account onto a group of its tree.
#include "accounts/TKontoPlan.h"

#include "books/Context.h"
#include "platform/db/DbError.h"
#include "platform/ui/Prompts.h"

namespace accounts {

// Builds the row a group keeps once its last account leaves. The class comes from the drag's
// source tag, and the super-group comes from the parent's place, with a fixed name when StructA_Nr
// is 0. A group parent keeps its group number and name; for a super-group parent, the group number
// stays at the row's default and the group and row names get fixed texts.
ChartRow TKontoPlan::placeholderOf(const ChartNode& parent) const
{
    const NodePlace place = parent.place();
    ChartRow row;
    row.Spalten_Nr = sourceTag_;
    row.Spalten_Name = spaltenName(sourceTag_);
    row.StructA_Nr = place.StructA_Nr;
    row.StructA_Name = place.StructA_Nr ? place.StructA_Name : QStringLiteral("e");
    if (parent.isGroup()) {
        row.StructAB_Nr = place.StructAB_Nr;
        row.StructAB_Name = place.StructAB_Name;
        row.Name = QStringLiteral("e ");
    } else {
        row.StructAB_Name = QStringLiteral("  ");
        row.Name = QStringLiteral("  ");
    }
    return row;
}

void TKontoPlan::cxTreeViewStartDrag(int tag)
{
    sourceTag_ = tag;
    SourceNode = tree(tag).Selected;
}

bool TKontoPlan::cxTreeViewDragOver(int tag, ChartNode* target)
{
    // The target is stored before any check, so cxTreeViewDragDrop can use it after calling this
    // method.
    TargetNode = target;
    if (!SourceNode || !TargetNode || tag != sourceTag_ || !SourceNode->isKonto() || !TargetNode->isGroup())
        return false;
    const auto& collection = context_.ContoCollection();
    const books::TKonto* konto = collection ? collection->FindKonto(SourceNode->data().Nr) : nullptr;
    // Only an account with a zero balance may move. An account that the collection does not know,
    // or a missing collection, is accepted.
    return !konto || konto->Saldo == platform::Money();
}

void TKontoPlan::cxTreeViewDragDrop(int tag, ChartNode* target)
{
    // A drop onto the account's own group is refused as well. Both pointers are cleared so a later
    // drop cannot reuse them.
    if (!cxTreeViewDragOver(tag, target) || SourceNode->parent() == TargetNode) {
        SourceNode = TargetNode = nullptr;
        return;
    }
    ChartTree& moving = tree(tag);
    const ChartNode* from = SourceNode->parent();
    // This and the placeholder are taken from the old parent before the tree changes, because the
    // removal below lowers its child count.
    const bool sourceBecomesEmpty = from && from->children().size() == 1;
    const ChartRow leftBehind = from ? placeholderOf(*from) : ChartRow{};
    const NodePlace to = TargetNode->place();
    ChartRow targetRow;
    targetRow.StructA_Nr = to.StructA_Nr;
    targetRow.StructA_Name = to.StructA_Nr ? to.StructA_Name : QStringLiteral("e");
    targetRow.StructAB_Nr = to.StructAB_Nr;
    targetRow.StructAB_Name = to.StructAB_Name;
    DragInsert = true;
    try {
        // The database changes first. The tree is only touched if moveKonto returns, so after a
        // DbError the tree still matches the stored rows.
        statements_.moveKonto(tag, SourceNode->data().Nr, leftBehind, sourceBecomesEmpty, targetRow,
                              !TargetNode->hasChildren());
        const TTreeNodeDataPointer data = SourceNode->data();
        moving.remove(*SourceNode);
        moving.Selected = &moving.insertSorted(TargetNode, data);
        AktTreeViewID = tag;
        reloadClassList();
    } catch (const platform::db::DbError& error) {
        showDbError(error);
    }
    DragInsert = false;
    SourceNode = TargetNode = nullptr;
}

}  // namespace accounts
