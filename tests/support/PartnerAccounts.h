#pragma once

#include <QString>
#include <QStringList>

namespace platform::db {
class Connection;
}

namespace testsupport {

// The partner invariant: each debtor and creditor has exactly one class-6 `Konto` row of its
// number, with its name and `Fremdwaehrung` "e" for the base currency or its own currency
// otherwise; and no class-6 row lacks its partner. Empty when the book holds it.
QStringList partnerAccountViolations(platform::db::Connection& connection, const QString& baseCurrency);

}  // namespace testsupport
