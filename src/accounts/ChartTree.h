#pragma once

#include "books/collection/ChartElement.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <tuple>
#include <vector>

namespace accounts {

using books::ChartElement;

// The data of one node of the chart trees. Group and super-group nodes fill only `Nr`, `Name`
// and `ElementTyp`.
struct TTreeNodeDataPointer {
    int Nr = 0;
    QString Name;
    ChartElement ElementTyp = ChartElement::Konto;
    int Spalte = 0;
    QString MwSt_Konto;          // "V" input tax, "M" VAT, "e" none
    QString FW_Konto;            // the stored `Kurs_Konto`
    QString Waehrung;
    QString Kennzahl;
    int Kategorie = 0;
    QString MwSt_Code;
    int EKostenStelle = 0;
    int KostenVerteilungs_Nr = 0;

    bool operator==(const TTreeNodeDataPointer&) const = default;
    // Foreign-exchange result accounts and the revaluation sides are kept as the chart made them.
    bool isProtected() const;
};

// The data of a group or super-group node.
TTreeNodeDataPointer elementData(int nr, const QString& name, ChartElement typ);

// The icons of the trees: super-group, group, account.
enum class NodeIcon { SuperGroup = 0, Group = 1, Konto = 2 };

// The label of a node: a super-group by name, a group as number and name, an account as number
// and name with its VAT code and Kennzahl ("1170 Vorsteuer (I81, Kennzahl:400)").
QString NodeLabel(const TTreeNodeDataPointer& data);

// The super-group and group a node lies in (0 where there is none).
struct NodePlace {
    int StructA_Nr = 0;
    QString StructA_Name;
    int StructAB_Nr = 0;
    QString StructAB_Name;
};

class ChartNode {
public:
    explicit ChartNode(TTreeNodeDataPointer data);

    const TTreeNodeDataPointer& data() const { return data_; }
    // Changes the data and the label with it.
    void setData(TTreeNodeDataPointer data);
    const QString& label() const { return label_; }
    NodeIcon icon() const;
    ChartNode* parent() const { return parent_; }
    const std::vector<std::unique_ptr<ChartNode>>& children() const { return children_; }
    bool hasChildren() const { return !children_.empty(); }
    bool isKonto() const { return data_.ElementTyp == ChartElement::Konto; }
    bool isGroup() const { return data_.ElementTyp == ChartElement::Group; }
    bool isSuperGroup() const { return data_.ElementTyp == ChartElement::SuperGroup; }
    // Where the rows of this node lie in `Konto`.
    NodePlace place() const;
    // The order of the rows in `Konto` ("StructA_Nr, StructAB_Nr, Konto_Nr") gives the order of
    // the nodes among their siblings.
    std::tuple<int, int, int> sortKey() const;

private:
    friend class ChartTree;
    TTreeNodeDataPointer data_;
    QString label_;
    ChartNode* parent_ = nullptr;
    std::vector<std::unique_ptr<ChartNode>> children_;
};

// One of the four trees (assets, liabilities, expense, revenue) as the editor's core model; the
// widget mirrors it.
class ChartTree {
public:
    explicit ChartTree(int tag) : Tag(tag) {}

    const int Tag;   // the column class 1 to 4
    ChartNode* Selected = nullptr;

    const std::vector<std::unique_ptr<ChartNode>>& roots() const { return roots_; }
    bool empty() const { return roots_.empty(); }
    int count() const;
    void clear();
    // Adds a node as the last child of `parent` (the root when null).
    ChartNode& append(ChartNode* parent, TTreeNodeDataPointer data);
    // Adds a node under `parent` at the place its number gives among the siblings.
    ChartNode& insertSorted(ChartNode* parent, TTreeNodeDataPointer data);
    // Adds a node just before `sibling`, under the same parent.
    ChartNode& insertBefore(ChartNode& sibling, TTreeNodeDataPointer data);
    // Moves a node with its sub-tree to the end of `parent`'s children (the root when null).
    void moveToEnd(ChartNode& node, ChartNode* parent);
    // Removes a node with its sub-tree; clears the selection when it held the node.
    void remove(ChartNode& node);
    // The first account node with that number.
    ChartNode* findKonto(int kontoNr) const;
    // The nodes, one per line, indented by level: "label [icon] data", for comparing trees.
    QStringList describe() const;

private:
    std::vector<std::unique_ptr<ChartNode>>& siblingsOf(ChartNode* parent);
    std::vector<std::unique_ptr<ChartNode>> roots_;
};

}  // namespace accounts
