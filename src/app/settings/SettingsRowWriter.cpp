/*
 * Updates the single settings row of `Buchhaltung` with one statement. Only columns that are in
 * the owned list and whose written value differs between `before` and `after` are included. Each
 * included column gets a named placeholder bound to its value from `after`. No statement runs when
 * nothing differs. The update has no where clause, so it relies on the table holding exactly one
 * row and raises a `DbError` for any other affected count.
 */
#include "app/settings/SettingsRowWriter.h"

#include "books/Messages.h"
#include "books/datamodule/SettingsRowStore.h"
#include "books/datamodule/TDataModule1.h"
#include "platform/db/ColumnMap.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"

namespace app {
namespace {

// The columns of `Buchhaltung` that the settings dialog owns; only names from this list reach SQL.
const QStringList& ownedColumns()
{
    // The list is built once on first use; a column is included only when its map name equals an
    // entry here exactly.
    static const QStringList columns = {
        QStringLiteral("Firma"), QStringLiteral("Bezeichnung"), QStringLiteral("Strasse"), QStringLiteral("PLZ"),
        QStringLiteral("Ort"), QStringLiteral("Steuernummer"), QStringLiteral("Ref_Nr"),
        QStringLiteral("Mahnkosten1"), QStringLiteral("Mahnkosten2"), QStringLiteral("Mahnkosten3"),
        QStringLiteral("Mahnkosten4"), QStringLiteral("Mahnkosten5"), QStringLiteral("Mahnkosten6"),
        QStringLiteral("MahnTage2"), QStringLiteral("Verzugszins"),
        QStringLiteral("DebitorKonto_Nr"), QStringLiteral("DebitorKonto"), QStringLiteral("KreditorKonto_Nr"),
        QStringLiteral("KreditorKonto"), QStringLiteral("ErhalteneSkonti_Nr"), QStringLiteral("ErhalteneSkonti"),
        QStringLiteral("GewaehrteSkonti_Nr"), QStringLiteral("GewaehrteSkonti"), QStringLiteral("UStIstVKonto_Nr"),
        QStringLiteral("UStIstVKonto"), QStringLiteral("ErtragIstVKonto_Nr"), QStringLiteral("ErtragIstVKonto"),
        QStringLiteral("Big"), QStringLiteral("BigDlg"), QStringLiteral("AutoBelegNr"), QStringLiteral("Enter"),
        QStringLiteral("A"), QStringLiteral("ESR_Code"), QStringLiteral("UStFrei")};
    return columns;
}

}  // namespace

int writeChangedSettings(platform::db::Connection& connection, const books::BuchhaltungRow& before,
                         const books::BuchhaltungRow& after)
{
    using Column = platform::db::ColumnMap<books::BuchhaltungRow>::Column;
    std::vector<const Column*> changed;
    QStringList assignments;
    for (const Column& column : books::BuchhaltungColumns().columns()) {
        // Values are compared in their written form. For example, if only `Ort` and `Big` differ,
        // the statement becomes "update Buchhaltung set Ort = :Ort, Big = :Big" and 2 is returned.
        if (ownedColumns().contains(column.name) && column.write(before) != column.write(after)) {
            changed.push_back(&column);
            assignments << column.name + QStringLiteral(" = :") + column.name;
        }
    }
    // Returning early avoids running "update Buchhaltung set " with an empty assignment list,
    // which is not a valid statement.
    if (changed.empty())
        return 0;
    platform::db::Statement update(connection,
                                   QStringLiteral("update Buchhaltung set ") + assignments.join(QStringLiteral(", ")));
    // Each placeholder is bound to the value from `after`; the names come from `ownedColumns`,
    // never from input.
    for (const Column* column : changed)
        update.set(column->name, column->write(after));
    update.execute();
    // Without a where clause the update touches every row, so zero or several affected rows mean
    // the table does not hold exactly one settings row.
    if (update.rowsAffected() != 1)
        throw platform::db::DbError(books::messages::settingsRowCount(update.rowsAffected()));
    return static_cast<int>(changed.size());
}

}  // namespace app
