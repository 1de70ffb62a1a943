/*
 * Reads and writes statement layouts, their categories and their accounts on one connection. Reads
 * return plain row structs, and most are in ID or number order. Inserts draw a new ID from a
 * generator and return it. Renames update one column by ID, and deletes remove children before
 * parents, in a transaction whenever more than one table is touched. The ColumnMap objects tie
 * column names to struct fields, so the select list, the insert SQL and the binding name the same
 * columns.
 */
#include "accounts/layouts/LayoutStore.h"

#include "books/generators/Generators.h"
#include "platform/db/ColumnMap.h"
#include "platform/db/TransactionGuard.h"

namespace accounts {

using platform::db::ColumnMap;
using platform::db::Statement;

namespace {

const ColumnMap<LayoutCategoryRow>& categoryColumns()
{
    // Built once on first use as a function-local static and shared by every call.
    static const auto columns = ColumnMap<LayoutCategoryRow>()
        .add("ID", &LayoutCategoryRow::ID)
        .add("GuV_BWA_Template_ID", &LayoutCategoryRow::GuV_BWA_Template_ID)
        .add("Kategorie_ID", &LayoutCategoryRow::Kategorie_ID)
        .add("Name", &LayoutCategoryRow::Name);
    return columns;
}

const ColumnMap<LayoutAccountRow>& accountColumns()
{
    static const auto columns = ColumnMap<LayoutAccountRow>()
        .add("ID", &LayoutAccountRow::ID)
        .add("Template_Kategorie_ID", &LayoutAccountRow::Template_Kategorie_ID)
        .add("Konto_ID", &LayoutAccountRow::Konto_ID)
        .add("Name", &LayoutAccountRow::Name);
    return columns;
}

const ColumnMap<AccountChoice>& accountChoiceColumns()
{
    static const auto columns = ColumnMap<AccountChoice>()
        .add("Konto_Nr", &AccountChoice::Konto_Nr)
        .add("Name", &AccountChoice::Name)
        .add("Spalten_Nr", &AccountChoice::Spalten_Nr)
        .add("Spalten_Name", &AccountChoice::Spalten_Name);
    return columns;
}

}  // namespace

LayoutStore::LayoutStore(platform::db::Connection& connection)
    : connection_(connection)
{
}

std::vector<LayoutRow> LayoutStore::layouts(int type)
{
    // Type 1 selects GuV layouts and 2 selects BWA layouts. Columns are read by position, in the
    // order of the select.
    Statement query(connection_, QStringLiteral("select ID, Bezeichnung, Type from GuV_BWA_Template where Type = :Type order by ID"));
    query.setInt(QStringLiteral("Type"), type).execute();
    std::vector<LayoutRow> rows;
    while (query.next())
        rows.push_back({static_cast<int>(query.getInt(0)), query.getString(1), static_cast<int>(query.getInt(2))});
    return rows;
}

std::vector<LayoutCategoryRow> LayoutStore::categories(int layoutId)
{
    Statement query(connection_, QStringLiteral(
        "select %1 from Template_Kategorie where GuV_BWA_Template_ID = :Layout order by ID")
        .arg(categoryColumns().selectList()));
    // The query is not executed here; it is handed to readAll as it is.
    query.setInt(QStringLiteral("Layout"), layoutId);
    return categoryColumns().readAll(query);
}

std::vector<LayoutAccountRow> LayoutStore::accounts(int layoutCategoryId)
{
    Statement query(connection_, QStringLiteral(
        "select %1 from Template_Konto where Template_Kategorie_ID = :Kategorie order by ID")
        .arg(accountColumns().selectList()));
    query.setInt(QStringLiteral("Kategorie"), layoutCategoryId);
    return accountColumns().readAll(query);
}

std::vector<KategorieEntry> LayoutStore::categoryChoices()
{
    Statement query(connection_, QStringLiteral(
        "select Kat_Code, Kategorie, Spalten_Name from Kategorie where Spalten_Name in ('Aufwand', 'Ertrag') order by Kat_Code"));
    query.execute();
    std::vector<KategorieEntry> rows;
    while (query.next())
        rows.push_back({static_cast<int>(query.getInt(0)), query.getString(1), query.getString(2)});
    return rows;
}

std::vector<AccountChoice> LayoutStore::accountChoices()
{
    // Placeholder rows (number 0) are no accounts to evaluate.
    Statement query(connection_, QStringLiteral(
        "select %1 from Konto where Spalten_Nr in (3, 4) and Konto_Nr <> 0 order by Konto_Nr")
        .arg(accountChoiceColumns().selectList()));
    return accountChoiceColumns().readAll(query);
}

std::vector<int> LayoutStore::accountsOfLayout(int layoutId)
{
    // Gives the numbers of the accounts in every category of the layout. An account in two
    // categories appears twice, and there is no set order.
    Statement query(connection_, QStringLiteral(
        "select t.Konto_ID from Template_Konto t join Template_Kategorie k on k.ID = t.Template_Kategorie_ID "
        "where k.GuV_BWA_Template_ID = :ID"));
    query.setInt(QStringLiteral("ID"), layoutId).execute();
    std::vector<int> numbers;
    while (query.next())
        numbers.push_back(static_cast<int>(query.getInt(0)));
    return numbers;
}

int LayoutStore::insertLayout(const QString& bezeichnung, int type)
{
    // The ID is drawn before the insert, so the returned value is the one written.
    const int id = books::GetNextID(connection_, books::Generator::GuVBwaTemplate);
    Statement insert(connection_, QStringLiteral("insert into GuV_BWA_Template (ID, Bezeichnung, Type) values (:ID, :Bezeichnung, :Type)"));
    insert.setInt(QStringLiteral("ID"), id).setString(QStringLiteral("Bezeichnung"), bezeichnung)
        .setInt(QStringLiteral("Type"), type).execute();
    return id;
}

int LayoutStore::insertCategory(int layoutId, const KategorieEntry& category)
{
    // The category's code and name are stored in the row as they are now, so the layout keeps its
    // own name for it.
    const LayoutCategoryRow row{books::GetNextID(connection_, books::Generator::TemplateKategorie), layoutId,
                                category.Kat_Code, category.Kategorie};
    Statement insert(connection_, categoryColumns().insertSql(QStringLiteral("Template_Kategorie")));
    categoryColumns().bind(insert, row);
    insert.execute();
    // The returned ID is the one bound by `bind` from `row`.
    return row.ID;
}

int LayoutStore::insertAccount(int layoutCategoryId, const AccountChoice& account)
{
    // Same pattern as insertCategory: the account's number and name are copied into the layout
    // row.
    const LayoutAccountRow row{books::GetNextID(connection_, books::Generator::TemplateKonto), layoutCategoryId,
                               account.Konto_Nr, account.Name};
    Statement insert(connection_, accountColumns().insertSql(QStringLiteral("Template_Konto")));
    accountColumns().bind(insert, row);
    insert.execute();
    return row.ID;
}

namespace {

// The three tables' names and their one editable column come from this fixed list.
void rename(platform::db::Connection& connection, const char* table, const char* column, int id, const QString& name)
{
    // Table and column are formatted into the SQL; only name and ID are bound. Callers here pass
    // only the three fixed pairs below.
    Statement update(connection, QStringLiteral("update %1 set %2 = :Name where ID = :ID")
                                     .arg(QString::fromLatin1(table), QString::fromLatin1(column)));
    update.setString(QStringLiteral("Name"), name).setInt(QStringLiteral("ID"), id).execute();
}

}  // namespace

void LayoutStore::renameLayout(int id, const QString& name)
{
    rename(connection_, "GuV_BWA_Template", "Bezeichnung", id, name);
}

void LayoutStore::renameCategory(int id, const QString& name)
{
    rename(connection_, "Template_Kategorie", "Name", id, name);
}

void LayoutStore::renameAccount(int id, const QString& name)
{
    rename(connection_, "Template_Konto", "Name", id, name);
}

void LayoutStore::deleteLayout(int id)
{
    // Accounts go first, found through the layout's categories, then the categories, then the
    // layout. Each delete runs while the rows it selects by still exist, and all three are
    // committed together.
    platform::db::TransactionGuard transaction(connection_);
    Statement accounts(connection_, QStringLiteral(
        "delete from Template_Konto where Template_Kategorie_ID in "
        "(select ID from Template_Kategorie where GuV_BWA_Template_ID = :ID)"));
    accounts.setInt(QStringLiteral("ID"), id).execute();
    Statement categories(connection_, QStringLiteral("delete from Template_Kategorie where GuV_BWA_Template_ID = :ID"));
    categories.setInt(QStringLiteral("ID"), id).execute();
    Statement layout(connection_, QStringLiteral("delete from GuV_BWA_Template where ID = :ID"));
    layout.setInt(QStringLiteral("ID"), id).execute();
    transaction.commit();
}

void LayoutStore::deleteCategory(int id)
{
    // Accounts before their category, in one transaction like deleteLayout.
    platform::db::TransactionGuard transaction(connection_);
    Statement accounts(connection_, QStringLiteral("delete from Template_Konto where Template_Kategorie_ID = :ID"));
    accounts.setInt(QStringLiteral("ID"), id).execute();
    Statement category(connection_, QStringLiteral("delete from Template_Kategorie where ID = :ID"));
    category.setInt(QStringLiteral("ID"), id).execute();
    transaction.commit();
}

void LayoutStore::deleteAccount(int id)
{
    // A single-table delete with no transaction; an ID that matches no row changes nothing.
    Statement account(connection_, QStringLiteral("delete from Template_Konto where ID = :ID"));
    account.setInt(QStringLiteral("ID"), id).execute();
}

}  // namespace accounts
