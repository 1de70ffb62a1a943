#pragma once

#include "books/ChartType.h"
#include "books/datamodule/DataRows.h"

#include <QString>

#include <vector>

namespace platform::db {
class Connection;
}

namespace books {

// The VAT codes of the bookkeeping, in the table of its chart type.
class VatCodeStore {
public:
    explicit VatCodeStore(platform::db::Connection& connection) : connection_(connection) {}

    // Empty for a chart type without tables.
    std::vector<MwStRow> readMwSt(ChartType chartType);
    // Those of the chart type the bookkeeping's settings row names (a file read before it is
    // opened, as the upgrade reads it).
    std::vector<MwStRow> readMwStOfTheBookkeeping();
    // Writes every column of the VAT row with this code; false when the chart type has no
    // tables or no row has the code.
    bool updateMwSt(ChartType chartType, const MwStRow& row);
    // Adds a row; false when the chart type has no tables.
    bool insertMwSt(ChartType chartType, const MwStRow& row);
    // Deletes the row of the code; false when the chart type has no tables or no row has it.
    bool deleteMwSt(ChartType chartType, const QString& code);
    // Whether a row has the code, ignoring case.
    bool hasCode(ChartType chartType, const QString& code);
    // Whether an account, a pending booking or a recurring booking still names the code.
    bool codeInUse(const QString& code);

    // The accounts a VAT code may name: input-tax accounts (`MwSt_Konto` 'V'), output-tax accounts
    // ('M') and expense accounts (class 3), by number; no placeholder rows.
    enum class TaxAccounts { Vorsteuer, Umsatzsteuer, Aufwand };
    struct AccountChoice {
        int Konto_Nr = 0;
        QString Name;
    };
    std::vector<AccountChoice> accounts(TaxAccounts kind);

private:
    platform::db::Connection& connection_;
};

}  // namespace books
