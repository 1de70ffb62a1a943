/*
 * Builds toolbar and program icons from files in the program folder. A button's icon comes from a
 * lookup in a fixed table that pairs each menu entry with an icon file name.
 */
#include "app/ui/ToolbarIcons.h"

#include <utility>

namespace app {
namespace {

// Each button's icon by its meaning; the file names are those of the icon set.
constexpr std::pair<MenuEntry, const char*> kIcons[] = {
    {MenuEntry::SpeedButton1, "document-new"},
    {MenuEntry::SpeedButton2, "document-open"},
    {MenuEntry::sbClose, "window-close"},
    {MenuEntry::sbKontenrahmen, "view-list"},
    {MenuEntry::sbAnlagen, "emblem-system"},
    {MenuEntry::sbBuchung, "document-edit"},
    {MenuEntry::sbKonto, "x-office-spreadsheet"},
    {MenuEntry::sbKontenAnalyse, "system-search"},
    {MenuEntry::sbDebitoren, "avatar-default"},
    {MenuEntry::sbKreditoren, "system-users"},
    {MenuEntry::SBKostenstellen, "accessories-calculator"},
    {MenuEntry::SBKostenverteilung, "view-grid"},
    {MenuEntry::sbBilanz, "view-dual"},
    {MenuEntry::sbGuV, "x-office-presentation"},
    {MenuEntry::sbBWA, "format-justify-fill"},
    {MenuEntry::sbKurs, "object-flip-horizontal"},
    {MenuEntry::sbMWST, "document-properties"},
};

}  // namespace

QIcon toolbarIcon(const platform::ProgramFolder& folder, MenuEntry entry)
{
    // The table is searched front to back, and the first matching entry wins. For example,
    // SpeedButton1 gives the folder's path for "Icons/document-new.png".
    for (const auto& [button, name] : kIcons) {
        if (button == entry)
            return QIcon(folder.filePath(QStringLiteral("Icons/%1.png").arg(QString::fromLatin1(name))));
    }
    // An entry that is not in the table gets a default-constructed QIcon, which is null, so its
    // button shows no picture.
    return {};
}

QIcon programIcon(const platform::ProgramFolder& folder)
{
    return QIcon(folder.filePath(QStringLiteral("Brevalo.png")));
}

}  // namespace app
