#pragma once

#include "accounts/ChartTree.h"
#include "accounts/GroupDialog.h"
#include "accounts/KontoPlanStatements.h"
#include "accounts/TInsertInTree.h"
#include "accounts/TKontoSet.h"
#include "books/collection/NumberingRules.h"

#include <array>
#include <optional>

namespace books {
class Context;
}
namespace platform::db {
class DbError;
}

namespace accounts {

class KontoPlanShell;

// "Kontenplan (aufsteigend sortierte Kontonummern bestimmen die Reihenfolge innerhalb Gruppen)":
// the chart of the open bookkeeping as four trees (assets, liabilities, expense, revenue), where
// the bookkeeper inserts, changes, deletes and moves super-groups, groups and accounts. Every
// change is written to `Konto` first; only after it succeeded do the trees and the collection's
// list of that class change, so a database error ("Fehler bei DB-Zugriff!") changes nothing.
class TKontoPlan {
public:
    TKontoPlan(books::Context& context, KontoPlanShell& shell, TKontoSet& konto, TGroup1& group,
               TGroup& topGroup, TInsertInTree& insertInTree);

    const QString Caption = QStringLiteral(
        "Kontenplan (aufsteigend sortierte Kontonummern bestimmen die Reihenfolge innerhalb Gruppen)");

    // The trees, Tag 1 to 4.
    ChartTree& tree(int tag) { return trees_[static_cast<std::size_t>(tag - 1)]; }
    const ChartTree& tree(int tag) const { return trees_[static_cast<std::size_t>(tag - 1)]; }

    // Editor state.
    ChartTree* AktTreeView = nullptr;
    int AktTreeViewID = 0;
    ChartNode* Akt_UpdateTreeNode = nullptr;
    int AktElement_Nr = 0;
    QString Kurs_Konto = QStringLiteral("e");
    TResult KontoDlgResult;
    TGResult GroupDlgResult;
    bool Vor_AktNode = false;
    bool An_SubList = false;
    bool InsertFlag = false;
    bool UpdateFlag = false;
    bool Insert_Possible = true;
    bool NoSub = false;
    bool MwStKonto_Checked = false;
    bool KeyAction = false;
    bool DragInsert = false;
    ChartNode* SourceNode = nullptr;
    ChartNode* TargetNode = nullptr;
    int Min_Nr = 0;
    int Max_Nr = 0;
    bool KontoDlgClosed = false;
    bool GroupDlgClosed = false;
    bool closeRequested = false;

    void Init();
    // Fills the four trees from `Konto`. A failed read shows "Fehler bei DB-Zugriff!" and leaves
    // all four trees empty.
    bool LoadInTree();

    // A click on tree `tag` makes it the current tree.
    void cxTreeViewClick(int tag);
    // The Delete key (46) in tree `tag` deletes the selected element.
    void cxTreeViewKeyDown(int tag, int key);
    // The pop-up items; `tag` is the tree whose menu was used.
    void InsertInTreeViewClick(int tag);
    void UpdateInTreeViewClick(int tag);
    void DeleteInTreeViewClick(int tag);
    // Dragging an account with a zero balance onto a group of the same tree moves it there.
    void cxTreeViewStartDrag(int tag);
    bool cxTreeViewDragOver(int tag, ChartNode* target);
    void cxTreeViewDragDrop(int tag, ChartNode* target);

    void cxButton2Click();   // "Kontenplan Report"
    void cxButton1Click();   // "Schliessen"
    void FormClose();

    KontoPlanStatements& statements() { return statements_; }

private:
    // Refusals shared by the pop-up items; each shows its message.
    bool refusedWithoutTree();
    bool refusedInWrongTree();
    bool refusedWithoutNode();
    // Insert.
    bool refusedBeforeInsert(int tag);
    void insertBefore(ChartNode& selected);
    void insertAtEnd(ChartNode& selected);
    // `proposedKategorie`: a new account's category to start from (0: none).
    bool askKonto(const QString& min, const QString& max, int proposedKategorie = 0);
    bool askGroup(GroupDialog& dialog, std::function<bool(int)> numberTaken);
    ChartRow kontoRow(const NodePlace& place) const;
    static TTreeNodeDataPointer kontoNodeData(ChartRow row);
    bool numberRangeRefused(const books::NumberRange& range);
    // Change and delete.
    void changeSuperGroup(ChartNode& node);
    void changeGroup(ChartNode& node);
    void changeKonto(ChartNode& node);
    // The node takes the dialog's name; the class list is read again.
    void renamed(ChartNode& node);
    void deleteSuperGroup(ChartNode& node);
    void deleteGroup(ChartNode& node);
    bool deleteKontoRefused(const ChartNode& node);
    void deleteKonto(ChartNode& node);
    // Shared.
    ChartRow structureRow(int superGroupNr, const QString& superGroupName, int groupNr,
                          const QString& groupName) const;
    books::ColumnClass spalte() const;
    const books::KontoList& classList();
    void reloadClassList();
    void showDbError(const platform::db::DbError& error);
    ChartRow placeholderOf(const ChartNode& parent) const;

    books::Context& context_;
    KontoPlanShell& shell_;
    TKontoSet& konto_;
    TGroup1& group_;
    TGroup& topGroup_;
    TInsertInTree& insertInTree_;
    KontoPlanStatements statements_;
    std::array<ChartTree, 4> trees_{ChartTree(1), ChartTree(2), ChartTree(3), ChartTree(4)};
    int sourceTag_ = 0;
};

namespace editortexts {
inline const QString kSelectElement = QStringLiteral("Selektieren Sie bitte ein Element!");
inline const QString kWrongTree = QStringLiteral("Wählen Sie bitte im richtigen Tree!");
inline const QString kSelectNode = QStringLiteral("Bitte selektieren Sie einen Node!");
inline const QString kNoChange = QStringLiteral("Dieses Konto darf nicht geändert werden");
inline const QString kNoDelete = QStringLiteral("Dieses Konto darf nicht gelöscht werden");
inline const QString kLastElement = QStringLiteral("Mindestens 1 Element muss vorhanden sein!");
inline const QString kNotEmpty = QStringLiteral("Gruppe kann nicht gelöscht werden, weil sie Elemente enthält!");
inline const QString kHasPostings =
    QStringLiteral("Dieses Konto kann nicht gelöscht werden, weil es Buchungspositionen enthält!");
inline const QString kNoSubLevel = QStringLiteral("Bei Konto gibt es keinen Sub-Level");
}  // namespace editortexts

}  // namespace accounts
