/*
 * Builds the account lists of the settings pages. Accounts come either from the database by
 * category or from a list of the account collection, leaving out accounts numbered 0. Each account
 * becomes a picker item under its `KontoLabel`.
 */
#include "app/settings/SettingsAccounts.h"

#include "books/collection/KontoLabel.h"
#include "platform/db/Statement.h"

namespace app {

QString label(const TKontoInfo& konto)
{
    return books::KontoLabel(konto.Konto_Nr, konto.Konto_Name);
}

std::vector<AccountList::Item> accountItems(const std::vector<TKontoInfo>& accounts)
{
    std::vector<AccountList::Item> items;
    items.reserve(accounts.size());
    for (const TKontoInfo& konto : accounts)
        items.push_back({label(konto), konto});
    return items;
}

std::vector<TKontoInfo> accountsOfCategory(platform::db::Connection& connection, int kategorie)
{
    platform::db::Statement select(connection, QStringLiteral(
        "Select Konto_Nr, Name from Konto where Kategorie = :Kategorie and Konto_Nr <> 0 order by Konto_Nr"));
    select.setInt(QStringLiteral("Kategorie"), kategorie).execute();
    std::vector<TKontoInfo> accounts;
    while (select.next())
        accounts.push_back({static_cast<int>(select.getInt(0)), select.isNull(1) ? QString() : select.getString(1)});
    return accounts;
}

std::vector<TKontoInfo> accountsOf(const books::KontoList& list)
{
    std::vector<TKontoInfo> accounts;
    for (const auto& konto : list) {
        // Number 0 marks a group's placeholder row, not an account.
        if (konto->Konto_Nr != 0)
            accounts.push_back({konto->Konto_Nr, konto->Konto_Name});
    }
    return accounts;
}

}  // namespace app
