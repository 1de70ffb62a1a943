#pragma once

#include <QItemSelectionModel>

namespace platform::grid {

// The selection of a grid. Qt's own model keeps one range for every row chosen with Ctrl and
// copies all of them on each change, so choosing 500 rows one by one costs the square of their
// number. A change that starts a new part of the selection (Select, Deselect or Toggle of whole
// rows without the Current flag, as Ctrl does) is worked out here: the selection it leaves, in as
// few ranges as the rows allow, replaces the old one in one step, which tells the views once what
// was selected and deselected. A range still being extended (Shift, Current) is left to Qt, so
// Shift keeps extending from its anchor over the parts before it.
//
// Example: Ctrl on rows 3, 4, 5 and then 9 keeps two ranges, 3–5 and 9, instead of four.
class GridSelectionModel : public QItemSelectionModel {
    Q_OBJECT
public:
    using QItemSelectionModel::QItemSelectionModel;
    using QItemSelectionModel::select;
    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override;

private:
    // The ranges widened to whole rows.
    QItemSelection wholeRows(const QItemSelection& selection) const;
};

}  // namespace platform::grid
