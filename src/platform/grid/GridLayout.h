#pragma once

#include "platform/grid/GridColumn.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace platform::grid {

// What the user arranged in a grid view: the columns in their order with widths and
// visibility, sorting, grouping and, where a view keeps it, the filter.
struct GridLayout {
    struct Column {
        QString key;
        QString caption;
        int width = 0;
        bool visible = true;
        bool operator==(const Column&) const = default;
    };

    std::vector<Column> columns;  // in display order
    SortKeys sorting;
    QStringList grouping;
    std::vector<std::pair<QString, QString>> filterTexts;  // column key, filter-row text
    QString findText;

    bool operator==(const GridLayout&) const = default;
};

enum class LayoutFilter { Without, With };

// A layout file could not be written. Its text is German and names the file.
class LayoutError : public std::runtime_error {
public:
    explicit LayoutError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// Layout files (ini format). Writing recreates the file from scratch and throws LayoutError
// when it cannot; reading gives nullopt for a missing or unreadable file.
namespace LayoutFile {

void write(const QString& path, const GridLayout& layout, LayoutFilter filter);
std::optional<GridLayout> read(const QString& path, LayoutFilter filter);

}  // namespace LayoutFile

// A grid view whose layout can be stored and restored.
class LayoutTarget {
public:
    virtual ~LayoutTarget() = default;
    virtual GridLayout captureLayout() const = 0;
    // Restoring creates the stored columns that the view lacks and keeps the view's columns
    // that the layout lacks; the filter only with LayoutFilter::With.
    virtual void applyLayout(const GridLayout& layout, LayoutFilter filter) = 0;
};

}  // namespace platform::grid
