/*
 * Edits the exchange-rate table in a grid whose rows mirror logic_.Course. The first edit of a row
 * copies it into pending_, and later edits gather there until postPending hands it to the logic's
 * insertRow or postRow. display redraws from Course with the pending copy in place of its row.
 * Unforced calls skip the redraw while a row is pending or when Course is unchanged. Row changes,
 * navigator buttons and Enter post or cancel the pending row; a refused post keeps the row and
 * puts focus back on it. Enter and Tab pressed in an open editor take effect only when cellEdited
 * arrives, through editNext_ and afterEdit_.
 */
#include "closing/ui/ExchangeRateTableWidget.h"

#include "platform/grid/GridData.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridPrinter.h"
#include "platform/grid/GridView.h"
#include "platform/grid/NavigatorBar.h"
#include "platform/ui/DialogButtons.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace closing {

namespace {

using platform::db::Value;
using platform::grid::CellFormat;
using platform::grid::GridColumn;
using platform::grid::NavigatorButton;

// Keys of the four columns, used by the grid data and by cellEdited.
const QString kVon = QStringLiteral("AUSGANGSWAEHRUNG");
const QString kNach = QStringLiteral("ZIELWAEHRUNG");
const QString kText = QStringLiteral("TEXT");
const QString kKurs = QStringLiteral("AKTUELLERWECHSELKURS");

// Any alternative other than text, such as a number, gives an empty text.
QString textOf(const Value& value)
{
    if (const auto* text = std::get_if<QString>(&value))
        return *text;
    return {};
}

// Whole numbers are accepted as rates; any other alternative, such as text, gives 0.0.
double rateOf(const Value& value)
{
    if (const auto* rate = std::get_if<double>(&value))
        return *rate;
    if (const auto* whole = std::get_if<std::int64_t>(&value))
        return static_cast<double>(*whole);
    return 0.0;
}

}  // namespace

KursTablePageWidget::KursTablePageWidget(KursTablePage& logic, platform::Prompts& prompts,
                                         const platform::grid::GridTexts& texts, QWidget* parent)
    : QWidget(parent)
    , logic_(logic)
    , prompts_(prompts)
    , grid_(new platform::grid::GridView(this))
{
    auto* label = new QLabel(KursTablePage::Caption, this);
    label->setObjectName(QStringLiteral("cxLabel9"));
    grid_->setObjectName(QStringLiteral("cxGrid9DBTableView1"));
    grid_->setTexts(texts);
    grid_->setColumns({
        GridColumn{.key = kVon, .caption = QStringLiteral("Ausgangswährung"), .editable = true, .width = 140},
        GridColumn{.key = kNach, .caption = QStringLiteral("Zielwährung"), .editable = true, .width = 140},
        GridColumn{.key = kText, .caption = QStringLiteral("Text"), .editable = true, .width = 260},
        GridColumn{.key = kKurs, .caption = QStringLiteral("Akt Kurs"), .format = CellFormat::Rate, .editable = true,
                   .decimals = 8, .width = 140},
    });
    grid_->setFilterRowVisible(false);
    // Tab key navigation lets Tab move between cells, and the event filter catches Enter on the
    // view.
    grid_->treeView().setTabKeyNavigation(true);
    grid_->treeView().installEventFilter(this);

    // Refresh and filter are not offered: the table is read again by the edit and delete buttons.
    navigator_ = new platform::grid::NavigatorBar(
        {{NavigatorButton::First, QStringLiteral("Erster Datensatz")},
         {NavigatorButton::Prior, QStringLiteral("Vorheriger Datensatz")},
         {NavigatorButton::Next, QStringLiteral("Nächster Datensatz")},
         {NavigatorButton::Last, QStringLiteral("Letzter Datensatz")},
         {NavigatorButton::Insert, QStringLiteral("Einfügen")},
         {NavigatorButton::Delete, QStringLiteral("Löschen")},
         {NavigatorButton::Edit, QStringLiteral("Editieren")},
         {NavigatorButton::Post, QStringLiteral("Speichern")},
         {NavigatorButton::Cancel, QStringLiteral("Abbrechen")}},
        this);
    navigator_->setObjectName(QStringLiteral("Navigator"));
    auto* report = platform::named(platform::plainButton(QStringLiteral("Wechselkurs-Tabelle Report"), this), "cxButton19");
    auto* excel = platform::named(platform::plainButton(QStringLiteral("Wechselkurs-Tabelle Export nach Excel"), this),
                                  "cxButton22");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(report);
    buttons->addWidget(excel);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(grid_, 1);
    layout->addWidget(navigator_);
    layout->addLayout(buttons);

    logic_.printPreview = [this, &texts] {
        platform::grid::PrintSetup setup;
        setup.orientation = QPageLayout::Portrait;
        setup.title = KursTablePage::Caption;
        platform::grid::GridPrinter::preview(*grid_, setup, texts, this);
    };
    connect(report, &QPushButton::clicked, this, [this] { logic_.cxButton19Click(); });
    connect(excel, &QPushButton::clicked, this, [this] { platform::grid::ExcelExport(prompts_, *grid_); });

    // Tab and Shift+Tab close a cell's editor to open the next one; the grid shows its data anew
    // after each edit, which drops that editor, so it is opened again where the cursor went.
    QTreeView& view = grid_->treeView();
    connect(view.itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                // Only closes made by Tab or Shift+Tab set editNext_; the next cellEdited reads
                // and clears it.
                editNext_ = hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
                // An Enter whose value the grid refused is not carried over to this edit.
                if (editNext_)
                    afterEdit_ = AfterEdit::Nothing;
            });
    connect(grid_, &platform::grid::GridView::cellEdited, this, [this](int row, const QString& key, const Value& value) {
        // Both flags are taken and cleared before any early return, so a stale Tab or Enter never
        // applies to a later edit.
        const bool editNext = std::exchange(editNext_, false);
        const AfterEdit after = std::exchange(afterEdit_, AfterEdit::Nothing);
        // The cursor is read before display redraws the grid, so the next editor opens where Tab
        // or Enter had moved it.
        const int nextRow = grid_->focusedRow();
        const int nextColumn = grid_->treeView().currentIndex().column();
        // An edit on another row first posts the pending one; if that post is refused, this edit
        // is dropped and the refused row stays pending.
        if (row != pendingRow_ || !pending_) {
            if (pending_ && !postPending())
                return;
            if (row < 0 || row >= static_cast<int>(logic_.Course.size()))
                return;
            pendingRow_ = row;
            // The row is copied, so Course keeps its stored values until a post succeeds.
            pending_ = logic_.Course[static_cast<std::size_t>(row)];
        }
        if (platform::grid::sameKey(key, kVon))
            pending_->AusgangsWaehrung = textOf(value);
        else if (platform::grid::sameKey(key, kNach))
            pending_->ZielWaehrung = textOf(value);
        else if (platform::grid::sameKey(key, kText))
            pending_->Text = textOf(value);
        else if (platform::grid::sameKey(key, kKurs))
            pending_->AktuellerWechselKurs = rateOf(value);
        // Forced, because an unforced display returns at once while a row is pending.
        display(true);
        // Post takes precedence over a Tab close, and a Tab close over Enter's move. Enter's
        // EditNext opens the column to the right of the edited one: Enter in Zielwährung (column
        // 1) opens Text (column 2).
        if (after == AfterEdit::Post)
            postPending();
        else if (editNext)
            editCell(nextRow, nextColumn);
        else if (after == AfterEdit::EditNext)
            editCell(nextRow, nextColumn + 1);
    });
    connect(grid_, &platform::grid::GridView::focusedRowChanged, this, [this](int row) {
        // Leaving a pending row posts it; if the post is refused, focus goes back to that row. Row
        // -1 (no row) never triggers a post.
        if (pending_ && row != pendingRow_ && row >= 0 && !postPending()) {
            grid_->setFocusedRow(pendingRow_);
            return;
        }
        // FocusedRow follows the grid only when no row is pending or focus is on the pending row.
        if (!pending_ || row == pendingRow_)
            logic_.FocusedRow = row;
    });
    connect(navigator_, &platform::grid::NavigatorBar::clicked, this, [this](NavigatorButton button) {
        const int count = static_cast<int>(logic_.Course.size());
        switch (button) {
        case NavigatorButton::First: grid_->setFocusedRow(0); break;
        // Prior and Next stop at the table's ends: Next on the last of five rows stays on row 4.
        case NavigatorButton::Prior: grid_->setFocusedRow(std::max(0, grid_->focusedRow() - 1)); break;
        case NavigatorButton::Next: grid_->setFocusedRow(std::min(count - 1, grid_->focusedRow() + 1)); break;
        case NavigatorButton::Last: grid_->setFocusedRow(count - 1); break;
        case NavigatorButton::Insert: insertRow(); break;
        case NavigatorButton::Delete:
            // Delete and Edit first drop any pending row, so the logic acts on the stored values;
            // Course is then redrawn with force.
            cancelPending();
            logic_.Navigator.click();
            display(true);
            break;
        case NavigatorButton::Edit:
            cancelPending();
            logic_.editClick();
            display(true);
            // After Edit, the first cell of the logic's focused row opens.
            editCell(logic_.FocusedRow, 0);
            break;
        case NavigatorButton::Post: postPending(); break;
        case NavigatorButton::Cancel: cancelPending(); break;
        default: break;
        }
    });
    display(true);
}

void KursTablePageWidget::refresh()
{
    display(false);
}

void KursTablePageWidget::display(bool force)
{
    // The main window refreshes its pages after every command: a row in edit is kept as typed.
    if (!force && (pending_ || shown_ == logic_.Course))
        return;
    // shown_ keeps a copy of Course, so the next unforced call can tell whether the logic changed
    // it.
    shown_ = logic_.Course;
    auto data = std::make_shared<platform::grid::GridData>(QStringList{kVon, kNach, kText, kKurs});
    for (std::size_t i = 0; i < logic_.Course.size(); ++i) {
        const WechselkursRow& row = pending_ && static_cast<int>(i) == pendingRow_ ? *pending_ : logic_.Course[i];
        data->appendRow({row.AusgangsWaehrung, row.ZielWaehrung, row.Text, row.AktuellerWechselKurs});
    }
    // Signals are blocked so that setting data and focus does not reach focusedRowChanged, which
    // could post the pending row or move FocusedRow.
    const QSignalBlocker blocker(grid_);
    grid_->setData(std::move(data));
    // Focus goes to the pending row if there is one, else to the logic's row; -1 leaves the focus
    // alone.
    const int focus = pending_ ? pendingRow_ : logic_.FocusedRow;
    if (focus >= 0)
        grid_->setFocusedRow(focus);
}

void KursTablePageWidget::insertRow()
{
    if (pending_ && !postPending())
        return;
    // The empty row goes into Course at once so display draws it; appended_ marks it for
    // postPending or cancelPending to take out again.
    logic_.Course.push_back({});
    pendingRow_ = static_cast<int>(logic_.Course.size()) - 1;
    pending_ = logic_.Course.back();
    appended_ = true;
    display(true);
    // A new row starts in its first cell.
    editCell(pendingRow_, 0);
}

void KursTablePageWidget::editCell(int row, int column)
{
    // Nothing opens when the row cannot be focused.
    if (row < 0 || !grid_->setFocusedRow(row))
        return;
    QTreeView& view = grid_->treeView();
    // The column is taken on the now-current row, so editCell(2, 3) opens the rate cell of row 2.
    const QModelIndex index = view.currentIndex().sibling(view.currentIndex().row(), column);
    view.setCurrentIndex(index);
    view.setFocus();
    view.edit(index);
}

bool KursTablePageWidget::postPending()
{
    if (!pending_)
        return true;
    const WechselkursRow row = *pending_;
    // An appended row is removed from Course before insertRow, so the logic sees Course without
    // it. If the insert is refused, the row is put back and stays pending.
    if (appended_)
        logic_.Course.pop_back();
    const bool posted = appended_ ? logic_.insertRow(row) : logic_.postRow(pendingRow_, row);
    if (!posted) {
        if (appended_)
            logic_.Course.push_back(row);
        return false;
    }
    // pending_ is cleared before display, so the redraw shows Course as the logic now holds it.
    pending_.reset();
    pendingRow_ = -1;
    appended_ = false;
    display(true);
    return true;
}

void KursTablePageWidget::cancelPending()
{
    if (!pending_)
        return;
    // An appended row that was never posted is removed; an existing row just falls back to its
    // stored values.
    if (appended_)
        logic_.Course.pop_back();
    pending_.reset();
    pendingRow_ = -1;
    appended_ = false;
    display(true);
}

bool KursTablePageWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Enter moves to the next cell as Tab does; after the last cell of a row in edit it posts it.
    if (watched == &grid_->treeView() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            QTreeView& view = grid_->treeView();
            const QStringList keys = grid_->visibleColumnKeys();
            const int column = view.currentIndex().column();
            // No current cell (column -1) counts as the last column. With four visible columns,
            // Enter in column 3 posts.
            const bool lastColumn = column < 0 || column + 1 >= keys.size();
            // Enter in a cell's editor reaches the view too, while the editor's value is still on
            // its way to the grid: what Enter does waits for it.
            QWidget* focus = QApplication::focusWidget();
            // Focus inside the view but not on it means a cell editor is open.
            if (focus && focus != &view && view.isAncestorOf(focus)) {
                afterEdit_ = lastColumn ? AfterEdit::Post : AfterEdit::EditNext;
                return true;
            }
            if (!lastColumn) {
                // Outside an editor, Enter only moves the cursor one column and opens no editor.
                view.setCurrentIndex(view.currentIndex().sibling(view.currentIndex().row(), column + 1));
            } else {
                postPending();
            }
            return true;
        }
    }
    // Other events and other watched objects go to the default handling.
    return QWidget::eventFilter(watched, event);
}

}  // namespace closing
