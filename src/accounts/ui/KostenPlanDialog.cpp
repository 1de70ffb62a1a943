/*
 * Shows the cost plan: a tree of ChartNode items from TKostenPlan's cxTreeView1 model next to a
 * table of all cost instances from KostenST. Drags from the tree or the table carry a private MIME
 * record of the form "number\tname". While dragging, the tree asks the logic through
 * cxTreeView1DragOver whether the node under the cursor accepts a drop, and on a drop it hands the
 * instance to cxTreeView1DragDrop and then rebuilds itself from the model. Tree items keep a raw
 * pointer to their ChartNode, so every change to the model is followed by refresh.
 * bindKostenPlanDialogs registers this dialog and the KSElementDialog with ModalDialogs.
 */
#include "accounts/ui/KostenPlanDialog.h"

#include "accounts/costs/TKostenPlan.h"
#include "accounts/ui/ChartIcons.h"

#include "platform/ui/DialogBinding.h"
#include "platform/ui/DialogButtons.h"
#include "platform/ui/ModalDialogs.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <limits>
#include <optional>

namespace accounts {

namespace {

// A dragged cost instance: "number\tname".
const QString kInstanceMime = QStringLiteral("application/x-brevalo-kosteninstanz");

// Returns a new QMimeData that the drag or view it is given to takes over.
QMimeData* instanceMime(int ksNr, const QString& name)
{
    auto* mime = new QMimeData;
    mime->setData(kInstanceMime, (QString::number(ksNr) + QLatin1Char('\t') + name).toUtf8());
    return mime;
}

// For example, "1020\tMiete" gives {1020, "Miete"}. Text without a tab, or with a non-numeric
// number, gives nullopt, and any further tabs stay in the name.
std::optional<std::pair<int, QString>> instanceOf(const QMimeData* mime)
{
    if (!mime || !mime->hasFormat(kInstanceMime))
        return std::nullopt;
    const QString text = QString::fromUtf8(mime->data(kInstanceMime));
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    bool ok = false;
    const int nr = text.left(tab).toInt(&ok);
    // Without a tab, left(-1) returns the whole text, which may still convert, so the tab < 0 test
    // is needed as well as ok.
    if (!ok || tab < 0)
        return std::nullopt;
    return std::pair{nr, text.mid(tab + 1)};
}

// Reads back the node address that refresh stored in the item, and gives null for a null item.
ChartNode* nodeOf(const QTreeWidgetItem* item)
{
    return item ? reinterpret_cast<ChartNode*>(item->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

// The grid of all instances, rows dragged by number and name.
class InstanceTable : public QTableWidget {
public:
    using QTableWidget::QTableWidget;

protected:
    // Only the row of the first item is used, with its number from column 0 and its name from
    // column 1; a number cell that is not numeric becomes 0.
    QMimeData* mimeData(const QList<QTableWidgetItem*>& items) const override
    {
        if (items.isEmpty())
            return nullptr;
        const int row = items.front()->row();
        return instanceMime(item(row, 0)->text().toInt(), item(row, 1)->text());
    }
};

}  // namespace

KostenPlanTree::KostenPlanTree(TKostenPlan& logic, QWidget* parent)
    : QTreeWidget(parent)
    , logic_(logic)
{
    setObjectName(QStringLiteral("cxTreeView1"));
    setHeaderHidden(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    // The selection is written straight into the model, and refresh blocks signals so that
    // rebuilding does not overwrite it.
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { logic_.cxTreeView1.Selected = nodeOf(current); });
}

// Rebuilds every item from the model's roots and expands them all. The selected node is read
// before clear, and the item for that node is made current again; nodes that are not accounts
// cannot be dragged.
void KostenPlanTree::refresh()
{
    const ChartNode* selected = logic_.cxTreeView1.Selected;
    blockSignals(true);
    clear();
    QTreeWidgetItem* current = nullptr;
    std::function<void(QTreeWidgetItem*, const ChartNode&)> add = [&](QTreeWidgetItem* parent, const ChartNode& node) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
        item->setText(0, costPlanLabel(node.data()));
        item->setIcon(0, chartIcon(node.icon()));
        // The address stays valid only while the model keeps the node, which is why every model
        // change is followed by this rebuild.
        item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(&node)));
        if (!node.isKonto())
            item->setFlags(item->flags() & ~Qt::ItemIsDragEnabled);
        if (&node == selected)
            current = item;
        for (const auto& child : node.children())
            add(item, *child);
    };
    for (const auto& root : logic_.cxTreeView1.roots())
        add(nullptr, *root);
    expandAll();
    if (current)
        setCurrentItem(current);
    blockSignals(false);
}

ChartNode* KostenPlanTree::nodeAt(const QPoint& position) const
{
    return nodeOf(itemAt(position));
}

void KostenPlanTree::startDrag(Qt::DropActions supportedActions)
{
    // Only account nodes start a drag. The drag moves when a move is offered and copies otherwise.
    const ChartNode* node = nodeOf(currentItem());
    if (!node || !node->isKonto())
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(instanceMime(node->data().Nr, node->data().Name));
    drag->exec(supportedActions & Qt::MoveAction ? Qt::MoveAction : Qt::CopyAction);
}

void KostenPlanTree::dragEnterEvent(QDragEnterEvent* event)
{
    if (instanceOf(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void KostenPlanTree::dragMoveEvent(QDragMoveEvent* event)
{
    // The logic decides for each hovered node, and the node is null over empty space.
    if (instanceOf(event->mimeData()) && logic_.cxTreeView1DragOver(nodeAt(event->position().toPoint())))
        event->acceptProposedAction();
    else
        event->ignore();
}

void KostenPlanTree::dropEvent(QDropEvent* event)
{
    const auto instance = instanceOf(event->mimeData());
    ChartNode* target = nodeAt(event->position().toPoint());
    // The model moves the node itself; the view is shown again from it.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The tree is rebuilt and changed is called only when the logic accepts the drop; changed may
    // be left unset.
    if (instance && logic_.cxTreeView1DragDrop(target, instance->first, instance->second)) {
        refresh();
        if (changed)
            changed();
    }
}

KostenPlanDialog::KostenPlanDialog(TKostenPlan& logic, QWidget* parent)
    : QDialog(parent)
    , logic_(logic)
    , tree_(new KostenPlanTree(logic, this))
    , instances_(new InstanceTable(this))
{
    setWindowTitle(kKostenPlanCaption);
    // FormShow runs before the tree is filled and before KostenST is read.
    logic_.FormShow();
    tree_->refresh();

    const auto& rows = *logic_.KostenST;
    instances_->setObjectName(QStringLiteral("cxGrid1"));
    instances_->setColumnCount(3);
    instances_->setHorizontalHeaderLabels({QStringLiteral("Nr"), QStringLiteral("Bezeichnung"), QStringLiteral("Typ")});
    instances_->setRowCount(rows.rowCount());
    for (int row = 0; row < rows.rowCount(); ++row) {
        // Gives 0 when the value is absent or not an integer.
        const auto number = [&rows, row](const char* column) {
            const auto* value = std::get_if<std::int64_t>(&rows.value(row, QString::fromLatin1(column)));
            return value ? *value : 0;
        };
        const auto* name = std::get_if<QString>(&rows.value(row, QStringLiteral("KS_Name")));
        instances_->setItem(row, 0, new QTableWidgetItem(QString::number(number("KS_Nr"))));
        instances_->setItem(row, 1, new QTableWidgetItem(name ? *name : QString()));
        // ST equal to 1 reads as Kostenträger; any other value, including a missing one, reads as
        // Kostenstelle.
        instances_->setItem(row, 2, new QTableWidgetItem(number("ST") == 1 ? QStringLiteral("Kostenträger")
                                                                         : QStringLiteral("Kostenstelle")));
    }
    instances_->verticalHeader()->hide();
    // The table is read-only, with single-row selection, and serves only as a drag source.
    instances_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    instances_->setSelectionBehavior(QAbstractItemView::SelectRows);
    instances_->setSelectionMode(QAbstractItemView::SingleSelection);
    instances_->setDragEnabled(true);
    instances_->setDragDropMode(QAbstractItemView::DragOnly);
    instances_->horizontalHeader()->setStretchLastSection(true);

    // Each tool button calls its TKostenPlan member and then rebuilds the tree from the model.
    const auto button = [this](const QString& caption, const char* name, void (TKostenPlan::*handler)()) {
        auto* b = platform::named(platform::plainButton(caption, this), name);
        connect(b, &QPushButton::clicked, this, [this, handler] {
            (logic_.*handler)();
            tree_->refresh();
        });
        return b;
    };
    auto* plus = button(QStringLiteral("+"), "cxButton3", &TKostenPlan::InsertInTreeViewClick);
    auto* minus = button(QStringLiteral("-"), "cxButton4", &TKostenPlan::DeleteInTreeViewClick);
    auto* update = button(QStringLiteral("u"), "cxButton8", &TKostenPlan::UpdateInTreeViewClick);
    plus->setToolTip(QStringLiteral("Element einfügen"));
    minus->setToolTip(QStringLiteral("Element löschen"));
    update->setToolTip(QStringLiteral("Element ändern"));
    auto* save = platform::named(platform::plainButton(QStringLiteral("Speichern"), this), "cxButton1");
    // Saving does not rebuild the tree.
    connect(save, &QPushButton::clicked, this, [this] { logic_.cxButton1Click(); });

    auto* tools = new QHBoxLayout;
    tools->addWidget(plus);
    tools->addWidget(minus);
    tools->addWidget(update);
    tools->addStretch();
    tools->addWidget(save);
    auto* panes = new QHBoxLayout;
    panes->addWidget(tree_, 1);
    panes->addWidget(instances_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addLayout(panes, 1);
    resize(900, 620);
}

KSElementDialog::KSElementDialog(TKSElement& logic, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(kKSElementCaption);
    auto* nr = new QSpinBox(this);
    nr->setObjectName(QStringLiteral("eNr"));
    // Allows any number from 0 up to the largest int.
    nr->setRange(0, std::numeric_limits<int>::max());
    nr->setValue(logic.eNr);
    auto* name = new QLineEdit(logic.eBezeichnung, this);
    name->setObjectName(QStringLiteral("eBezeichnung"));
    auto* ok = platform::named(platform::plainButton(QStringLiteral("OK"), this), "OKBtn");
    auto* cancel = platform::named(platform::plainButton(QStringLiteral("Abbrechen"), this), "CancelBtn");
    // The edited number and name reach the logic only on OK, before OKClick; cancel leaves the
    // logic unchanged.
    connect(ok, &QPushButton::clicked, this, [this, &logic, nr, name] {
        logic.eNr = nr->value();
        logic.eBezeichnung = name->text();
        logic.OKClick();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Nr"), nr);
    form->addRow(QStringLiteral("Bezeichnung"), name);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

// The cost plan dialog is bound to the plan, and the element dialog is bound to the plan's
// KSElement.
void bindKostenPlanDialogs(platform::ModalDialogs& dialogs, TKostenPlan& plan, QWidget* parent)
{
    platform::bindDialog<KostenPlanDialog>(dialogs, plan, parent);
    platform::bindDialog<KSElementDialog>(dialogs, plan.KSElement, parent);
}

}  // namespace accounts
