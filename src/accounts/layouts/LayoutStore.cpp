#include "accounts/layouts/LayoutStore.h"

#include "books/generators/Generators.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"

namespace accounts {

using platform::db::Statement;

LayoutStore::LayoutStore(platform::db::Connection& connection)
    : connection_(connection)
{
}

std::vector<LayoutRow> LayoutStore::layouts(int type)
{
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
        "select ID, GuV_BWA_Template_ID, Kategorie_ID, Name from Template_Kategorie where GuV_BWA_Template_ID = :ID order by ID"));
    query.setInt(QStringLiteral("ID"), layoutId).execute();
    std::vector<LayoutCategoryRow> rows;
    while (query.next())
        rows.push_back({static_cast<int>(query.getInt(0)), static_cast<int>(query.getInt(1)),
                        static_cast<int>(query.getInt(2)), query.getString(3)});
    return rows;
}

std::vector<LayoutAccountRow> LayoutStore::accounts(int layoutCategoryId)
{
    Statement query(connection_, QStringLiteral(
        "select ID, Template_Kategorie_ID, Konto_ID, Name from Template_Konto where Template_Kategorie_ID = :ID order by ID"));
    query.setInt(QStringLiteral("ID"), layoutCategoryId).execute();
    std::vector<LayoutAccountRow> rows;
    while (query.next())
        rows.push_back({static_cast<int>(query.getInt(0)), static_cast<int>(query.getInt(1)),
                        static_cast<int>(query.getInt(2)), query.getString(3)});
    return rows;
}

std::vector<CategoryChoice> LayoutStore::categoryChoices()
{
    Statement query(connection_, QStringLiteral(
        "select Kat_Code, Kategorie, Spalten_Name from Kategorie where Spalten_Name in ('Aufwand', 'Ertrag') order by Kat_Code"));
    query.execute();
    std::vector<CategoryChoice> rows;
    while (query.next())
        rows.push_back({static_cast<int>(query.getInt(0)), query.getString(1), query.getString(2)});
    return rows;
}

std::vector<AccountChoice> LayoutStore::accountChoices()
{
    // Placeholder rows (number 0) are no accounts to evaluate.
    Statement query(connection_, QStringLiteral(
        "select Konto_Nr, Name, Spalten_Nr, Spalten_Name from Konto where Spalten_Nr in (3, 4) and Konto_Nr <> 0 "
        "order by Konto_Nr"));
    query.execute();
    std::vector<AccountChoice> rows;
    while (query.next())
        rows.push_back({static_cast<int>(query.getInt(0)), query.getString(1), static_cast<int>(query.getInt(2)),
                        query.getString(3)});
    return rows;
}

std::vector<int> LayoutStore::accountsOfLayout(int layoutId)
{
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
    const int id = books::GetNextID(connection_, books::Generator::GuVBwaTemplate);
    Statement insert(connection_, QStringLiteral("insert into GuV_BWA_Template (ID, Bezeichnung, Type) values (:ID, :Bezeichnung, :Type)"));
    insert.setInt(QStringLiteral("ID"), id).setString(QStringLiteral("Bezeichnung"), bezeichnung)
        .setInt(QStringLiteral("Type"), type).execute();
    return id;
}

int LayoutStore::insertCategory(int layoutId, const CategoryChoice& category)
{
    const int id = books::GetNextID(connection_, books::Generator::TemplateKategorie);
    Statement insert(connection_, QStringLiteral(
        "insert into Template_Kategorie (ID, GuV_BWA_Template_ID, Kategorie_ID, Name) values (:ID, :Layout, :Kategorie, :Name)"));
    insert.setInt(QStringLiteral("ID"), id).setInt(QStringLiteral("Layout"), layoutId)
        .setInt(QStringLiteral("Kategorie"), category.Kat_Code).setString(QStringLiteral("Name"), category.Kategorie).execute();
    return id;
}

int LayoutStore::insertAccount(int layoutCategoryId, const AccountChoice& account)
{
    const int id = books::GetNextID(connection_, books::Generator::TemplateKonto);
    Statement insert(connection_, QStringLiteral(
        "insert into Template_Konto (ID, Template_Kategorie_ID, Konto_ID, Name) values (:ID, :Kategorie, :Konto, :Name)"));
    insert.setInt(QStringLiteral("ID"), id).setInt(QStringLiteral("Kategorie"), layoutCategoryId)
        .setInt(QStringLiteral("Konto"), account.Konto_Nr).setString(QStringLiteral("Name"), account.Name).execute();
    return id;
}

namespace {

// The three tables' names and their one editable column come from this fixed list.
void rename(platform::db::Connection& connection, const char* table, const char* column, int id, const QString& name)
{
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
    platform::db::TransactionGuard transaction(connection_);
    Statement accounts(connection_, QStringLiteral("delete from Template_Konto where Template_Kategorie_ID = :ID"));
    accounts.setInt(QStringLiteral("ID"), id).execute();
    Statement category(connection_, QStringLiteral("delete from Template_Kategorie where ID = :ID"));
    category.setInt(QStringLiteral("ID"), id).execute();
    transaction.commit();
}

void LayoutStore::deleteAccount(int id)
{
    Statement account(connection_, QStringLiteral("delete from Template_Konto where ID = :ID"));
    account.setInt(QStringLiteral("ID"), id).execute();
}

}  // namespace accounts
