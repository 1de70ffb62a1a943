#pragma once

#include <QString>

#include <memory>

class QMenu;

namespace platform::grid {

class GridView;

// The menu of a column header: sorting, grouping (where the view allows it), the footer
// switch "Fusszeile", hiding a column, the column chooser and column widths, in the texts of
// the view's localisation.
std::unique_ptr<QMenu> buildHeaderMenu(GridView& view, int column);

// Disables the first entry of a menu whose caption is exactly `caption` and stops there.
// Returns whether there was one.
bool disableFirstEntryCaptioned(QMenu& menu, const QString& caption);

}  // namespace platform::grid
