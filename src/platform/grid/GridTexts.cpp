/*
 * Supplies the grid's own texts. A table pairs each text with its key in the localisation file and
 * its built-in German text, and the constructor fills every text from that table. fromFile then
 * overrides the texts whose keys appear in section 1031 of the INI file.
 */
#include "platform/grid/GridTexts.h"

#include <QFileInfo>
#include <QSettings>

namespace platform::grid {
namespace {

struct TextEntry {
    GridText id;
    const char* key;
    const char* german;
};

// One line per text: its key in the localisation file and the built-in German text.
constexpr std::array<TextEntry, 16> kTexts{{
    {GridText::SortAscending, "HeaderMenu.SortAscending", "Aufsteigend sortieren"},
    {GridText::SortDescending, "HeaderMenu.SortDescending", "Absteigend sortieren"},
    {GridText::ClearSorting, "HeaderMenu.ClearSorting", "Sortierung entfernen"},
    {GridText::GroupByColumn, "HeaderMenu.GroupByColumn", "Nach dieser Spalte gruppieren"},
    {GridText::Ungroup, "HeaderMenu.Ungroup", "Gruppierung aufheben"},
    {GridText::Footer, "HeaderMenu.Footer", "Fusszeile"},
    {GridText::RemoveColumn, "HeaderMenu.RemoveColumn", "Spalte entfernen"},
    {GridText::ColumnChooser, "HeaderMenu.ColumnChooser", "Spaltenauswahl"},
    {GridText::BestFit, "HeaderMenu.BestFit", "Optimale Breite"},
    {GridText::BestFitAll, "HeaderMenu.BestFitAll", "Optimale Breite (alle Spalten)"},
    {GridText::ExpandAll, "HeaderMenu.ExpandAll", "Alle Gruppen aufklappen"},
    {GridText::CollapseAll, "HeaderMenu.CollapseAll", "Alle Gruppen zuklappen"},
    {GridText::FilterRowHint, "FilterRow.Hint", "Hier klicken, um einen Filter festzulegen"},
    {GridText::ColumnChooserTitle, "ColumnChooser.Title", "Spaltenauswahl"},
    {GridText::PageNumber, "Print.PageNumber", "Seite %1 von %2"},
    {GridText::DeleteRecordQuestion, "Navigator.DeleteRecordQuestion", "Datensatz löschen?"},
}};

// The table's length must equal the number of texts. fileKey also indexes the table by enum value,
// so the entries must keep the enum's order, which this check does not test.
static_assert(kTexts.size() == static_cast<std::size_t>(GridText::DeleteRecordQuestion) + 1);

}  // namespace

GridTexts::GridTexts()
{
    for (const TextEntry& entry : kTexts)
        setText(entry.id, QString::fromUtf8(entry.german));
}

GridTexts GridTexts::fromFile(const QString& path)
{
    GridTexts texts;
    // Without a file, the built-in texts are returned unchanged.
    if (!QFileInfo::exists(path))
        return texts;
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup(QStringLiteral("1031"));
    for (const TextEntry& entry : kTexts) {
        // A key the file lacks gives an invalid value, and the built-in text stays.
        const QVariant value = file.value(QString::fromLatin1(entry.key));
        // An unquoted text with a comma reads as a list: join it again.
        if (value.isValid())
            texts.setText(entry.id, value.toStringList().join(QStringLiteral(", ")));
    }
    return texts;
}

QString GridTexts::fileKey(GridText id)
{
    // Relies on entry i of the table being text i of the enum.
    return QString::fromLatin1(kTexts[static_cast<std::size_t>(id)].key);
}

}  // namespace platform::grid
