/*
 * Runs the category dialog for expense and revenue categories. FormShow fills the two group lists
 * and the grid; readGrid reloads the grid after every change and keeps the focused row in range.
 * The constructor hooks the grid navigator: its button click goes to a check that may cancel the
 * delete, and its delete request goes to deleteFocused. bSaveClick checks the input, refuses a
 * code that already exists, and inserts an own category with Selected 1. Database errors inside
 * these handlers become error messages rather than exceptions.
 */
#include "accounts/TKategorie.h"

#include "books/Context.h"
#include "books/Messages.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ColumnMap.h"
#include "platform/db/Statement.h"
#include "platform/ui/Prompts.h"

namespace accounts {

using platform::db::Statement;

namespace {

// The distinct groups of the expense and revenue categories; `columns` is one of two fixed pairs.
std::vector<TGruppe_Template> groupsOf(platform::db::Connection& connection, const QString& columns)
{
    // columns is pasted into the SQL text. The first column is read as the number and the second
    // as the name, and "order by 1" sorts by number.
    Statement select(connection, QStringLiteral("select distinct ") + columns
                                     + QStringLiteral(" from Kategorie where Spalten_Name in ('Aufwand', 'Ertrag') "
                                                      "order by 1"));
    select.execute();
    std::vector<TGruppe_Template> groups;
    while (select.next())
        groups.push_back({static_cast<int>(select.getInt(0)), select.getString(1)});
    return groups;
}

const platform::db::ColumnMap<KategorieRow>& kategorieColumns()
{
    static const auto columns = platform::db::ColumnMap<KategorieRow>()
        .add("Kat_Code", &KategorieRow::Kat_Code)
        .add("Kategorie", &KategorieRow::Kategorie)
        .add("Spalten_Name", &KategorieRow::Spalten_Name)
        .add("Selected", &KategorieRow::Selected);
    return columns;
}

// True if the query gives any row for the code. The SQL must use the parameter name Kat_Code.
bool exists(platform::db::Connection& connection, const QString& sql, int code)
{
    Statement select(connection, sql);
    select.setInt(QStringLiteral("Kat_Code"), code);
    select.execute();
    const bool found = select.next();
    select.close();
    return found;
}

}  // namespace

TKategorie::TKategorie(books::Context& context)
    : Navigator(context.prompts())
    , context_(context)
{
    // Both hooks capture this; Navigator is a member, so it cannot outlive the dialog.
    Navigator.onButtonClick = [this](int index, bool& cancel) {
        gridKategorieDBTableView1NavigatorButtonsButtonClick(index, cancel);
    };
    Navigator.deleteRecord = [this] { deleteFocused(); };
}

void TKategorie::readGrid()
{
    Statement select(context_.UniDBConnection1(), QStringLiteral(
        "select %1 from Kategorie where Spalten_Name in ('Aufwand', 'Ertrag') order by Kat_Code")
        .arg(kategorieColumns().selectList()));
    gridKategorie = kategorieColumns().readAll(select);
    // Keeps the focus inside the new grid. For example, focus 5 with 5 rows left becomes 4, and an
    // empty grid gives -1.
    if (FocusedRow >= static_cast<int>(gridKategorie.size()))
        FocusedRow = static_cast<int>(gridKategorie.size()) - 1;
}

void TKategorie::FormShow()
{
    platform::db::Connection& connection = context_.UniDBConnection1();
    cbBWA = groupsOf(connection, QStringLiteral("BWA_Gruppe_Nr, BWA_Gruppe"));
    cbKontenklasse = groupsOf(connection, QStringLiteral("Kontenklasse_Nr, Kontenklasse"));
    // -1 means no group is chosen, which bSaveClick rejects.
    cbBWA_Index = cbKontenklasse_Index = -1;
    FocusedRow = -1;
    readGrid();
}

void TKategorie::gridKategorieDBTableView1NavigatorButtonsButtonClick(int buttonIndex, bool& cancel)
{
    // Only the delete button is checked; every other button passes unchanged.
    if (buttonIndex != platform::grid::GridDeleteButton::kButtonIndex)
        return;
    if (FocusedRow < 0 || FocusedRow >= static_cast<int>(gridKategorie.size())) {
        cancel = true;
        return;
    }
    const KategorieRow& row = gridKategorie[static_cast<std::size_t>(FocusedRow)];
    // Selected 0 marks a standard category. Rows added here get 1, so only own categories can be
    // deleted.
    if (row.Selected == 0) {
        context_.prompts().message(categorytexts::kStandard);
        cancel = true;
        return;
    }
    try {
        // Accounts and layouts that name the category would silently lose it.
        platform::db::Connection& connection = context_.UniDBConnection1();
        if (exists(connection, QStringLiteral("select first 1 1 from Konto where Kategorie = :Kat_Code"), row.Kat_Code)
            || exists(connection,
                      QStringLiteral("select first 1 1 from Template_Kategorie where Kategorie_ID = :Kat_Code"),
                      row.Kat_Code)) {
            context_.prompts().message(categorytexts::kInUse);
            cancel = true;
        }
    } catch (const platform::db::DbError& error) {
        showDbError(error);
        // A failed check cancels the delete instead of letting it go ahead unverified.
        cancel = true;
    }
}

void TKategorie::deleteFocused()
{
    const int code = gridKategorie[static_cast<std::size_t>(FocusedRow)].Kat_Code;
    try {
        Statement remove(context_.UniDBConnection1(),
                         QStringLiteral("delete from Kategorie where Kat_Code = :Kat_Code and Selected <> 0"));
        remove.setInt(QStringLiteral("Kat_Code"), code);
        remove.execute();
        readGrid();
    } catch (const platform::db::DbError& error) {
        showDbError(error);
    }
}

void TKategorie::bSaveClick()
{
    focusCode = false;
    // An index outside its list counts as no choice, so the lookups below stay in range.
    const bool bwaChosen = cbBWA_Index >= 0 && cbBWA_Index < static_cast<int>(cbBWA.size());
    const bool classChosen = cbKontenklasse_Index >= 0 && cbKontenklasse_Index < static_cast<int>(cbKontenklasse.size());
    // Code 0 counts as missing, as does a name made only of spaces.
    if (ceKat_Code == 0 || eKategorie.trimmed().isEmpty() || !bwaChosen || !classChosen) {
        context_.prompts().message(categorytexts::kIncomplete);
        return;
    }
    try {
        platform::db::Connection& connection = context_.UniDBConnection1();
        if (exists(connection, QStringLiteral("select Kat_Code from Kategorie where Kat_Code = :Kat_Code"), ceKat_Code)) {
            context_.prompts().message(categorytexts::kCodeExists);
            // Asks the view to put the focus back on the code field.
            focusCode = true;
            return;
        }
        const TGruppe_Template& bwa = cbBWA[static_cast<std::size_t>(cbBWA_Index)];
        const TGruppe_Template& klasse = cbKontenklasse[static_cast<std::size_t>(cbKontenklasse_Index)];
        Statement insert(connection, QStringLiteral(
            "insert into Kategorie (Kat_Code, Kategorie, Kontenklasse_Nr, Kontenklasse, BWA_Gruppe_Nr, BWA_Gruppe, "
            "Selected, Spalten_Name) values (:Kat_Code, :Kategorie, :Kontenklasse_Nr, :Kontenklasse, :BWA_Gruppe_Nr, "
            ":BWA_Gruppe, 1, :Spalten_Name)"));
        insert.setInt(QStringLiteral("Kat_Code"), ceKat_Code)
            .setString(QStringLiteral("Kategorie"), eKategorie)
            .setInt(QStringLiteral("Kontenklasse_Nr"), klasse.Nr)
            .setString(QStringLiteral("Kontenklasse"), klasse.Name)
            .setInt(QStringLiteral("BWA_Gruppe_Nr"), bwa.Nr)
            .setString(QStringLiteral("BWA_Gruppe"), bwa.Name)
            .setString(QStringLiteral("Spalten_Name"), rgAE == 1 ? QStringLiteral("Ertrag") : QStringLiteral("Aufwand"));
        insert.execute();
        readGrid();
    } catch (const platform::db::DbError& error) {
        showDbError(error);
    }
}

void TKategorie::showDbError(const platform::db::DbError& error)
{
    context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
}

}  // namespace accounts
