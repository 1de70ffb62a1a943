/*
 * Checks the debtor and creditor account invariant in SQL. For each partner table it counts the
 * matching class-6 Konto rows and compares their name and currency mark. It then lists class-6
 * rows that have no partner in either table.
 */
#include "support/PartnerAccounts.h"

#include "platform/db/Statement.h"

namespace testsupport {

QStringList partnerAccountViolations(platform::db::Connection& connection, const QString& baseCurrency)
{
    QStringList violations;
    // Table and column names are spliced in with arg because identifiers cannot be bound as
    // parameters; %1 is the number column and %2 the table.
    for (const auto& [table, column] : {std::pair{"Debitoren", "Debitor_Nr"}, std::pair{"Kreditoren", "Kreditor_Nr"}}) {
        platform::db::Statement partners(
            connection, QStringLiteral("select p.%1, p.Name, p.Waehrung, "
                                       "(select count(*) from Konto k where k.Konto_Nr = p.%1 and k.Spalten_Nr = 6), "
                                       "(select max(k.Name) from Konto k where k.Konto_Nr = p.%1 and k.Spalten_Nr = 6), "
                                       "(select max(k.Fremdwaehrung) from Konto k where k.Konto_Nr = p.%1 and k.Spalten_Nr = 6) "
                                       "from %2 p")
                            .arg(QLatin1String(column), QLatin1String(table)));
        partners.execute();
        while (partners.next()) {
            const auto nr = partners.getInt(0);
            const QString waehrung = partners.getString(2);
            // A partner in the base currency expects the mark "e". For example, with base CHF a
            // CHF partner expects "e" and a EUR partner expects "EUR".
            const QString expectedFw = waehrung == baseCurrency ? QStringLiteral("e") : waehrung;
            // Name and currency are compared only when exactly one row exists, so max over that
            // single row is that row's value.
            if (partners.getInt(3) != 1)
                violations << QStringLiteral("%1 %2: %3 class-6 accounts").arg(QLatin1String(table)).arg(nr).arg(partners.getInt(3));
            else if (partners.getString(4) != partners.getString(1) || partners.getString(5) != expectedFw)
                violations << QStringLiteral("%1 %2: account '%3'/%4, partner '%5'/%6")
                                  .arg(QLatin1String(table)).arg(nr).arg(partners.getString(4), partners.getString(5),
                                                                         partners.getString(1), expectedFw);
        }
    }
    platform::db::Statement orphans(
        connection, QStringLiteral("select k.Konto_Nr from Konto k where k.Spalten_Nr = 6 and "
                                   "not exists (select 1 from Debitoren d where d.Debitor_Nr = k.Konto_Nr) and "
                                   "not exists (select 1 from Kreditoren c where c.Kreditor_Nr = k.Konto_Nr)"));
    orphans.execute();
    while (orphans.next())
        violations << QStringLiteral("class-6 account %1 without partner").arg(orphans.getInt(0));
    return violations;
}

}  // namespace testsupport
