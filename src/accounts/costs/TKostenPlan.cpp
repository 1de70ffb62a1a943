/*
 * Edits the cost centre plan, a tree of top elements holding groups, with cost centre instances as
 * leaves under a group or directly under a top element. FormShow reads the cost centres into
 * KostenST and then rebuilds the tree from the KS_Tree rows in their Reihenfolge order. Insert,
 * update, delete and drag and drop change only the tree in memory, and each checks that a number
 * is unique among the element's siblings. cxButton1Click replaces all of KS_Tree with the rows of
 * the tree in one transaction.
 */
#include "accounts/costs/TKostenPlan.h"

#include "accounts/TInsertInTree.h"

#include "books/Context.h"
#include "books/Messages.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/Prompts.h"

#include <functional>

namespace accounts {

namespace {

using books::ChartElement;
using platform::db::Statement;

// Name written for a level a row does not have; the number of that level stays 0.
const QString kNone = QStringLiteral("e");

TTreeNodeDataPointer instanceData(int ksNr, const QString& name)
{
    return elementData(ksNr, name, ChartElement::Konto);
}

// One row of `KS_Tree`.
struct TreeRow {
    int StructA_Nr = 0;
    QString StructA_Name = kNone;
    int StructAB_Nr = 0;
    QString StructAB_Name = kNone;
    int KS_Nr = 0;
    QString KS_Name = kNone;
};

// The rows of the tree in its order: each instance with its group and top element, and a row for
// each empty group and empty top element.
std::vector<TreeRow> rowsOf(const ChartTree& tree)
{
    std::vector<TreeRow> rows;
    // The place is passed by value, so each branch inherits its ancestors' levels and a sibling's
    // levels never leak into it. An instance 300 under group 20 of top element 1 gives the row (1,
    // 20, 300); an instance directly under top element 1 gives (1, 0, 300).
    std::function<void(const ChartNode&, TreeRow)> walk = [&](const ChartNode& node, TreeRow place) {
        const TTreeNodeDataPointer& data = node.data();
        if (node.isKonto()) {
            place.KS_Nr = data.Nr;
            place.KS_Name = data.Name;
            rows.push_back(place);
            return;
        }
        // Every node that is neither an instance nor a top element is stored as a group.
        if (node.isSuperGroup()) {
            place.StructA_Nr = data.Nr;
            place.StructA_Name = data.Name;
        } else {
            place.StructAB_Nr = data.Nr;
            place.StructAB_Name = data.Name;
        }
        // An empty top element or group gets its own row with KS_Nr 0, so it survives a save and
        // reload.
        if (!node.hasChildren())
            rows.push_back(place);
        for (const auto& child : node.children())
            walk(*child, place);
    };
    for (const auto& root : tree.roots())
        walk(*root, TreeRow{});
    return rows;
}

}  // namespace

QString costPlanLabel(const TTreeNodeDataPointer& data)
{
    return QString::number(data.Nr) + QLatin1Char(' ') + data.Name;
}

TKostenPlan::TKostenPlan(books::Context& context, TInsertInTree& insertInTree)
    : KostenST(std::make_shared<platform::grid::GridData>())
    , context_(context)
    , insertInTree_(insertInTree)
{
}

void TKostenPlan::KostenstellenplanClick()
{
    context_.dialogs().showModal(*this);
}

void TKostenPlan::FormShow()
{
    try {
        // On an error the grid is emptied and the return skips Init and LoadInTree, so the tree
        // keeps what it showed before.
        Statement query(context_.UniDBConnection1(), QStringLiteral("select KS_Nr, KS_Name, ST from Kosten_ST order by KS_Nr"));
        KostenST = platform::grid::GridData::fromStatement(query);
    } catch (const platform::db::DbError& error) {
        KostenST = std::make_shared<platform::grid::GridData>();
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return;
    }
    Init();
    LoadInTree();
}

void TKostenPlan::Init()
{
    cxTreeView1.clear();
    KeyAction = false;
}

bool TKostenPlan::LoadInTree()
{
    cxTreeView1.clear();
    try {
        Statement rows(context_.UniDBConnection1(), QStringLiteral(
            "select t.StructA_Nr, t.StructA_Name, t.StructAB_Nr, t.StructAB_Name, t.KS_Nr, "
            "s.KS_Name as Instanz_Name, s.KS_Nr as Instanz_Nr "
            "from KS_Tree t left join Kosten_ST s on s.KS_Nr = t.KS_Nr order by t.Reihenfolge"));
        rows.execute();
        ChartNode* top = nullptr;
        ChartNode* group = nullptr;
        // Rows come in Reihenfolge order, so consecutive rows with one StructA_Nr share one top
        // node; a new top node is made whenever the number changes. Rows 1, 1, 2, 1 therefore give
        // three top nodes, the last a second node numbered 1.
        while (rows.next()) {
            const int a = static_cast<int>(rows.getInt(QStringLiteral("StructA_Nr")));
            const int ab = static_cast<int>(rows.getInt(QStringLiteral("StructAB_Nr")));
            const int ks = static_cast<int>(rows.getInt(QStringLiteral("KS_Nr")));
            // A row without a top element puts its group, if any, at the root level.
            if (a == 0) {
                top = nullptr;
            } else if (!top || top->data().Nr != a) {
                top = &cxTreeView1.append(
                    nullptr, elementData(a, rows.getString(QStringLiteral("StructA_Name")), ChartElement::SuperGroup));
                // The group check below also compares the parent, so group 20 of top element 1 and
                // group 20 of top element 2 stay two nodes.
                group = nullptr;   // the groups of one top element are not those of another
            }
            if (ab == 0)
                group = nullptr;
            else if (!group || group->data().Nr != ab || group->parent() != top)
                group = &cxTreeView1.append(
                    top, elementData(ab, rows.getString(QStringLiteral("StructAB_Name")), ChartElement::Group));
            // An instance deleted since the save is left out; names are the instances' own.
            if (ks != 0 && !rows.isNull(QStringLiteral("Instanz_Nr")))
                cxTreeView1.append(group ? group : top, instanceData(ks, rows.getString(QStringLiteral("Instanz_Name"))));
        }
    } catch (const platform::db::DbError& error) {
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return false;
    }
    // The first root, or none for an empty tree, is selected.
    cxTreeView1.Selected = cxTreeView1.empty() ? nullptr : cxTreeView1.roots().front().get();
    return true;
}

bool TKostenPlan::refuse(const QString& text)
{
    context_.prompts().message(text, platform::MessageKind::Warning);
    return false;
}

// Zero is refused because 0 marks a missing level in KS_Tree, so a node numbered 0 would not load
// back. Instances are skipped in the sibling check, and except lets an update keep its own number.
bool TKostenPlan::numberAllowed(int nr, const ChartNode* siblingsParent, const ChartNode* except)
{
    if (nr == 0)
        return refuse(kNummerNichtNullText);
    const auto& siblings = siblingsParent ? siblingsParent->children() : cxTreeView1.roots();
    for (const auto& sibling : siblings)
        if (sibling.get() != except && !sibling->isKonto() && sibling->data().Nr == nr)
            return refuse(kGruppennummerVergebenText);
    return true;
}

void TKostenPlan::InsertInTreeViewClick()
{
    KSElement.FormShow();
    KSElement.eNr = 0;
    KSElement.eBezeichnung.clear();
    context_.dialogs().showModal(KSElement);
    if (KSElement.KSElement_Canceled)
        return;
    const int nr = KSElement.R_Nr;
    const QString name = KSElement.R_Name;
    InsertFlag = true;
    // In an empty tree the first element is always a top element, and no position is asked for.
    if (cxTreeView1.empty()) {
        if (numberAllowed(nr, nullptr, nullptr))
            cxTreeView1.Selected = &cxTreeView1.append(nullptr, elementData(nr, name, ChartElement::SuperGroup));
        return;
    }
    ChartNode* selected = cxTreeView1.Selected;
    if (!selected) {
        refuse(kNodeSelektierenText);
        return;
    }
    insertInTree_.FormShow();
    context_.dialogs().showModal(insertInTree_);
    Vor_AktNode = insertInTree_.Vor_AktNode;
    An_SubList = insertInTree_.An_SubList;
    // The position dialog was left with neither choice, so nothing is inserted.
    if (!Vor_AktNode && !An_SubList)
        return;
    // Instances take no element before them and none below them.
    if (selected->isKonto()) {
        refuse(kDragAndDropText);
        return;
    }
    // An element inserted before another takes its type, so its number is checked among that
    // node's siblings.
    if (Vor_AktNode) {
        // An element before another is of its kind.
        if (numberAllowed(nr, selected->parent(), nullptr))
            cxTreeView1.Selected = &cxTreeView1.insertBefore(*selected, elementData(nr, name, selected->data().ElementTyp));
        return;
    }
    // Groups take no subgroups; only a top element gets a group appended.
    if (selected->isGroup()) {
        NoSub = true;
        refuse(kKeineUntergruppenText);
        return;
    }
    if (numberAllowed(nr, selected, nullptr))
        cxTreeView1.Selected = &cxTreeView1.append(selected, elementData(nr, name, ChartElement::Group));
}

void TKostenPlan::UpdateInTreeViewClick()
{
    ChartNode* selected = cxTreeView1.Selected;
    if (!selected) {
        refuse(kNodeSelektierenText);
        return;
    }
    if (selected->isKonto()) {
        refuse(kNichtAendernText);
        return;
    }
    KSElement.FormShow();
    KSElement.eNr = selected->data().Nr;
    KSElement.eBezeichnung = selected->data().Name;
    context_.dialogs().showModal(KSElement);
    // The edited node is excluded from the check, so keeping its number passes.
    if (KSElement.KSElement_Canceled || !numberAllowed(KSElement.R_Nr, selected->parent(), selected))
        return;
    UpdateFlag = true;
    selected->setData(elementData(KSElement.R_Nr, KSElement.R_Name, selected->data().ElementTyp));
}

void TKostenPlan::DeleteInTreeViewClick()
{
    ChartNode* selected = cxTreeView1.Selected;
    if (!selected) {
        refuse(kNodeSelektierenText);
        return;
    }
    if (selected->isKonto()) {
        refuse(kNichtLoeschenText);
        return;
    }
    // Only an empty top element or group is removed, so no instance is dropped along with its
    // parent.
    if (selected->hasChildren()) {
        refuse(kGruppeNichtLeerText);
        return;
    }
    cxTreeView1.remove(*selected);
}

// Only a top element or a group accepts a drop.
bool TKostenPlan::cxTreeView1DragOver(const ChartNode* target) const
{
    return target && !target->isKonto();
}

ChartNode* TKostenPlan::findInstance(int ksNr) const
{
    return cxTreeView1.findKonto(ksNr);
}

bool TKostenPlan::cxTreeView1DragDrop(ChartNode* target, int ksNr, const QString& ksName)
{
    if (!cxTreeView1DragOver(target))
        return false;
    Akt_Kostenstelle_Nr = ksNr;
    Akt_Kostenstelle_Name = ksName;
    // A cost centre already in the tree is moved rather than added, so a drop never makes a second
    // leaf for it.
    if (ChartNode* existing = findInstance(ksNr))
        return cxTreeView1DragDrop(target, *existing);
    cxTreeView1.append(target, instanceData(ksNr, ksName));
    return true;
}

bool TKostenPlan::cxTreeView1DragDrop(ChartNode* target, ChartNode& dragged)
{
    if (!cxTreeView1DragOver(target) || !dragged.isKonto())
        return false;
    // The instance becomes the last child of the target.
    cxTreeView1.moveToEnd(dragged, target);
    return true;
}

bool TKostenPlan::cxButton1Click()
{
    platform::db::Connection& connection = context_.UniDBConnection1();
    try {
        // The delete and the inserts take effect together at commit; an error on the way skips
        // commit and shows a message.
        platform::db::TransactionGuard transaction(connection);
        Statement(connection, QStringLiteral("delete from KS_Tree")).execute();
        Statement insert(connection, QStringLiteral(
            "insert into KS_Tree (StructA_Nr, StructA_Name, StructAB_Nr, StructAB_Name, KS_Nr, KS_Name, Reihenfolge) "
            "values (:StructA_Nr, :StructA_Name, :StructAB_Nr, :StructAB_Name, :KS_Nr, :KS_Name, :Reihenfolge)"));
        // Reihenfolge counts the rows from 1 in tree order, the order LoadInTree reads them back
        // in.
        int order = 0;
        for (const TreeRow& row : rowsOf(cxTreeView1)) {
            insert.setInt(QStringLiteral("StructA_Nr"), row.StructA_Nr)
                .setString(QStringLiteral("StructA_Name"), row.StructA_Name)
                .setInt(QStringLiteral("StructAB_Nr"), row.StructAB_Nr)
                .setString(QStringLiteral("StructAB_Name"), row.StructAB_Name)
                .setInt(QStringLiteral("KS_Nr"), row.KS_Nr)
                .setString(QStringLiteral("KS_Name"), row.KS_Name)
                .setInt(QStringLiteral("Reihenfolge"), ++order)
                .execute();
        }
        transaction.commit();
    } catch (const platform::db::DbError& error) {
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return false;
    }
    return true;
}

}  // namespace accounts
