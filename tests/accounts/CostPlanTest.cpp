/*
 * Tests the cost-plan tree editor. The fixture binds the element dialog and the insert-position
 * dialog to scripted answers, then shows the plan. insert sets the answers and clicks insert
 * relative to the selected node. shape renders the tree as indented "label [icon]" lines; in the
 * expectations, icon 0 marks a top element, 1 a group and 2 an instance. ksTree reads the stored
 * KS_Tree rows, and expectStableSave checks that saving, reloading and saving again keep both the
 * shape and the rows.
 */
#include "CostBook.h"

#include "accounts/ChartOfAccounts.h"
#include "accounts/TInsertInTree.h"
#include "app/MainMenu.h"
#include "app/TForm1.h"
#include "platform/ui/ModalDialogs.h"

namespace coststest {

using accounts::ChartNode;

// The cost plan with the element dialog and the insert-position dialog played by the test: the
// element dialog answers `element` (or is cancelled), the position dialog chooses `position`
// (1 before the node, 2 end of its sub-list, 0 closed).
class CostPlanTest : public CostBook {
public:
    CostPlanTest()
    {
        session().dialogs().bind(plan().KSElement, [this](accounts::TKSElement& dialog) {
            // Without a scripted element the dialog returns without OK, which acts as a cancel.
            if (!element)
                return;
            dialog.eNr = element->first;
            dialog.eBezeichnung = element->second;
            dialog.OKClick();
        });
        session().dialogs().bind(session().Accounts().InsertInTree(),
                                 [this](accounts::TInsertInTree& dialog) { dialog.EinfuegePosition(position); });
        plan().FormShow();
    }

    accounts::TKostenPlan& plan() { return costs().KostenPlan(); }
    accounts::ChartTree& tree() { return plan().cxTreeView1; }

    // Inserts an element relative to the selected node.
    void insert(int nr, const char* name, int where = 0)
    {
        element = std::pair{nr, QString::fromUtf8(name)};
        position = where;
        plan().InsertInTreeViewClick();
    }
    // "label [icon]" per node, indented by level.
    QStringList shape()
    {
        QStringList lines;
        // The lambda is held in a std::function so it can call itself. Each level adds two spaces,
        // for example "  20 Verwaltung [2]".
        std::function<void(const ChartNode&, int)> add = [&](const ChartNode& node, int depth) {
            lines << QString(depth * 2, QLatin1Char(' ')) + accounts::costPlanLabel(node.data())
                         + QStringLiteral(" [%1]").arg(static_cast<int>(node.icon()));
            for (const auto& child : node.children())
                add(*child, depth + 1);
        };
        for (const auto& root : tree().roots())
            add(*root, 0);
        return lines;
    }
    ChartNode* node(const QString& label)
    {
        ChartNode* found = nullptr;
        // Searches depth first; if labels repeat, the last match wins, and nullptr is returned
        // when none matches.
        std::function<void(ChartNode&)> find = [&](ChartNode& candidate) {
            if (accounts::costPlanLabel(candidate.data()) == label)
                found = &candidate;
            for (const auto& child : candidate.children())
                find(*child);
        };
        for (const auto& root : tree().roots())
            find(*root);
        return found;
    }
    // An unknown label selects nothing, because node() returns nullptr for it.
    void select(const char* label) { tree().Selected = node(QString::fromUtf8(label)); }
    QStringList ksTree()
    {
        return rowsOf(QStringLiteral("select StructA_Nr, StructA_Name, StructAB_Nr, StructAB_Name, KS_Nr, KS_Name "
                                     "from KS_Tree order by Reihenfolge"));
    }
    // Saves, reloads and saves again: the rows must not change.
    void expectStableSave()
    {
        ASSERT_TRUE(plan().cxButton1Click());
        const QStringList saved = ksTree();
        const QStringList shown = shape();
        // Reloads the tree from the stored rows; the shape must come back unchanged.
        plan().FormShow();
        EXPECT_EQ(shape(), shown);
        ASSERT_TRUE(plan().cxButton1Click());
        EXPECT_EQ(ksTree(), saved);
    }

    // nullopt makes the element dialog cancel.
    std::optional<std::pair<int, QString>> element;
    int position = 0;
};

TEST_F(CostPlanTest, ElementsAreInsertedAtTheChosenPlaceAndInstancesByDragging)
{
    // On an empty tree the first element becomes a top element without any node selected.
    insert(1, "Produktion");                    // the empty tree takes a top element
    insert(100, "Fertigung", 2);                // the end of its sub-list: a group
    select("100 Fertigung");
    insert(90, "Vorbereitung", 1);              // before a group: a group
    select("1 Produktion");
    insert(2, "Verwaltung", 1);                 // before a top element: a top element
    // Passing a number and a name drops an instance as if from the grid.
    EXPECT_TRUE(plan().cxTreeView1DragDrop(node("100 Fertigung"), 10, QStringLiteral("Werkstatt")));
    EXPECT_TRUE(plan().cxTreeView1DragDrop(node("1 Produktion"), 500, QStringLiteral("Produkt A")));
    EXPECT_TRUE(plan().cxTreeView1DragDrop(node("2 Verwaltung"), 20, QStringLiteral("Verwaltung")));
    // Instances accept no drops, so nothing can be placed on 10 Werkstatt.
    EXPECT_FALSE(plan().cxTreeView1DragDrop(node("10 Werkstatt"), 30, QStringLiteral("Lager")));   // not on an instance
    // 2 Verwaltung comes first because it was inserted before 1 Produktion.
    EXPECT_EQ(shape(), (QStringList{"2 Verwaltung [0]", "  20 Verwaltung [2]", "1 Produktion [0]", "  90 Vorbereitung [1]",
                                    "  100 Fertigung [1]", "    10 Werkstatt [2]", "  500 Produkt A [2]"}));
    EXPECT_TRUE(prompts().messages().isEmpty()) << prompts().messages().join('\n').toStdString();

    // A drag moves an instance, from the tree and from the grid alike.
    EXPECT_TRUE(plan().cxTreeView1DragDrop(node("90 Vorbereitung"), *node("10 Werkstatt")));
    // Dropping 20 again moves it from top 2 to the end of top 1's sub-list.
    EXPECT_TRUE(plan().cxTreeView1DragDrop(node("1 Produktion"), 20, QStringLiteral("Verwaltung")));
    EXPECT_EQ(shape(), (QStringList{"2 Verwaltung [0]", "1 Produktion [0]", "  90 Vorbereitung [1]", "    10 Werkstatt [2]",
                                    "  100 Fertigung [1]", "  500 Produkt A [2]", "  20 Verwaltung [2]"}));
    expectStableSave();
    // Levels that are absent are stored as 0 with the name 'e'. Each instance and each childless
    // element gets a row of its own, for example 100 Fertigung once it has lost 10.
    EXPECT_EQ(ksTree(), (QStringList{"2|Verwaltung|0|e|0|e", "1|Produktion|90|Vorbereitung|10|Werkstatt",
                                     "1|Produktion|100|Fertigung|0|e", "1|Produktion|0|e|500|Produkt A",
                                     "1|Produktion|0|e|20|Verwaltung"}));
}

TEST_F(CostPlanTest, RefusalsLeaveTheTreeAsItWas)
{
    insert(1, "Produktion");
    insert(100, "Fertigung", 2);
    // Sets up a top, a group and an instance that the refusal cases below can select.
    plan().cxTreeView1DragDrop(node("100 Fertigung"), 10, QStringLiteral("Werkstatt"));
    struct Case {
        const char* name;
        const char* selected;       // nullptr: nothing selected
        std::function<void()> act;
        QString message;
    };
    const Case cases[] = {
        {"insert without a node", nullptr, [this] { insert(2, "X", 1); }, accounts::kNodeSelektierenText},
        {"insert before an instance", "10 Werkstatt", [this] { insert(2, "X", 1); }, accounts::kDragAndDropText},
        {"insert under an instance", "10 Werkstatt", [this] { insert(2, "X", 2); }, accounts::kDragAndDropText},
        {"a group under a group", "100 Fertigung", [this] { insert(110, "X", 2); }, accounts::kKeineUntergruppenText},
        {"number 0", "1 Produktion", [this] { insert(0, "X", 1); }, accounts::kNummerNichtNullText},
        {"a sibling's number", "1 Produktion", [this] { insert(100, "X", 2); }, accounts::kGruppennummerVergebenText},
        {"change an instance", "10 Werkstatt", [this] { plan().UpdateInTreeViewClick(); }, accounts::kNichtAendernText},
        {"change to a sibling's number", "1 Produktion", [this] {
             select("100 Fertigung");
             insert(90, "Vorbereitung", 1);
             // Clears the insert's messages so that only the change's refusal is compared.
             prompts().clearMessages();
             element = std::pair{100, QStringLiteral("Vorbereitung")};
             plan().UpdateInTreeViewClick();
         }, accounts::kGruppennummerVergebenText},
        {"delete an instance", "10 Werkstatt", [this] { plan().DeleteInTreeViewClick(); }, accounts::kNichtLoeschenText},
        {"delete a group with elements", "100 Fertigung", [this] { plan().DeleteInTreeViewClick(); },
         accounts::kGruppeNichtLeerText},
        {"delete without a node", nullptr, [this] { plan().DeleteInTreeViewClick(); }, accounts::kNodeSelektierenText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts().clearMessages();
        tree().Selected = c.selected ? node(QString::fromUtf8(c.selected)) : nullptr;
        const QStringList before = shape();
        c.act();
        EXPECT_EQ(prompts().messages(), QStringList{c.message});
        // This case adds group 90 itself, so the unchanged-shape check is skipped for it.
        if (QString::fromUtf8(c.name) != QStringLiteral("change to a sibling's number"))
            EXPECT_EQ(shape(), before);
    }
    // Cancelled or closed dialogs change nothing either.
    const QStringList before = shape();
    prompts().clearMessages();
    // With no scripted element the element dialog cancels, and insert with position 0 closes the
    // position dialog.
    element.reset();
    select("1 Produktion");
    plan().InsertInTreeViewClick();
    plan().UpdateInTreeViewClick();
    insert(5, "Y", 0);
    EXPECT_EQ(shape(), before);
    EXPECT_TRUE(prompts().messages().isEmpty());
}

TEST_F(CostPlanTest, ChangeAndDeleteWorkOnElements)
{
    insert(1, "Produktion");
    insert(100, "Fertigung", 2);
    select("100 Fertigung");
    element = std::pair{110, QStringLiteral("Montage")};
    // Changing the selected group renumbers and renames it, from 100 Fertigung to 110 Montage.
    plan().UpdateInTreeViewClick();
    EXPECT_EQ(shape(), (QStringList{"1 Produktion [0]", "  110 Montage [1]"}));
    // The selected group has no elements, so delete removes it.
    plan().DeleteInTreeViewClick();
    EXPECT_EQ(shape(), (QStringList{"1 Produktion [0]"}));
}

TEST_F(CostPlanTest, StoredShapesLoadAndSaveUnchanged)
{
    struct Case {
        const char* name;
        std::vector<const char*> rows;   // A, A name, AB, AB name, KS, KS name
        QStringList shape;
    };
    const Case cases[] = {
        {"a group at the root and an empty top element",
         {"0, 'e', 100, 'Fertigung', 10, 'Werkstatt'", "0, 'e', 100, 'Fertigung', 20, 'Verwaltung'", "2, 'Vertrieb', 0, 'e', 0, 'e'"},
         {"100 Fertigung [1]", "  10 Werkstatt [2]", "  20 Verwaltung [2]", "2 Vertrieb [0]"}},
        {"an empty group and instances under the top",
         {"1, 'Produktion', 100, 'Fertigung', 0, 'e'", "1, 'Produktion', 0, 'e', 500, 'Produkt A'"},
         {"1 Produktion [0]", "  100 Fertigung [1]", "  500 Produkt A [2]"}},
        {"one group number under two tops",
         {"1, 'Produktion', 100, 'Fertigung', 10, 'Werkstatt'", "2, 'Vertrieb', 100, 'Aussendienst', 30, 'Lager'"},
         {"1 Produktion [0]", "  100 Fertigung [1]", "    10 Werkstatt [2]", "2 Vertrieb [0]", "  100 Aussendienst [1]",
          "    30 Lager [2]"}},
        {"names from the instances, deleted instances dropped",
         {"1, 'Produktion', 100, 'Fertigung', 10, 'Alter Name'", "1, 'Produktion', 100, 'Fertigung', 77, 'Gelöscht'"},
         {"1 Produktion [0]", "  100 Fertigung [1]", "    10 Werkstatt [2]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty KS_Tree.
        execute(QStringLiteral("delete from KS_Tree"));
        int order = 0;
        for (const char* row : c.rows)
            execute(QStringLiteral("insert into KS_Tree (StructA_Nr, StructA_Name, StructAB_Nr, StructAB_Name, KS_Nr, KS_Name, "
                                   "Reihenfolge) values (%1, %2)").arg(QString::fromUtf8(row)).arg(++order));
        plan().FormShow();
        EXPECT_EQ(shape(), c.shape);
        expectStableSave();
    }
}

TEST_F(CostPlanTest, TheMenuEntryShowsThePlan)
{
    bool shown = false;
    // Replaces the plan's modal showing with a recorder, so the test sees whether the menu opened
    // it.
    session().dialogs().bind(plan(), [&shown](accounts::TKostenPlan& dialog) {
        dialog.FormShow();
        shown = true;
    });
    // The menu entry must be usable before the click can show the plan.
    ASSERT_TRUE(session().Form1().canUse(app::MenuEntry::mKostenPlan));
    session().Form1().click(app::MenuEntry::mKostenPlan);
    EXPECT_TRUE(shown);
}

}  // namespace coststest
