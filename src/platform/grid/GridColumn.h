#pragma once

#include <QString>

#include <vector>

namespace platform::grid {

// How a column shows its values.
enum class CellFormat {
    Text,
    Integer,
    Money,     // two decimals with the thousands separator: "1'234.50", "-0.50"
    Date,      // "dd.MM.yyyy"
    DateTime,  // "dd.MM.yyyy HH:mm"
    Rate,      // a rate with a fixed number of decimals (GridColumn::decimals)
    Check,     // a check box, checked when the value is 1
    Icon,      // a status icon stored as a BLOB (the bytes of an .ico file)
};

// One column of a grid view, addressed by its key: the name of the data column it shows
// (compared without regard to case, so "Konto_Nr" finds the database's "KONTO_NR").
struct GridColumn {
    QString key;
    QString caption;
    CellFormat format = CellFormat::Text;
    bool visible = true;
    // Offered in the column chooser: the user may show and hide it. A column that is not
    // offered keeps the visibility the program gives it, also when a layout is restored.
    bool offered = true;
    bool sortable = true;
    bool filterable = true;
    bool footerSum = false;  // summed in the footer and in each group's row (Money and Integer columns)
    bool groupSum = false;   // summed in each group's row only, where a grand total would mislead
    bool editable = false;   // the user may change the value in the cell
    int decimals = 2;        // Rate only
    int width = 0;           // pixels; 0 takes a width that fits the caption
    // Created by restoring a layout that names a column the view lacks. Such a column
    // comes from a file, so its key is never used to build SQL.
    bool fromLayout = false;
};

enum class SortDirection { Ascending, Descending };

struct SortKey {
    QString key;
    SortDirection direction = SortDirection::Ascending;
    bool operator==(const SortKey&) const = default;
};

using SortKeys = std::vector<SortKey>;

// Whether a key names the same column as another: database names ignore case.
inline bool sameKey(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace platform::grid
