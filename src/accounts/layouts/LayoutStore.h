#pragma once

#include "accounts/layouts/LayoutRows.h"

#include <vector>

namespace platform::db {
class Connection;
}

namespace accounts {

// The reads and writes of the three layout tables. A layout or layout category is deleted with
// the rows below it, in one transaction, so no account is left counted under a layout that no
// longer shows it.
class LayoutStore {
public:
    explicit LayoutStore(platform::db::Connection& connection);

    std::vector<LayoutRow> layouts(int type);
    std::vector<LayoutCategoryRow> categories(int layoutId);
    std::vector<LayoutAccountRow> accounts(int layoutCategoryId);
    std::vector<KategorieEntry> categoryChoices();
    std::vector<AccountChoice> accountChoices();
    // The accounts of every category of a layout.
    std::vector<int> accountsOfLayout(int layoutId);

    // Each insert draws its key from the table's generator and returns it.
    int insertLayout(const QString& bezeichnung, int type);
    int insertCategory(int layoutId, const KategorieEntry& category);
    int insertAccount(int layoutCategoryId, const AccountChoice& account);

    // Names edited in place.
    void renameLayout(int id, const QString& name);
    void renameCategory(int id, const QString& name);
    void renameAccount(int id, const QString& name);

    void deleteLayout(int id);
    void deleteCategory(int id);
    void deleteAccount(int id);

private:
    platform::db::Connection& connection_;
};

}  // namespace accounts
