#pragma once

#include "books/datamodule/BuchhaltungRow.h"
#include "platform/db/ColumnMap.h"

#include <array>
#include <optional>

namespace platform::db {
class Connection;
}

namespace books {

// Every column of `Buchhaltung` and its field of the row, in table order.
const platform::db::ColumnMap<BuchhaltungRow>& BuchhaltungColumns();

// The one row of `Buchhaltung`: the settings and identity of the bookkeeping.
class SettingsRowStore {
public:
    explicit SettingsRowStore(platform::db::Connection& connection) : connection_(connection) {}

    // nullopt when the bookkeeping has none yet.
    std::optional<BuchhaltungRow> readBuchhaltung();
    void insertBuchhaltung(const BuchhaltungRow& row);
    // Writes every column of the one row.
    void updateBuchhaltung(const BuchhaltungRow& row);
    // Writes the invoice text and the six dunning-level texts, and nothing else.
    void writeBuchhaltungTexts(const std::optional<QString>& rechnungsText,
                               const std::array<std::optional<QString>, 6>& mahnstufen);

private:
    platform::db::Connection& connection_;
};

}  // namespace books
