#pragma once

#include "platform/grid/GridColumn.h"
#include "platform/grid/HeaderAlignedBar.h"

#include <QComboBox>

#include <functional>
#include <vector>

class QLabel;

namespace platform::grid {

// One cell of the filter row: the condition typed by the user, and on opening its list the
// values of the column to choose from.
class FilterCell final : public QComboBox {
    Q_OBJECT
public:
    FilterCell(std::function<QStringList()> values, QWidget* parent);
    void showPopup() override;

signals:
    // The user wants to leave the filter row for the rows (Down arrow).
    void leaveDown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<QStringList()> values_;
};

// The filter row under the header: one cell per column; changes apply at once. While no cell
// holds a condition or the focus, the row shows its hint across its whole width.
class FilterRowBar final : public HeaderAlignedBar {
    Q_OBJECT
public:
    using ValueList = std::function<QStringList(int column)>;

    FilterRowBar(QHeaderView& header, QWidget* parent);

    void setColumns(const std::vector<GridColumn>& columns, const ValueList& values);
    void setText(int column, const QString& text);
    QString text(int column) const;
    void setValid(int column, bool valid);
    void setHint(const QString& hint);
    // Focuses the cell of a column, or the first enabled cell for -1.
    void focusCell(int column);
    void placeCells();

signals:
    void textEdited(int column, const QString& text);
    void leaveDown();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showHintWhenIdle();

    std::vector<FilterCell*> cells_;
    std::vector<CellFormat> formats_;
    QLabel* hint_;
};

}  // namespace platform::grid
