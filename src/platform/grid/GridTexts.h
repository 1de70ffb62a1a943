#pragma once

#include <QString>

#include <array>

namespace platform::grid {

// The texts the grid shows of its own: header menu, filter row, column chooser, print frame.
enum class GridText {
    SortAscending,
    SortDescending,
    ClearSorting,
    GroupByColumn,
    Ungroup,
    Footer,
    RemoveColumn,
    ColumnChooser,
    BestFit,
    BestFitAll,
    ExpandAll,
    CollapseAll,
    FilterRowHint,
    ColumnChooserTitle,
    PageNumber,  // "%1": this page, "%2": the page count
    DeleteRecordQuestion,  // asked before the navigator deletes a row
};

// The grid's texts in German. They are built in and can be changed in the localisation file
// "devex_language_german.ini" of the program folder (section [1031], the German locale):
//
//     [1031]
//     HeaderMenu.Footer=Fusszeile
class GridTexts {
public:
    static constexpr const char* kFileName = "devex_language_german.ini";

    GridTexts();
    // The built-in texts, changed by what the file holds; a missing file or key keeps them.
    static GridTexts fromFile(const QString& path);

    const QString& text(GridText id) const { return texts_[static_cast<std::size_t>(id)]; }
    void setText(GridText id, const QString& text) { texts_[static_cast<std::size_t>(id)] = text; }

    // The key of a text in the localisation file, e.g. "HeaderMenu.Footer".
    static QString fileKey(GridText id);

private:
    std::array<QString, static_cast<std::size_t>(GridText::DeleteRecordQuestion) + 1> texts_;
};

}  // namespace platform::grid
