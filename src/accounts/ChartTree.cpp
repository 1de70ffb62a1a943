/*
 * Keeps the chart trees in memory. Each ChartNode owns its children through unique_ptr and holds a
 * raw pointer back to its parent, while ChartTree owns the top level in roots_ and tracks one
 * Selected node. A node caches its label from NodeLabel when it is built and in setData, so its
 * data must change through setData for the label to follow. Nodes are added at the end, at the
 * place their sortKey gives, or before a given sibling. moveToEnd and remove detach whole
 * sub-trees, and remove clears Selected when it lay inside the removed sub-tree. count, findKonto
 * and describe walk the tree depth-first in sibling order.
 */
#include "accounts/ChartTree.h"

#include <QStringBuilder>

#include <algorithm>
#include <functional>

namespace accounts {

bool TTreeNodeDataPointer::isProtected() const
{
    // Either test alone protects a node: FW_Konto holding one of the two exchange-result texts, or
    // MwSt_Konto holding one of the two side texts. The comparisons are exact and case-sensitive.
    return FW_Konto == QLatin1String("WKGewinn") || FW_Konto == QLatin1String("WKVerlust")
        || MwSt_Konto == QLatin1String("Aktiv") || MwSt_Konto == QLatin1String("Passiv");
}

TTreeNodeDataPointer elementData(int nr, const QString& name, ChartElement typ)
{
    // Only the three structural fields are set. Every account field keeps its default (0 or
    // empty), so a group never shows a VAT code or Kennzahl and never counts as protected.
    TTreeNodeDataPointer data;
    data.Nr = nr;
    data.Name = name;
    data.ElementTyp = typ;
    return data;
}

namespace {

// "0" and "000" count as no Kennzahl; any other text as one.
bool hasKennzahl(const QString& kennzahl)
{
    if (kennzahl.isEmpty())
        return false;
    // Text that does not parse as a number, such as "A1", counts as a Kennzahl. Numeric text
    // counts only when its value is not zero, so "0", "000" and "-0" give false and "400" gives
    // true.
    bool numeric = false;
    const long long value = kennzahl.toLongLong(&numeric);
    return !numeric || value != 0;
}

}  // namespace

QString NodeLabel(const TTreeNodeDataPointer& data)
{
    // Built in one piece: the trees label thousands of accounts when they load.
    switch (data.ElementTyp) {
    case ChartElement::SuperGroup:
        return data.Name;
    case ChartElement::Group:
        // Nr 10 and Name "Kasse" give "10 Kasse".
        return QString::number(data.Nr) % QLatin1Char(' ') % data.Name;
    case ChartElement::Konto:
        break;
    }
    // The text in brackets depends on which parts are present. Nr 1170, Name "Vorsteuer", code
    // "I81" and Kennzahl "0" give "1170 Vorsteuer (I81)". With code "" and Kennzahl "400" they
    // give "1170 Vorsteuer (Kennzahl:400)". With neither they give "1170 Vorsteuer".
    const QString number = QString::number(data.Nr);
    const bool kennzahl = hasKennzahl(data.Kennzahl);
    const bool code = !data.MwSt_Code.isEmpty();
    if (kennzahl && code)
        return number % QLatin1Char(' ') % data.Name % QLatin1String(" (") % data.MwSt_Code
            % QLatin1String(", Kennzahl:") % data.Kennzahl % QLatin1Char(')');
    if (kennzahl)
        return number % QLatin1Char(' ') % data.Name % QLatin1String(" (Kennzahl:") % data.Kennzahl % QLatin1Char(')');
    if (code)
        return number % QLatin1Char(' ') % data.Name % QLatin1String(" (") % data.MwSt_Code % QLatin1Char(')');
    return number % QLatin1Char(' ') % data.Name;
}

// data_ is declared before label_, so it is initialised first. The label must read data_ and not
// the moved-from parameter `data`.
ChartNode::ChartNode(TTreeNodeDataPointer data)
    : data_(std::move(data))
    , label_(NodeLabel(data_))
{
}

void ChartNode::setData(TTreeNodeDataPointer data)
{
    // Data and label are replaced together so the cached label never describes older data.
    data_ = std::move(data);
    label_ = NodeLabel(data_);
}

NodeIcon ChartNode::icon() const
{
    switch (data_.ElementTyp) {
    case ChartElement::SuperGroup:
        return NodeIcon::SuperGroup;
    case ChartElement::Group:
        return NodeIcon::Group;
    case ChartElement::Konto:
        break;
    }
    // Any type not handled above gets the account icon.
    return NodeIcon::Konto;
}

NodePlace ChartNode::place() const
{
    NodePlace place;
    // An account takes its place from its parent, while a group or super-group starts from itself.
    // An account in group 10 under super-group 1 gives (1, 10). An account directly under a
    // super-group gives StructAB_Nr 0, and a group at the top level gives StructA_Nr 0.
    const ChartNode* level = isKonto() ? parent_ : this;
    if (level && level->isGroup()) {
        place.StructAB_Nr = level->data_.Nr;
        place.StructAB_Name = level->data_.Name;
        // The search then climbs from the group to the super-group above it.
        level = level->parent_;
    }
    if (level && level->isSuperGroup()) {
        place.StructA_Nr = level->data_.Nr;
        place.StructA_Name = level->data_.Name;
    }
    return place;
}

std::tuple<int, int, int> ChartNode::sortKey() const
{
    const NodePlace where = place();
    // Groups and super-groups put 0 in the account slot. Super-group 1 sorts as (1, 0, 0), its
    // group 10 as (1, 10, 0) and account 1000 in that group as (1, 10, 1000).
    return {where.StructA_Nr, where.StructAB_Nr, isKonto() ? data_.Nr : 0};
}

int ChartTree::count() const
{
    int nodes = 0;
    // The walk goes through std::function so the lambda can call itself. Every level counts, so a
    // super-group with one group holding two accounts gives 4.
    std::function<void(const std::vector<std::unique_ptr<ChartNode>>&)> countIn =
        [&](const std::vector<std::unique_ptr<ChartNode>>& level) {
            for (const auto& node : level) {
                ++nodes;
                countIn(node->children_);
            }
        };
    countIn(roots_);
    return nodes;
}

void ChartTree::clear()
{
    // Selected is cleared before the nodes it may point to are destroyed.
    Selected = nullptr;
    roots_.clear();
}

std::vector<std::unique_ptr<ChartNode>>& ChartTree::siblingsOf(ChartNode* parent)
{
    // A null parent stands for the top level.
    return parent ? parent->children_ : roots_;
}

ChartNode& ChartTree::append(ChartNode* parent, TTreeNodeDataPointer data)
{
    // Each node lives on the heap behind its unique_ptr. The returned reference therefore stays
    // valid when the sibling vector grows, until the node itself is removed.
    auto node = std::make_unique<ChartNode>(std::move(data));
    node->parent_ = parent;
    auto& siblings = siblingsOf(parent);
    siblings.push_back(std::move(node));
    return *siblings.back();
}

ChartNode& ChartTree::insertSorted(ChartNode* parent, TTreeNodeDataPointer data)
{
    auto node = std::make_unique<ChartNode>(std::move(data));
    // parent_ must be set before sortKey, because place() climbs through parent_.
    node->parent_ = parent;
    const auto key = node->sortKey();
    auto& siblings = siblingsOf(parent);
    // The node goes before the first sibling with a larger key, so equal keys land after the
    // existing ones and no larger key means the end. Siblings (1,10,1000) and (1,10,1020) take a
    // new (1,10,1010) between them.
    const auto at = std::find_if(siblings.begin(), siblings.end(),
                                 [&](const std::unique_ptr<ChartNode>& sibling) { return key < sibling->sortKey(); });
    return **siblings.insert(at, std::move(node));
}

ChartNode& ChartTree::insertBefore(ChartNode& sibling, TTreeNodeDataPointer data)
{
    auto node = std::make_unique<ChartNode>(std::move(data));
    node->parent_ = sibling.parent_;
    auto& siblings = siblingsOf(sibling.parent_);
    // If `sibling` is not among its parent's children, `at` is end() and the node is appended.
    const auto at = std::find_if(siblings.begin(), siblings.end(),
                                 [&](const std::unique_ptr<ChartNode>& candidate) { return candidate.get() == &sibling; });
    return **siblings.insert(at, std::move(node));
}

void ChartTree::moveToEnd(ChartNode& node, ChartNode* parent)
{
    auto& from = siblingsOf(node.parent_);
    const auto at = std::find_if(from.begin(), from.end(),
                                 [&](const std::unique_ptr<ChartNode>& candidate) { return candidate.get() == &node; });
    // A node not found under its recorded parent leaves the tree unchanged.
    if (at == from.end())
        return;
    // Ownership is taken out before erase, so erase destroys only the empty pointer. The children
    // travel with the node.
    std::unique_ptr<ChartNode> moved = std::move(*at);
    from.erase(at);
    moved->parent_ = parent;
    siblingsOf(parent).push_back(std::move(moved));
}

void ChartTree::remove(ChartNode& node)
{
    // True when Selected is the node itself or any node of its sub-tree, checked recursively.
    std::function<bool(const ChartNode&)> holdsSelection = [&](const ChartNode& candidate) {
        if (&candidate == Selected)
            return true;
        return std::any_of(candidate.children_.begin(), candidate.children_.end(),
                           [&](const auto& child) { return holdsSelection(*child); });
    };
    // This must run before the erase, which destroys the whole sub-tree and would leave Selected
    // dangling.
    if (holdsSelection(node))
        Selected = nullptr;
    auto& siblings = siblingsOf(node.parent_);
    // Erasing the unique_ptr destroys the node and all its descendants, so `node` must not be used
    // after this call.
    std::erase_if(siblings, [&](const std::unique_ptr<ChartNode>& sibling) { return sibling.get() == &node; });
}

ChartNode* ChartTree::findKonto(int kontoNr) const
{
    std::function<ChartNode*(const std::vector<std::unique_ptr<ChartNode>>&)> findIn =
        [&](const std::vector<std::unique_ptr<ChartNode>>& level) -> ChartNode* {
            for (const auto& node : level) {
                // The test requires isKonto, so a group or super-group with the same number is
                // passed over. The search is pre-order, so the account that comes first in tree
                // order wins.
                if (node->isKonto() && node->data_.Nr == kontoNr)
                    return node.get();
                if (ChartNode* found = findIn(node->children_))
                    return found;
            }
            return nullptr;
        };
    return findIn(roots_);
}

QStringList ChartTree::describe() const
{
    QStringList lines;
    std::function<void(const std::vector<std::unique_ptr<ChartNode>>&, int)> describeIn =
        [&](const std::vector<std::unique_ptr<ChartNode>>& level, int depth) {
            for (const auto& node : level) {
                const TTreeNodeDataPointer& d = node->data_;
                // Each line has two spaces per level, the label, the icon number in brackets, then
                // twelve data fields joined by '|'. A group at level 1 starts with "  10 Kasse [1]
                // ".
                lines << QString(depth * 2, QLatin1Char(' ')) + node->label_
                             + QStringLiteral(" [%1] ").arg(static_cast<int>(node->icon()))
                             + QStringList{books::elementTypName(d.ElementTyp), QString::number(d.Nr), d.Name,
                                           QString::number(d.Spalte), d.MwSt_Konto, d.FW_Konto, d.Waehrung,
                                           d.Kennzahl, QString::number(d.Kategorie), d.MwSt_Code,
                                           QString::number(d.EKostenStelle),
                                           QString::number(d.KostenVerteilungs_Nr)}
                                   .join(QLatin1Char('|'));
                describeIn(node->children_, depth + 1);
            }
        };
    describeIn(roots_, 0);
    return lines;
}

}  // namespace accounts
