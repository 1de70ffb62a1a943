#include "accounts/ui/ChartTreeWidget.h"

#include "accounts/TKontoPlan.h"
#include "accounts/ui/ChartIcons.h"

#include <QAction>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

namespace accounts {

namespace {
constexpr int kNodeRole = Qt::UserRole + 1;
}

ChartTreeWidget::ChartTreeWidget(TKontoPlan& editor, int tag, QWidget* parent)
    : QTreeWidget(parent)
    , editor_(editor)
    , tag_(tag)
{
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    const std::pair<QString, void (TKontoPlan::*)(int)> items[] = {
        {QStringLiteral("Element hinzufügen"), &TKontoPlan::InsertInTreeViewClick},
        {QStringLiteral("Element ändern"), &TKontoPlan::UpdateInTreeViewClick},
        {QStringLiteral("Element löschen"), &TKontoPlan::DeleteInTreeViewClick},
    };
    for (const auto& [caption, handler] : items) {
        auto* action = new QAction(caption, this);
        action->setData(tag_);
        connect(action, &QAction::triggered, this, [this, action, handler = handler] {
            (editor_.*handler)(action->data().toInt());
            emit changed();
        });
        addAction(action);
        popup_ << action;
    }
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        tree().Selected = nodeOf(current);
    });
    // A double-click opens an account as "Element ändern" does; groups open and close as usual.
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        ChartNode* node = nodeOf(item);
        if (!node || !node->isKonto())
            return;
        tree().Selected = node;
        editor_.UpdateInTreeViewClick(tag_);
        emit changed();
    });
}

ChartTree& ChartTreeWidget::tree() const
{
    return editor_.tree(tag_);
}

ChartNode* ChartTreeWidget::nodeOf(const QTreeWidgetItem* item) const
{
    return item ? reinterpret_cast<ChartNode*>(item->data(0, kNodeRole).value<quintptr>()) : nullptr;
}

QTreeWidgetItem* ChartTreeWidget::itemOf(const ChartNode* node) const
{
    for (QTreeWidgetItemIterator it(const_cast<ChartTreeWidget*>(this)); *it; ++it) {
        if (nodeOf(*it) == node)
            return *it;
    }
    return nullptr;
}

QTreeWidgetItem* ChartTreeWidget::itemFor(const ChartNode& node) const
{
    auto* item = new QTreeWidgetItem;
    item->setText(0, node.label());
    item->setIcon(0, chartIcon(node.icon()));
    item->setData(0, kNodeRole, QVariant::fromValue(reinterpret_cast<quintptr>(&node)));
    QList<QTreeWidgetItem*> children;
    children.reserve(static_cast<qsizetype>(node.children().size()));
    for (const auto& child : node.children())
        children << itemFor(*child);
    item->addChildren(children);
    return item;
}

void ChartTreeWidget::mirror()
{
    const ChartNode* selected = tree().Selected;
    const QSignalBlocker blocker(this);
    clear();
    // The items are made apart from the view and handed over at once: one insertion for the
    // whole tree, not one per account.
    QList<QTreeWidgetItem*> roots;
    roots.reserve(static_cast<qsizetype>(tree().roots().size()));
    for (const auto& root : tree().roots())
        roots << itemFor(*root);
    addTopLevelItems(roots);
    expandAll();
    if (QTreeWidgetItem* item = selected ? itemOf(selected) : nullptr)
        setCurrentItem(item);
    else if (topLevelItemCount() > 0)
        scrollToItem(topLevelItem(0));
}

void ChartTreeWidget::mousePressEvent(QMouseEvent* event)
{
    QTreeWidget::mousePressEvent(event);
    // A right click selects the row under the mouse, so that the pop-up menu acts on it.
    if (event->button() == Qt::RightButton)
        if (QTreeWidgetItem* item = itemAt(event->position().toPoint()))
            setCurrentItem(item);
    tree().Selected = nodeOf(currentItem());
    // Either click makes the tree current.
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        editor_.cxTreeViewClick(tag_);
}

void ChartTreeWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete) {
        editor_.cxTreeViewKeyDown(tag_, 46);
        emit changed();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void ChartTreeWidget::startDrag(Qt::DropActions actions)
{
    editor_.cxTreeViewStartDrag(tag_);
    QTreeWidget::startDrag(actions);
}

void ChartTreeWidget::dragMoveEvent(QDragMoveEvent* event)
{
    // The editor accepts an account of its own tree dropped on a group.
    if (editor_.cxTreeViewDragOver(tag_, nodeOf(itemAt(event->position().toPoint()))))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ChartTreeWidget::dropEvent(QDropEvent* event)
{
    // The editor moves the node; the widget never moves items itself.
    ChartNode* target = nodeOf(itemAt(event->position().toPoint()));
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    editor_.cxTreeViewDragDrop(tag_, target);
    // The items are rebuilt once the drag has ended.
    QTimer::singleShot(0, this, [this] { emit changed(); });
}

}  // namespace accounts
