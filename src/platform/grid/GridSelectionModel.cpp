#include "platform/grid/GridSelectionModel.h"

#include <QSignalBlocker>

#include <algorithm>
#include <tuple>
#include <vector>

namespace platform::grid {

void GridSelectionModel::select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command)
{
    if (command != NoUpdate && !(command & (Current | Clear)))
        joinRanges();
    QItemSelectionModel::select(selection, command);
}

void GridSelectionModel::joinRanges()
{
    const QItemSelection current = selection();
    if (current.size() < 2)
        return;
    std::vector<QItemSelectionRange> ranges(current.cbegin(), current.cend());
    const auto place = [](const QItemSelectionRange& range) {
        return std::tuple(range.parent(), range.left(), range.right(), range.top());
    };
    std::sort(ranges.begin(), ranges.end(),
              [&](const QItemSelectionRange& a, const QItemSelectionRange& b) { return place(a) < place(b); });
    QItemSelection joined;
    for (const QItemSelectionRange& range : ranges) {
        if (!joined.isEmpty()) {
            const QItemSelectionRange& last = joined.constLast();
            if (last.parent() == range.parent() && last.left() == range.left() && last.right() == range.right()
                && range.top() <= last.bottom() + 1) {
                if (range.bottom() > last.bottom())
                    joined.last() = QItemSelectionRange(last.topLeft(), range.bottomRight());
                continue;
            }
        }
        joined.append(range);
    }
    if (joined.size() == current.size())
        return;
    // The same rows as before: nobody needs telling.
    const QSignalBlocker quiet(this);
    QItemSelectionModel::select(joined, ClearAndSelect);
}

}  // namespace platform::grid
