/*
 * Loads the chart of accounts from `Konto` into four trees and handles the editor's simpler
 * events: choosing the current tree, the Delete key, the report button and closing. TreeFiller
 * turns the stream of rows into super-group, group and account nodes. It remembers the last
 * super-group and group it made, so consecutive rows share them. LoadInTree clears the trees and
 * streams the rows through one filler; on a database error it resets the editor through Init and
 * shows the message. spalte, classList and reloadClassList connect the current tree's id to the
 * collection's list for that class.
 */
#include "accounts/TKontoPlan.h"

#include "accounts/KontoPlanShell.h"
#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "books/Messages.h"
#include "books/collection/ContoCollectionLoader.h"
#include "platform/db/DbError.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportError.h"
#include "platform/ui/Prompts.h"

namespace accounts {

namespace {

TTreeNodeDataPointer superGroupData(const ChartRow& row)
{
    return elementData(row.StructA_Nr, row.StructA_Name, ChartElement::SuperGroup);
}

TTreeNodeDataPointer groupData(const ChartRow& row)
{
    return elementData(row.StructAB_Nr, row.StructAB_Name, ChartElement::Group);
}

// Builds the four trees from the rows of `Konto`, handed over one by one in their order. A
// super-group is known by its number, a group by its super-group and number; both memories start
// afresh in each tree.
class TreeFiller {
public:
    using KontoData = TTreeNodeDataPointer (*)(ChartRow);

    TreeFiller(std::array<ChartTree, 4>& trees, KontoData kontoData)
        : trees_(trees)
        , kontoData_(kontoData)
    {
    }

    // Rows must arrive grouped by tree, super-group and group. For example, super-group numbers 1,
    // 1, 2, 1 in one tree give three super-group nodes, because the later 1 no longer matches the
    // remembered node.
    void add(ChartRow&& row)
    {
        // A change of Spalten_Nr selects the tree at index Spalten_Nr - 1, so Spalten_Nr must be 1
        // to 4. Both memories are reset here so that numbers never match nodes of another tree.
        if (!tree_ || tree_->Tag != row.Spalten_Nr) {
            tree_ = &trees_[static_cast<std::size_t>(row.Spalten_Nr - 1)];
            superGroup_ = group_ = nullptr;
        }
        if (row.StructA_Nr != 0 && (!superGroup_ || superGroup_->data().Nr != row.StructA_Nr)) {
            superGroup_ = &tree_->append(nullptr, superGroupData(row));
            group_ = nullptr;
        }
        // A row with super-group number 0 hangs its group or account at the tree's root.
        ChartNode* owner = row.StructA_Nr != 0 ? superGroup_ : nullptr;
        if (row.StructAB_Nr != 0) {
            // The parent is compared as well as the number, so group 10 under super-group 1 and
            // group 10 under super-group 2 become separate nodes.
            if (!group_ || group_->parent() != owner || group_->data().Nr != row.StructAB_Nr)
                group_ = &tree_->append(owner, groupData(row));
            owner = group_;
        }
        // Placeholder rows keep empty groups and super-groups alive; they are never nodes.
        if (row.Konto_Nr != 0)
            tree_->append(owner, kontoData_(std::move(row)));
    }

private:
    std::array<ChartTree, 4>& trees_;
    KontoData kontoData_;
    // Null until the first row arrives, which forces the tree switch on that row.
    ChartTree* tree_ = nullptr;
    ChartNode* superGroup_ = nullptr;
    ChartNode* group_ = nullptr;
};

}  // namespace

TKontoPlan::TKontoPlan(books::Context& context, KontoPlanShell& shell, TKontoSet& konto, TGroup1& group,
                       TGroup& topGroup, TInsertInTree& insertInTree)
    : context_(context)
    , shell_(shell)
    , konto_(konto)
    , group_(group)
    , topGroup_(topGroup)
    , insertInTree_(insertInTree)
    , statements_(context.UniDBConnection1())
{
}

// Clears the trees and the selection, key and drag state. AktTreeViewID and the insert and update
// flags keep their values.
void TKontoPlan::Init()
{
    for (ChartTree& each : trees_)
        each.clear();
    AktTreeView = nullptr;
    KeyAction = false;
    DragInsert = false;
    SourceNode = TargetNode = nullptr;
    Akt_UpdateTreeNode = nullptr;
    closeRequested = false;
}

// Renames fields on the way: Kurs_Konto becomes FW_Konto, Fremdwaehrung becomes Waehrung, and
// MwSt_Satz becomes MwSt_Code.
TTreeNodeDataPointer TKontoPlan::kontoNodeData(ChartRow row)
{
    TTreeNodeDataPointer data;
    data.Nr = row.Konto_Nr;
    data.Name = std::move(row.Name);
    data.ElementTyp = ChartElement::Konto;
    data.Spalte = row.Spalten_Nr;
    data.MwSt_Konto = std::move(row.MwSt_Konto);
    data.FW_Konto = std::move(row.Kurs_Konto);
    data.Waehrung = std::move(row.Fremdwaehrung);
    data.Kennzahl = std::move(row.Kennzahl);
    data.Kategorie = row.Kategorie;
    data.MwSt_Code = std::move(row.MwSt_Satz);
    // The cost fields are copied only for trees 3 and 4; accounts of trees 1 and 2 keep the
    // defaults.
    if (row.Spalten_Nr == 3 || row.Spalten_Nr == 4) {
        data.EKostenStelle = row.EKostenStelle;
        data.KostenVerteilungs_Nr = row.KostenVerteilungs_Nr;
    }
    return data;
}

bool TKontoPlan::LoadInTree()
{
    // The trees are cleared before reading so that a reload never doubles nodes.
    for (ChartTree& each : trees_)
        each.clear();
    TreeFiller filler(trees_, &TKontoPlan::kontoNodeData);
    try {
        statements_.readTreeRows([&filler](ChartRow&& row) { filler.add(std::move(row)); });
    } catch (const platform::db::DbError& error) {
        // Init empties again whatever the rows read before the error had built.
        Init();
        showDbError(error);
        return false;
    }
    AktTreeView = nullptr;
    return true;
}

void TKontoPlan::cxTreeViewClick(int tag)
{
    AktTreeView = &tree(tag);
    AktTreeViewID = tag;
}

// Any key other than 46 is ignored. KeyAction is set before the call, so DeleteInTreeViewClick
// runs with it true. AktTreeView is not changed here.
void TKontoPlan::cxTreeViewKeyDown(int tag, int key)
{
    constexpr int kDeleteKey = 46;
    if (key != kDeleteKey)
        return;
    KeyAction = true;
    AktTreeViewID = tag;
    DeleteInTreeViewClick(tag);
}

void TKontoPlan::cxButton2Click()
{
    // The template reads "Konto" (placeholders included) and "BH" when it is shown.
    try {
        // Database errors get the shared message; report errors show their own text.
        context_.Reports().showStandard(QStringLiteral("KontenplanReport"), QStringLiteral("KPReport.fr3"));
    } catch (const platform::db::DbError& error) {
        showDbError(error);
    } catch (const platform::report::ReportError& error) {
        context_.prompts().message(error.message(), platform::MessageKind::Error);
    }
}

void TKontoPlan::cxButton1Click()
{
    closeRequested = true;
}

void TKontoPlan::FormClose()
{
    // The first closing after a bookkeeping was created: the chart step completes the set-up.
    if (context_.State().BH_New)
        return;
    // A page name other than the three listed reopens nothing. The chart command is enabled again
    // in every case except a new bookkeeping.
    const QString page = shell_.LastTS();
    if (page == QLatin1String("Bilanz"))
        shell_.run(books::Command::sbBilanzClick);
    else if (page == QLatin1String("Erfolgsrechnung"))
        shell_.run(books::Command::sbGuVClick);
    else if (page == QLatin1String("Konto"))
        shell_.run(books::Command::sbKontoClick);
    shell_.enableChartCommand();
}

books::ColumnClass TKontoPlan::spalte() const
{
    // When the id has no class, for example 0 before any tree was clicked, the assets class is
    // used.
    return books::columnClassFromDatabase(AktTreeViewID).value_or(books::ColumnClass::Assets);
}

const books::KontoList& TKontoPlan::classList()
{
    // Without a collection, or without a list for the class, callers get this empty list instead
    // of null.
    static const books::KontoList none;
    const auto& collection = context_.ContoCollection();
    if (!collection)
        return none;
    const books::KontoList* list = collection->chartList(spalte());
    return list ? *list : none;
}

void TKontoPlan::reloadClassList()
{
    books::ContoCollectionLoader& loader = context_.ContoLoader();
    // Ids outside 1 to 4 reload nothing.
    switch (AktTreeViewID) {
    case 1:
        loader.LoadInAktivenList();
        break;
    case 2:
        loader.LoadInPassivenList();
        break;
    case 3:
        loader.LoadInAufwandList();
        break;
    case 4:
        loader.LoadInErtragList();
        break;
    default:
        break;
    }
}

void TKontoPlan::showDbError(const platform::db::DbError& error)
{
    context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
}

}  // namespace accounts
