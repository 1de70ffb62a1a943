/*
 * Runs the five checks of the books' figures as SQL queries on one connection, each gathering its
 * rows into plain structs, and `BooksCheck::faults` calls them in a fixed order and turns each
 * disagreement into one German line. Every query opens its own statement and keeps no state
 * between calls. The rounding-compensation rows are left out wherever a balance or a booking is
 * checked. Only the partner check adds its items up here rather than in the database.
 */
#include "books/integrity/BooksCheck.h"

#include "platform/db/Statement.h"

#include <map>

namespace books {

using platform::Money;
using platform::db::Statement;

namespace integrity {

namespace {

// The rows of the rounding compensation change no balance and belong to no booking.
#define NOT_ROUNDING_ROW(p) "not (" p ".Buchung_Nr = 0 and " p ".Text1 = 'Rundungsausgleich')"

}  // namespace

std::vector<RowsWithoutBooking> ledgerRowsWithoutBooking(platform::db::Connection& connection)
{
    // `distinct` gives one result per pair of booking number and account, however many rows of
    // that pair lack their journal row.
    Statement rows(connection, QStringLiteral(
        "select distinct p.Buchung_Nr, p.Konto_Nr from KontoPosition p where " NOT_ROUNDING_ROW("p") " "
        "and not exists (select 1 from Buchung b where b.Buchung_Nr = p.Buchung_Nr)"));
    rows.execute();
    std::vector<RowsWithoutBooking> found;
    while (rows.next())
        found.push_back({rows.getInt(0), rows.getInt(1)});
    return found;
}

std::vector<std::int64_t> accountsMissingFromChart(platform::db::Connection& connection)
{
    // Because of `k.Konto_Nr <> 0`, ledger rows on account 0 are always reported, even if the
    // chart holds a row numbered 0.
    Statement rows(connection, QStringLiteral(
        "select distinct p.Konto_Nr from KontoPosition p "
        "where not exists (select 1 from Konto k where k.Konto_Nr = p.Konto_Nr and k.Konto_Nr <> 0)"));
    rows.execute();
    std::vector<std::int64_t> found;
    while (rows.next())
        found.push_back(rows.getInt(0));
    return found;
}

std::vector<UnbalancedBooking> unbalancedBookings(platform::db::Connection& connection)
{
    // Rows on accounts of `Spalten_Nr` 6 are left out of both sums, and `having` keeps only the
    // bookings whose two sums differ: booking 17 with debits 100.00 and credits 90.00 is returned
    // with both sums.
    Statement bookings(connection, QStringLiteral(
        "select p.Buchung_Nr, sum(p.SollBasis), sum(p.HabenBasis) from KontoPosition p "
        "where not exists (select 1 from Konto k where k.Konto_Nr = p.Konto_Nr and k.Spalten_Nr = 6) "
        "and " NOT_ROUNDING_ROW("p") " "
        "group by p.Buchung_Nr having sum(p.SollBasis) <> sum(p.HabenBasis)"));
    bookings.execute();
    std::vector<UnbalancedBooking> found;
    while (bookings.next())
        found.push_back({bookings.getInt(0), bookings.getMoney(1), bookings.getMoney(2)});
    return found;
}

std::vector<PartnerItems> partnerItems(platform::db::Connection& connection)
{
    std::vector<PartnerItems> found;
    // Maps each partner number to its entry's index in `found`, so that item rows can be added to
    // the right entry; with a number listed twice, the later entry gets the items.
    std::map<std::int64_t, std::size_t> byNumber;
    Statement partners(connection, QStringLiteral(
        "select Konto_Nr, Saldo, iif(Fremdwaehrung in ('', 'e'), 0, 1), FW_Saldo from Konto where Spalten_Nr = 6"));
    partners.execute();
    while (partners.next()) {
        byNumber[partners.getInt(0)] = found.size();
        // The two item sums start at zero, so a partner without items is compared against 0.
        found.push_back({partners.getInt(0), partners.getMoney(1), Money(), partners.getInt(2) != 0, partners.getMoney(3), Money()});
    }
    // Item by item rather than summed by the engine: a row a torn page left unreadable (a key that
    // is no number) then says so instead of dropping out of a sum.
    for (const char* items : {"select OP_Nr, Debitor_Nr, OffenerBasisBetrag, OffenerBetrag from Debitoren_OP",
                              "select OP_Nr, Kreditor_Nr, OffenerBasisBetrag, OffenerBetrag from Kreditoren_OP"}) {
        Statement item(connection, QString::fromLatin1(items));
        item.execute();
        while (item.next()) {
            // The item number is read and thrown away; it is read at all so that an unreadable key
            // comes to light.
            item.getInt(0);
            const auto partner = byNumber.find(item.getInt(1));
            // Items whose partner has no account of column 6 are skipped, not reported.
            if (partner == byNumber.end())
                continue;
            found[partner->second].items += item.getMoney(2);
            found[partner->second].fwItems += item.getMoney(3);
        }
    }
    return found;
}

std::vector<InterimAccount> interimAccounts(platform::db::Connection& connection)
{
    // The interim accounts are those any `Buchhaltung` row names as VAT or revenue interim
    // account; the union drops duplicates, and `coalesce` makes an account with no parked items
    // compare against 0.
    Statement interim(connection, QStringLiteral(
        "select k.Konto_Nr, k.Saldo, "
        "  (select coalesce(sum(p.BasisBetrag), 0) from DOP_IstV p where p.IstVKonto_Nr = k.Konto_Nr) "
        "  + (select coalesce(sum(p.BasisBetrag), 0) from KOP_IstV p where p.IstVKonto_Nr = k.Konto_Nr) "
        "from Konto k where k.Konto_Nr <> 0 and k.Konto_Nr in "
        "  (select UStIstVKonto_Nr from Buchhaltung union select ErtragIstVKonto_Nr from Buchhaltung)"));
    interim.execute();
    std::vector<InterimAccount> found;
    while (interim.next())
        found.push_back({interim.getInt(0), interim.getMoney(1), interim.getMoney(2)});
    return found;
}

}  // namespace integrity

QStringList BooksCheck::faults() const
{
    // One formatting for every amount in the lines, e.g. "Buchung 17: Soll 100.00, Haben 90.00".
    const auto text = [](Money amount) { return amount.toDisplayString(); };
    QStringList found;
    for (const integrity::RowsWithoutBooking& rows : integrity::ledgerRowsWithoutBooking(connection_))
        found << QStringLiteral("Buchung %1: Kontopositionen auf Konto %2 ohne Buchung im Journal")
                     .arg(rows.buchungNr).arg(rows.kontoNr);
    for (const std::int64_t kontoNr : integrity::accountsMissingFromChart(connection_))
        found << QStringLiteral("Konto %1: Kontopositionen eines Kontos, das im Kontenplan fehlt").arg(kontoNr);
    for (const integrity::UnbalancedBooking& booking : integrity::unbalancedBookings(connection_))
        found << QStringLiteral("Buchung %1: Soll %2, Haben %3").arg(booking.buchungNr).arg(text(booking.soll), text(booking.haben));
    for (const integrity::PartnerItems& partner : integrity::partnerItems(connection_)) {
        if (partner.saldo != partner.items)
            found << QStringLiteral("Personenkonto %1: Saldo %2, offene Posten %3")
                         .arg(partner.partnerNr).arg(text(partner.saldo), text(partner.items));
        // The foreign figures are compared only for partners flagged foreign: partner 2001 with a
        // foreign balance of 300.00 and open foreign items of 250.00 gives one line, and a
        // base-currency partner gives none.
        if (partner.foreign && partner.fwSaldo != partner.fwItems)
            found << QStringLiteral("Personenkonto %1: Saldo in Fremdwährung %2, offene Posten %3")
                         .arg(partner.partnerNr).arg(text(partner.fwSaldo), text(partner.fwItems));
    }
    for (const integrity::InterimAccount& account : integrity::interimAccounts(connection_)) {
        if (account.saldo != account.parked)
            found << QStringLiteral("Zwischenkonto %1: Saldo %2, in den offenen Posten zurückgestellt %3")
                         .arg(account.kontoNr).arg(text(account.saldo), text(account.parked));
    }
    return found;
}

}  // namespace books
