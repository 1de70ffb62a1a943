#pragma once

#include "platform/grid/GridColumn.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace platform::grid {

// A grid as it is displayed, cell texts only: what the exports and the print write.
// Group rows hold one text that spans the row; a master row may carry the table of its
// detail rows.
struct GridSnapshot {
    struct Column {
        QString caption;
        CellFormat format = CellFormat::Text;
        int width = 0;  // pixels as shown
    };
    enum class RowKind { Data, Group, Footer };
    struct Row {
        RowKind kind = RowKind::Data;
        int level = 0;  // nesting below groups
        QStringList cells;
        std::shared_ptr<const GridSnapshot> detail;
    };

    std::vector<Column> columns;
    std::vector<Row> rows;
};

// Whether a grid is written with the detail rows of its master rows.
enum class DetailRows { Omitted, Included };

// A grid that can be exported or printed.
class ExportableGrid {
public:
    virtual ~ExportableGrid() = default;
    virtual GridSnapshot snapshot(DetailRows details) const = 0;
};

}  // namespace platform::grid
