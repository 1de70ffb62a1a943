#pragma once

#include "accounts/ChartTree.h"
#include "platform/grid/GridData.h"

#include <QString>

#include <memory>

namespace books {
class Context;
}

namespace accounts {

class TInsertInTree;

inline const QString kKostenPlanCaption = QStringLiteral("Kostenstellenplan");
inline const QString kKSElementCaption = QStringLiteral("Gruppe einfügen");
inline const QString kNodeSelektierenText = QStringLiteral("Bitte selektieren Sie einen Node!");
inline const QString kDragAndDropText = QStringLiteral("Kostenkonto-Eintrag über Drag and Drop!");
inline const QString kKeineUntergruppenText =
    QStringLiteral("An diese Gruppe können keine Untergruppen mehr hinzugefügt werden!");
inline const QString kNichtAendernText = QStringLiteral("Das Konto darf hier nicht geändert werden");
inline const QString kNichtLoeschenText = QStringLiteral("Das Konto darf hier nicht gelöscht werden");
inline const QString kGruppeNichtLeerText = QStringLiteral("Gruppe kann nicht gelöscht werden, weil sie Elemente enthält!");
inline const QString kNummerNichtNullText = QStringLiteral("Die Nummer darf nicht 0 sein!");
inline const QString kGruppennummerVergebenText =
    QStringLiteral("Diese Gruppennummer existiert bereits, bitte wählen Sie eine andere!");

// "Gruppe einfügen": number and name of a top element or group. `KSElement_Canceled` stays true
// unless "OK" closed it.
class TKSElement {
public:
    int eNr = 0;
    QString eBezeichnung;
    int R_Nr = 0;
    QString R_Name;
    bool KSElement_Canceled = true;

    void FormShow()
    {
        R_Nr = 0;
        R_Name.clear();
        KSElement_Canceled = true;
    }
    void OKClick()
    {
        R_Nr = eNr;
        R_Name = eBezeichnung;
        KSElement_Canceled = false;
    }
};

// The label of a cost plan node: number, a blank and the name, for every kind of node.
QString costPlanLabel(const TTreeNodeDataPointer& data);

// "Kostenstellenplan": the cost instances arranged under top elements ("S", image 0) and groups
// ("G", image 1), like the chart of accounts; instances ("K", image 2) enter by a drag from the
// grid of all instances onto a top element or group, and a drag moves them. "Speichern" replaces
// `KS_Tree` in one transaction, one row per instance in tree order (`Reihenfolge`) and a
// placeholder row per empty group or top element; loading reads the instances' names from
// `Kosten_ST` and drops instances that are gone.
class TKostenPlan {
public:
    TKostenPlan(books::Context& context, TInsertInTree& insertInTree);

    ChartTree cxTreeView1{0};
    // `cxGrid1` over `Kosten_ST`: `KS_Nr`, `KS_Name`, `ST`.
    std::shared_ptr<platform::grid::GridData> KostenST;
    TKSElement KSElement;

    // The state the window keeps.
    bool Vor_AktNode = false;
    bool An_SubList = false;
    int Akt_Kostenstelle_Nr = 0;
    QString Akt_Kostenstelle_Name;
    int AktElement_Nr = 0;
    bool KeyAction = false;
    bool Insert_Possible = false;
    bool NoSub = false;
    bool UpdateFlag = false;
    bool InsertFlag = false;

    // "Kostenstellen" › "Kostenstellenplan": the window modally (its widget runs `FormShow`).
    void KostenstellenplanClick();
    // Reads the instances and the tree.
    void FormShow();
    void Init();
    // False (after "Fehler bei DB-Zugriff!") when the rows could not be read.
    bool LoadInTree();

    void InsertInTreeViewClick();    // "+"
    void DeleteInTreeViewClick();    // "-"
    void UpdateInTreeViewClick();    // "u"
    // Whether a drop is taken there: on a top element or a group.
    bool cxTreeView1DragOver(const ChartNode* target) const;
    // A row of the instance grid dropped on a node; an instance already in the tree moves.
    bool cxTreeView1DragDrop(ChartNode* target, int ksNr, const QString& ksName);
    // An instance node of the tree dropped on a node: it moves there.
    bool cxTreeView1DragDrop(ChartNode* target, ChartNode& dragged);
    // "Speichern"; false (after "Fehler bei DB-Zugriff!") when nothing was written.
    bool cxButton1Click();

private:
    bool refuse(const QString& text);
    // The number may not be 0 nor that of another element among `siblingsParent`'s children.
    bool numberAllowed(int nr, const ChartNode* siblingsParent, const ChartNode* except);
    ChartNode* findInstance(int ksNr) const;

    books::Context& context_;
    TInsertInTree& insertInTree_;
};

}  // namespace accounts
