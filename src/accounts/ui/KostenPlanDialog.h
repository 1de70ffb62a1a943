#pragma once

#include <QDialog>
#include <QTreeWidget>

#include <functional>

class QTableWidget;

namespace platform {
class ModalDialogs;
}

namespace accounts {

class ChartNode;
class TKostenPlan;
class TKSElement;

// The tree of the cost plan: takes drops of cost instances (from the grid or from the tree itself)
// on top elements and groups only.
class KostenPlanTree : public QTreeWidget {
public:
    KostenPlanTree(TKostenPlan& logic, QWidget* parent = nullptr);

    // Shows the model again.
    void refresh();
    std::function<void()> changed;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    ChartNode* nodeAt(const QPoint& position) const;

    TKostenPlan& logic_;
};

// "Kostenstellenplan": the tree, the grid of all cost instances to drag from, "+", "-", "u" and
// "Speichern".
class KostenPlanDialog : public QDialog {
public:
    KostenPlanDialog(TKostenPlan& logic, QWidget* parent = nullptr);

    KostenPlanTree& tree() const { return *tree_; }
    QTableWidget& instances() const { return *instances_; }

private:
    TKostenPlan& logic_;
    KostenPlanTree* tree_;
    QTableWidget* instances_;
};

// "Gruppe einfügen": number and name.
class KSElementDialog : public QDialog {
public:
    KSElementDialog(TKSElement& logic, QWidget* parent = nullptr);
};

void bindKostenPlanDialogs(platform::ModalDialogs& dialogs, TKostenPlan& plan, QWidget* parent);

}  // namespace accounts
