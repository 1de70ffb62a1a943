#pragma once

#include <QTreeWidget>

namespace accounts {

class ChartNode;
class ChartTree;
class TKontoPlan;

// One of the editor's four trees: mirrors a `ChartTree`, passes clicks, the Delete key, the
// pop-up items and drag and drop to the editor.
class ChartTreeWidget : public QTreeWidget {
    Q_OBJECT
public:
    ChartTreeWidget(TKontoPlan& editor, int tag, QWidget* parent = nullptr);

    int tag() const { return tag_; }
    // Rebuilds the items from the tree, fully expanded, keeping the selected node.
    void mirror();
    ChartNode* nodeOf(const QTreeWidgetItem* item) const;
    QTreeWidgetItem* itemOf(const ChartNode* node) const;
    // The pop-up menu's three items, carrying the tree's number.
    QList<QAction*> popupActions() const { return popup_; }

signals:
    // An operation ran; the dialog shows every tree again.
    void changed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void startDrag(Qt::DropActions actions) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    ChartTree& tree() const;
    // A new item for the node, with the items of its sub-tree.
    QTreeWidgetItem* itemFor(const ChartNode& node) const;

    TKontoPlan& editor_;
    const int tag_;
    QList<QAction*> popup_;
};

}  // namespace accounts
