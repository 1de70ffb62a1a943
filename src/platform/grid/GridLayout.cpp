/*
 * Saves and restores a grid layout as an INI file through QSettings: a version number, then arrays
 * of columns, sort keys and group keys, and with LayoutFilter::With the filter texts and the find
 * text. `read` accepts only files of the current version and skips entries with empty keys, so
 * writer and reader must agree on key names and version.
 */
#include "platform/grid/GridLayout.h"

#include <QFileInfo>
#include <QSettings>

namespace platform::grid {
namespace {

// A file with any other version reads as no layout.
constexpr int kFormatVersion = 1;

QString cannotWrite(const QString& path)
{
    return QStringLiteral("Die Tabelleneinstellungen konnten nicht in \"%1\" geschrieben werden.").arg(path);
}

}  // namespace

void LayoutFile::write(const QString& path, const GridLayout& layout, LayoutFilter filter)
{
    QSettings file(path, QSettings::IniFormat);
    // Clearing first stops entries of an earlier layout from surviving, such as a longer column
    // array or filters saved by an earlier write with filters.
    file.clear();
    file.setValue(QStringLiteral("Version"), kFormatVersion);

    file.beginWriteArray(QStringLiteral("Columns"), static_cast<int>(layout.columns.size()));
    for (int i = 0; i < static_cast<int>(layout.columns.size()); ++i) {
        const GridLayout::Column& column = layout.columns[static_cast<std::size_t>(i)];
        file.setArrayIndex(i);
        file.setValue(QStringLiteral("Key"), column.key);
        file.setValue(QStringLiteral("Caption"), column.caption);
        file.setValue(QStringLiteral("Width"), column.width);
        file.setValue(QStringLiteral("Visible"), column.visible);
    }
    file.endArray();

    file.beginWriteArray(QStringLiteral("Sorting"), static_cast<int>(layout.sorting.size()));
    for (int i = 0; i < static_cast<int>(layout.sorting.size()); ++i) {
        file.setArrayIndex(i);
        file.setValue(QStringLiteral("Key"), layout.sorting[static_cast<std::size_t>(i)].key);
        file.setValue(QStringLiteral("Descending"),
                      layout.sorting[static_cast<std::size_t>(i)].direction == SortDirection::Descending);
    }
    file.endArray();

    file.beginWriteArray(QStringLiteral("Grouping"), static_cast<int>(layout.grouping.size()));
    for (int i = 0; i < layout.grouping.size(); ++i) {
        file.setArrayIndex(i);
        file.setValue(QStringLiteral("Key"), layout.grouping[i]);
    }
    file.endArray();

    if (filter == LayoutFilter::With) {
        file.beginWriteArray(QStringLiteral("Filter"), static_cast<int>(layout.filterTexts.size()));
        for (int i = 0; i < static_cast<int>(layout.filterTexts.size()); ++i) {
            file.setArrayIndex(i);
            file.setValue(QStringLiteral("Key"), layout.filterTexts[static_cast<std::size_t>(i)].first);
            file.setValue(QStringLiteral("Text"), layout.filterTexts[static_cast<std::size_t>(i)].second);
        }
        file.endArray();
        file.setValue(QStringLiteral("FindText"), layout.findText);
    }

    // The sync writes to disk; an error status or a file that still does not exist becomes a
    // LayoutError.
    file.sync();
    if (file.status() != QSettings::NoError || !QFileInfo::exists(path))
        throw LayoutError(cannotWrite(path));
}

std::optional<GridLayout> LayoutFile::read(const QString& path, LayoutFilter filter)
{
    if (!QFileInfo::exists(path))
        return std::nullopt;
    QSettings file(path, QSettings::IniFormat);
    // A missing Version reads as 0 and so fails the check.
    if (file.status() != QSettings::NoError || file.value(QStringLiteral("Version")).toInt() != kFormatVersion)
        return std::nullopt;

    GridLayout layout;
    const int columns = file.beginReadArray(QStringLiteral("Columns"));
    for (int i = 0; i < columns; ++i) {
        file.setArrayIndex(i);
        GridLayout::Column column;
        column.key = file.value(QStringLiteral("Key")).toString();
        column.caption = file.value(QStringLiteral("Caption")).toString();
        column.width = file.value(QStringLiteral("Width")).toInt();
        // A column saved without Visible comes back visible.
        column.visible = file.value(QStringLiteral("Visible"), true).toBool();
        // Entries without a key are dropped, so the lists can be shorter than the arrays' stored
        // sizes.
        if (!column.key.isEmpty())
            layout.columns.push_back(column);
    }
    file.endArray();

    const int sorted = file.beginReadArray(QStringLiteral("Sorting"));
    for (int i = 0; i < sorted; ++i) {
        file.setArrayIndex(i);
        const QString key = file.value(QStringLiteral("Key")).toString();
        const bool descending = file.value(QStringLiteral("Descending")).toBool();
        if (!key.isEmpty())
            layout.sorting.push_back({key, descending ? SortDirection::Descending : SortDirection::Ascending});
    }
    file.endArray();

    const int grouped = file.beginReadArray(QStringLiteral("Grouping"));
    for (int i = 0; i < grouped; ++i) {
        file.setArrayIndex(i);
        if (const QString key = file.value(QStringLiteral("Key")).toString(); !key.isEmpty())
            layout.grouping << key;
    }
    file.endArray();

    // Without the filter, filterTexts and findText stay empty even when the file holds them.
    if (filter == LayoutFilter::With) {
        const int filters = file.beginReadArray(QStringLiteral("Filter"));
        for (int i = 0; i < filters; ++i) {
            file.setArrayIndex(i);
            const QString key = file.value(QStringLiteral("Key")).toString();
            if (!key.isEmpty())
                layout.filterTexts.emplace_back(key, file.value(QStringLiteral("Text")).toString());
        }
        file.endArray();
        layout.findText = file.value(QStringLiteral("FindText")).toString();
    }
    return layout;
}

}  // namespace platform::grid
