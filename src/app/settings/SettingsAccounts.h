#pragma once

#include "books/AccountCategory.h"
#include "books/collection/TContoCollection.h"
#include "platform/ui/Picker.h"

#include <QString>

#include <vector>

namespace platform::db {
class Connection;
}

namespace app {

// The object of an account-list entry: number and name of the account.
struct TKontoInfo {
    int Konto_Nr = 0;
    QString Konto_Name;
};

// The text of an entry: the account label of every picker.
QString label(const TKontoInfo& konto);

// An account list of the settings, in the order the accounts were read.
using AccountList = platform::Picker<TKontoInfo>;
// The entries of an account list, each under its label.
std::vector<AccountList::Item> accountItems(const std::vector<TKontoInfo>& accounts);

// The accounts of a category, by number. Throws DbError.
std::vector<TKontoInfo> accountsOfCategory(platform::db::Connection& connection, int kategorie);
// The accounts of a list of the account collection, in collection order; the placeholder rows of
// empty groups (number 0) are no accounts and are left out.
std::vector<TKontoInfo> accountsOf(const books::KontoList& list);

}  // namespace app
