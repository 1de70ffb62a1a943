#pragma once

#include <QItemSelectionModel>

namespace platform::grid {

// The selection of a grid. Qt's own model keeps one range for every row chosen with Ctrl and
// copies all of them on each change, so choosing 500 rows one by one costs the square of their
// number. This one joins what is selected into as few ranges as the rows allow before a change
// that starts a new part of the selection (one without the Current flag, where Qt keeps the
// parts before it as they stand). A range still being extended (Shift, Current) is left alone,
// so Shift keeps extending from its anchor.
//
// Example: Ctrl on rows 3, 4, 5 and then 9 keeps two ranges, 3–5 and 9, instead of four.
class GridSelectionModel : public QItemSelectionModel {
    Q_OBJECT
public:
    using QItemSelectionModel::QItemSelectionModel;
    using QItemSelectionModel::select;
    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override;

private:
    void joinRanges();
};

}  // namespace platform::grid
