#pragma once

#include "books/datamodule/BuchhaltungRow.h"

#include <QString>
#include <QStringList>

namespace platform::db {
class Connection;
}

namespace testsupport {

// A bookkeeping file at `path` as the program opens it: the built template with this settings row.
void writeBookkeepingFile(const QString& path, const books::BuchhaltungRow& settings);

// Makes the attached bookkeeping look as one made from an older template: every column and table
// added to the template since is dropped again.
void dropAddedSchema(platform::db::Connection& connection);

// A cash-basis bookkeeping at `path` as an older program version left it: made from a template
// without the columns and tables added since, its debtor invoices' VAT (8.1 %, the items' rate) and revenue parked
// on the interim accounts 2201 and 3290 by their ledger rows, released at the first payment by
// marking the rows (`IstVBuchung_Nr`):
//   R-1  100001 Keller AG     3,243.00 = 3,000.00 on 3200 + 243.00, unpaid
//   R-2  100002 Brunner GmbH  4,324.00 = 4,000.00 on 3400 + 324.00, merged into payment item 12
//   R-3  100001 Keller AG     1,081.00 = 1,000.00 on 3200 + 81.00, 540.50 paid: all released then
//   S-4  100001 Keller AG     1,594.00, a split voucher of 1,081.00 (1,000.00 on 3400 + 81.00 with
//        U81) and 513.00 (500.00 on 3400 + 13.00 on 2202 with U26), merged into one item of no
//        rate of its own (item 10), unpaid
// The interim accounts hold 661.00 and 8,500.00. Accounts: 1020 Bank, 1100 Debitoren, 2200
// Geschuldete MWST, 2201 MWST nicht fällig, 2202 Geschuldete MWST reduziert, 3200 Warenertrag,
// 3290 Ertrag nicht fällig, 3400 Dienstleistungsertrag.
void writeOlderCashBasisBookkeeping(const QString& path);
// What its items hold once it is upgraded, in the form of `parkedRows`: what they left parked, and
// what R-3 holds of its lines since its first payment released them whole.
QStringList olderCashBasisHeldRows();
// Each row of `DOP_IstV` as "OP_Nr Konto_Nr IstVKonto_Nr BasisBetrag MwSt_Prozent", by item,
// account and rate: "7 2200 2201 243.00 8.1".
QStringList parkedRows(platform::db::Connection& connection);

// Grants `rights` ("all", "select") on each table of the attached bookkeeping to `grantee` ("ANNA",
// "role PRUEFUNG"), and with `generators` the use of each generator: scripts/grant-user.sh grants
// "all" and the generators.
void grantOnEveryTable(platform::db::Connection& connection, const QString& rights, const QString& grantee,
                       bool generators);
// What a user or role holds on a table or generator, as the catalogue's letters in order ("DIRSU").
QString rightsOn(platform::db::Connection& connection, const QString& object, const QString& grantee);

}  // namespace testsupport
