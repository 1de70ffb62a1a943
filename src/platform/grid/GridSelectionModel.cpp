#include "platform/grid/GridSelectionModel.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace platform::grid {

namespace {

// The same cells in as few ranges as they allow: neighbouring and overlapping row ranges of the
// same columns become one.
QItemSelection joined(const QItemSelection& selection)
{
    std::vector<QItemSelectionRange> ranges(selection.cbegin(), selection.cend());
    const auto place = [](const QItemSelectionRange& range) {
        return std::tuple(range.parent(), range.left(), range.right(), range.top());
    };
    std::sort(ranges.begin(), ranges.end(),
              [&](const QItemSelectionRange& a, const QItemSelectionRange& b) { return place(a) < place(b); });
    QItemSelection result;
    for (const QItemSelectionRange& range : ranges) {
        if (!result.isEmpty()) {
            const QItemSelectionRange& last = result.constLast();
            if (last.parent() == range.parent() && last.left() == range.left() && last.right() == range.right()
                && range.top() <= last.bottom() + 1) {
                if (range.bottom() > last.bottom())
                    result.last() = QItemSelectionRange(last.topLeft(), range.bottomRight());
                continue;
            }
        }
        result.append(range);
    }
    return result;
}

}  // namespace

void GridSelectionModel::select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command)
{
    if (!(command & Rows) || (command & (Current | Clear | Columns)) || !(command & (Select | Deselect | Toggle))
        || !model()) {
        QItemSelectionModel::select(selection, command);
        return;
    }
    QItemSelection next = this->selection();
    next.merge(wholeRows(selection), command & (Select | Deselect | Toggle));
    QItemSelectionModel::select(joined(next), ClearAndSelect);
    // Qt keeps the last change apart, as the part a Shift would replace; an empty part keeps
    // the whole selection, so that Shift extends over it.
    QItemSelectionModel::select(QItemSelection(), Select);
}

QItemSelection GridSelectionModel::wholeRows(const QItemSelection& selection) const
{
    QItemSelection rows;
    for (const QItemSelectionRange& range : selection) {
        const QModelIndex parent = range.parent();
        const int last = model()->columnCount(parent) - 1;
        rows.append(QItemSelectionRange(model()->index(range.top(), 0, parent), model()->index(range.bottom(), last, parent)));
    }
    return rows;
}

}  // namespace platform::grid
