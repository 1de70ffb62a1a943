/*
 * Lays one editable combo box over each header column and keeps the boxes aligned by re-placing
 * them when header sections resize or move, when header geometries change, and when the bar
 * resizes. Typed or chosen text is relayed as textEdited(column, text), and Down in a cell as
 * leaveDown. A hint label covers the whole bar and is shown only while every cell is empty and
 * unfocused; focus changes reach it through the bar's event filter on each cell's line edit.
 */
#include "platform/grid/FilterRowBar.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace platform::grid {

FilterCell::FilterCell(std::function<QStringList()> values, QWidget* parent)
    : QComboBox(parent), values_(std::move(values))
{
    setEditable(true);
    // Enter does not add the typed text to the list.
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(20);
    lineEdit()->installEventFilter(this);
}

void FilterCell::showPopup()
{
    // The values are read only when the list opens: a column of a large grid may hold many.
    const QString typed = currentText();
    // clear() also empties the edit text, so the typed condition is saved and restored around
    // refilling.
    clear();
    addItems(values_());
    setEditText(typed);
    QComboBox::showPopup();
}

bool FilterCell::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Alt+Down still reaches the base class and opens the list; a plain Down is swallowed and
        // moves out of the filter row.
        if (key->key() == Qt::Key_Down && !(key->modifiers() & Qt::AltModifier)) {
            emit leaveDown();
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

FilterRowBar::FilterRowBar(QHeaderView& header, QWidget* parent)
    : HeaderAlignedBar(header, parent), hint_(new QLabel(this))
{
    // Clicks go through the hint to the cell below it.
    hint_->setAttribute(Qt::WA_TransparentForMouseEvents);
    hint_->setAutoFillBackground(true);
    hint_->setBackgroundRole(QPalette::Base);
    hint_->setForegroundRole(QPalette::PlaceholderText);
    hint_->setIndent(4);
    connect(&header, &QHeaderView::sectionResized, this, &FilterRowBar::placeCells);
    connect(&header, &QHeaderView::sectionMoved, this, &FilterRowBar::placeCells);
    connect(&header, &QHeaderView::geometriesChanged, this, &FilterRowBar::placeCells);
}

void FilterRowBar::setColumns(const std::vector<GridColumn>& columns, const ValueList& values)
{
    // Cells are rebuilt on every call, and the index in cells_ and formats_ equals the column
    // index.
    for (FilterCell* cell : cells_)
        delete cell;
    cells_.clear();
    formats_.clear();
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const GridColumn& column = columns[static_cast<std::size_t>(i)];
        // values is captured by copy, so each lambda stays usable; a null ValueList gives an empty
        // list.
        auto* cell = new FilterCell([values, i] { return values ? values(i) : QStringList(); }, this);
        cell->setEnabled(column.filterable && column.format != CellFormat::Icon);
        cell->lineEdit()->installEventFilter(this);
        connect(cell->lineEdit(), &QLineEdit::textEdited, this, [this, i](const QString& text) { emit textEdited(i, text); });
        // A value chosen from the list filters for exactly that value.
        connect(cell->lineEdit(), &QLineEdit::textChanged, this, &FilterRowBar::showHintWhenIdle);
        connect(cell, &QComboBox::textActivated, this, [this, cell, i](const QString& value) {
            // A bare text means begins-with, so a chosen "Bank" becomes "=Bank" and "Banking" no
            // longer passes. Other formats are already equal by default.
            const QString text = formats_[static_cast<std::size_t>(i)] == CellFormat::Text ? QLatin1Char('=') + value : value;
            cell->setEditText(text);
            emit textEdited(i, text);
        });
        connect(cell, &FilterCell::leaveDown, this, &FilterRowBar::leaveDown);
        cells_.push_back(cell);
        formats_.push_back(column.format);
    }
    // The hint was created before these cells and must be raised above them to stay visible.
    hint_->raise();
    placeCells();
}

void FilterRowBar::setText(int column, const QString& text)
{
    // An out-of-range column is ignored, but the hint is still refreshed.
    if (column >= 0 && column < static_cast<int>(cells_.size()))
        cells_[static_cast<std::size_t>(column)]->setEditText(text);
    showHintWhenIdle();
}

QString FilterRowBar::text(int column) const
{
    return cells_[static_cast<std::size_t>(column)]->currentText();
}

void FilterRowBar::setValid(int column, bool valid)
{
    // A condition that cannot be understood is marked, and filters nothing.
    cells_[static_cast<std::size_t>(column)]->setStyleSheet(valid ? QString() : QStringLiteral("color: #c00000;"));
}

void FilterRowBar::setHint(const QString& hint)
{
    hint_->setText(hint);
    showHintWhenIdle();
}

void FilterRowBar::showHintWhenIdle()
{
    // With no cells all_of is true, so the hint shows whenever it has text.
    const bool idle = std::all_of(cells_.begin(), cells_.end(), [](const FilterCell* cell) {
        return cell->currentText().isEmpty() && !cell->lineEdit()->hasFocus();
    });
    hint_->setVisible(idle && !hint_->text().isEmpty());
}

bool FilterRowBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        QMetaObject::invokeMethod(this, &FilterRowBar::showHintWhenIdle, Qt::QueuedConnection);
    return HeaderAlignedBar::eventFilter(watched, event);
}

void FilterRowBar::focusCell(int column)
{
    // Falls back to the first visible, enabled cell in the header's visual order.
    if (column >= 0 && column < static_cast<int>(cells_.size()) && cells_[static_cast<std::size_t>(column)]->isVisible()) {
        cells_[static_cast<std::size_t>(column)]->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    for (int visual = 0; visual < header().count(); ++visual) {
        FilterCell* cell = cells_[static_cast<std::size_t>(header().logicalIndex(visual))];
        if (cell->isVisible() && cell->isEnabled()) {
            cell->setFocus(Qt::ShortcutFocusReason);
            return;
        }
    }
}

void FilterRowBar::placeCells()
{
    for (int i = 0; i < static_cast<int>(cells_.size()); ++i) {
        const QRect rect = columnRect(i);
        FilterCell* cell = cells_[static_cast<std::size_t>(i)];
        // A column whose rectangle is empty hides its cell.
        cell->setVisible(!rect.isEmpty());
        if (!rect.isEmpty())
            cell->setGeometry(rect);
    }
}

void FilterRowBar::resizeEvent(QResizeEvent* event)
{
    HeaderAlignedBar::resizeEvent(event);
    // The hint spans the whole bar, over all cells.
    hint_->setGeometry(rect());
    placeCells();
}

}  // namespace platform::grid
