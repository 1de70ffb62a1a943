#pragma once

#include <QString>

#include <span>
#include <stdexcept>

namespace platform {
class Progress;
}

namespace platform::db {
class Connection;
}

namespace books {

// A column added to the template after bookkeepings were made from it, with the statement that
// adds it to an older file. The texts are fixed in the code: no name or definition comes from the
// database or the user.
struct AddedColumn {
    const char* table;       // as the catalogue holds it, in capitals
    const char* column;
    const char* definition;  // the ALTER TABLE that adds it with its template definition and default
};

// A table added to the template since, made in an older file in steps that each commit on their
// own (Firebird commits every definition by itself) and each are found done by what the file holds:
//   1. the table with its columns, made again when the engine cannot read it (see `upgradeSchema`);
//   2. its rows, from what the older file holds;
//   3. its primary key, last: a key is what marks the table complete. A key made together with the
//      table and cut off by a kill left a file in which the key could never be made again.
struct AddedTable {
    const char* table;       // as the catalogue holds it, in capitals
    const char* columns;     // every column of `create`, in capitals, as a select names them: "A, B"
    const char* create;      // CREATE TABLE with the template's columns and defaults, without the key
    const char* fill;        // its rows from what the file holds; gives none to what holds rows already
                             // (nullptr: the older file holds nothing for it)
    const char* lacksRows;   // counts above 0 when the complete table lacks what `fill` would give it
                             // (nullptr with no fill)
    const char* key;         // the primary key's name, as the catalogue holds it
    const char* addKey;      // the ALTER TABLE that adds the key
};

// A primary key widened by a column added since (`AddedColumn`), with the script that gives the
// older rows the column's values and replaces the key, in one transaction: the key is never
// missing, so the table is never taken for one half made.
struct WidenedKey {
    const char* table;       // as the catalogue holds it, in capitals
    const char* key;         // the key's name, as the catalogue holds it
    const char* column;      // the column that widens it
    const char* widen;       // the older rows' values, the key dropped and made again with the column
};

// The file needs the upgrade and the user may not make it: a rule of rights, not a fault of the
// database. `message()` says in German who may bring the file up to date.
class UpgradeNotAllowed : public std::runtime_error {
public:
    explicit UpgradeNotAllowed(QString message);
    const QString& message() const { return message_; }

private:
    QString message_;
};

// Every column, key and table added or widened since, oldest first.
std::span<const AddedColumn> addedColumns();
std::span<const WidenedKey> widenedKeys();
std::span<const AddedTable> addedTables();

// Brings a bookkeeping made from an older template up to the columns and tables the program reads,
// so an older file opens and works as a new one:
//   - each column added since is added where it is missing, with the definition and default it has
//     in the template; a column already there is left alone;
//   - each key widened since by such a column is widened where it lacks it (`WidenedKey`);
//   - each table added since is made and filled from what the older file holds, in the steps of
//     `AddedTable`; a table found complete but empty where the older file holds what fills it is
//     filled too;
//   - before it relies on a table it made and has not completed with its key, it checks that the
//     engine can read it: every column in the catalogue and a select naming them runs. One it
//     cannot read is dropped and made again; it holds nothing the fill does not give again. A kill
//     inside the commit of CREATE TABLE leaves the table's pages without the table; the table made
//     next lands on them, and the engine knows none of its columns. A table with its key is never
//     dropped;
//   - the users and roles get on each added table the rights they hold on the bookkeeping's other
//     tables (grantTheOthersRights), so that a user granted before the upgrade works on after it;
//   - what an item of several VAT codes holds parked at rate 0 (an earlier version kept it at the
//     item's own rate, which such an item has not) is split by the rates of the parked rows it
//     came from (`rateParkedRows`), in one transaction;
//   - what each row an item holds stands for in the item's currency, where the file kept none
//     (`giveHeldRowsTheirItemAmount`), in one transaction;
//   - every item that holds nothing at its rates (one kept before items held them: every item of
//     an accrual book, every creditor item, a debtor item whose parked amounts were released whole)
//     gets what each of its rates holds, from its open amount and its lines (`LineHoldings`), and
//     so does a debtor item holding only what an older version parked under the cash basis: the
//     lines of its voucher standing on their real accounts (a line without VAT beside parked
//     ones), by what it holds less than it has open; in one transaction.
// Every step is decided by what the file holds, not by whether an earlier step ran: the upgrade
// killed at any moment is finished by the next opening. `progress` hears of each step done (and of
// the rows of a table written but not yet committed), so that a test can stop the upgrade there.
//
// Example: a bookkeeping of last year without `CBuchung.Benutzer` gets
//     ALTER TABLE CBuchung ADD Benutzer VARCHAR(63) DEFAULT CURRENT_USER NOT NULL
// and its pending rows then show as the current user's.
//
// Two users opening the same older file on the server at once both find the column missing; the
// one whose addition fails because the other's came first (a duplicate in the catalogue, or a
// lock the other still holds) looks again and goes on once the column is there. One fills a table
// at a time: the other, waiting for it, then finds the rows there.
//
// Throws `platform::db::DbError` when a step fails, `UpgradeNotAllowed` when the user lacks the right
// to alter the tables or to grant.
void upgradeSchema(platform::db::Connection& connection);
void upgradeSchema(platform::db::Connection& connection, platform::Progress& progress);

}  // namespace books
