#include "support/BookInvariants.h"

#include "books/integrity/BooksCheck.h"
#include "platform/db/Statement.h"

namespace testsupport {

using platform::Money;
using platform::db::Statement;

namespace {

// Per account: balance, foreign balance and the sums of its ledger rows.
// The rows of the rounding compensation change no balance and belong to no booking.
#define NOT_ROUNDING_ROW(p) "not (" p ".Buchung_Nr = 0 and " p ".Text1 = 'Rundungsausgleich')"

const char* const kAccountsSql =
    "select k.Konto_Nr, k.Saldo, k.FW_Saldo, "
    "  (select coalesce(sum(p.SHBasis), 0) from KontoPosition p where p.Konto_Nr = k.Konto_Nr "
    "   and " NOT_ROUNDING_ROW("p") "), "
    "  (select coalesce(sum(p.SH), 0) from KontoPosition p where p.Konto_Nr = k.Konto_Nr) "
    "from Konto k where k.Konto_Nr <> 0";

// Per partner account: its balance and its share of the collective account named in the settings row.
const char* const kPartnersSql =
    "select k.Konto_Nr, k.Saldo, "
    "  (select coalesce(sum(p.SHBasis), 0) from KontoPosition p join Buchung b on b.Buchung_Nr = p.Buchung_Nr "
    "   where p.Konto_Nr = iif(exists(select 1 from Debitoren d where d.Debitor_Nr = k.Konto_Nr), "
    "                          (select first 1 DebitorKonto_Nr from Buchhaltung), "
    "                          (select first 1 KreditorKonto_Nr from Buchhaltung)) "
    "   and (b.SollKonto_Nr = k.Konto_Nr or b.HabenKonto_Nr = k.Konto_Nr)) "
    "from Konto k where k.Spalten_Nr = 6";

// Per item: its open base amount and what the bookings naming it moved on the partner's own account.
// Merged payments (B), items reduced by offsetting (`Verrechnen` 5) and the U items offsetting
// leaves (voucher "e") hold amounts that no booking moved: they are settled without one. So does
// the remainder a merged payment leaves under a new number, whatever becomes of it later (paid on,
// overpaid, dunned): its voucher was booked for its partner, but under the item's old number.
// Debtor and creditor items are numbered apart, so a number names an item only with its partner.
#define ITEMS_OF_THEIR_BOOKINGS(partner) \
    "where coalesce(o.Status_Sign, '') <> 'B' and o.Verrechnen <> 5 " \
    "and not (coalesce(o.Status_Sign, '') = 'U' and o.Beleg = 'e') " \
    "and not (exists (select 1 from Buchung n where n.Beleg_Nr = o.Beleg " \
    "                 and (n.SollKonto_Nr = o." partner " or n.HabenKonto_Nr = o." partner ")) " \
    "         and not exists (select 1 from Buchung n where n.Beleg_Nr = o.Beleg and n.OP_Nr = o.OP_Nr " \
    "                 and (n.SollKonto_Nr = o." partner " or n.HabenKonto_Nr = o." partner "))) "

// The item a split voucher merged (its "Split-Buchung" names it) holds what the items it took in
// held: those typed under its voucher before were booked under their own numbers, now gone.
#define TAKEN_IN_BY_SPLIT(items) \
    "(b.Beleg_Nr = o.Beleg and b.OP_Nr <> 0 " \
    " and not exists (select 1 from " items " x where x.OP_Nr = b.OP_Nr) " \
    " and exists (select 1 from Buchung s where s.Beleg_Nr = o.Beleg and s.Split = 1 and s.OP_Nr = o.OP_Nr))"

// Whether this file's journal books the item's voucher for its partner (1) or not (0).
#define VOUCHER_BOOKED(partner) \
    "iif(exists (select 1 from Buchung n where n.Beleg_Nr = o.Beleg " \
    "            and (n.SollKonto_Nr = o." partner " or n.HabenKonto_Nr = o." partner ")), 1, 0) "

const char* const kItemsSql =
    "select 'D', o.OP_Nr, o.Debitor_Nr, o.OffenerBasisBetrag, "
    "  (select coalesce(sum(p.SHBasis), 0) from KontoPosition p join Buchung b on b.Buchung_Nr = p.Buchung_Nr "
    "   where p.Konto_Nr = o.Debitor_Nr and (b.OP_Nr = o.OP_Nr or " TAKEN_IN_BY_SPLIT("Debitoren_OP") ")), "
    VOUCHER_BOOKED("Debitor_Nr") ", o.Beleg "
    "from Debitoren_OP o " ITEMS_OF_THEIR_BOOKINGS("Debitor_Nr")
    "union all "
    "select 'K', o.OP_Nr, o.Kreditor_Nr, o.OffenerBasisBetrag, "
    "  (select coalesce(sum(p.SHBasis), 0) from KontoPosition p join Buchung b on b.Buchung_Nr = p.Buchung_Nr "
    "   where p.Konto_Nr = o.Kreditor_Nr and (b.OP_Nr = o.OP_Nr or " TAKEN_IN_BY_SPLIT("Kreditoren_OP") ")), "
    VOUCHER_BOOKED("Kreditor_Nr") ", o.Beleg "
    "from Kreditoren_OP o " ITEMS_OF_THEIR_BOOKINGS("Kreditor_Nr");

// Per item of a partner kept in the base currency: its open base amount, what it holds at its
// rates and how many rows that is; a merged payment's lead counts what its members hold.
#define MEMBERS_HELD(snapshots, held)                                                                             \
    "from " snapshots " s join " held " p on p.OP_Nr = s.OP_Nr where s.SelectedPoint_Nr = o.OP_Nr and s.OP_Nr <> o.OP_Nr"
#define HOLDINGS_OF(side, items, snapshots, held, partner)                                                          \
    "select '" side "', o.OP_Nr, o.OffenerBasisBetrag, "                                                            \
    "  coalesce((select sum(p.BasisBetrag) from " held " p where p.OP_Nr = o.OP_Nr), 0) "                          \
    "  + coalesce((select sum(p.BasisBetrag) " MEMBERS_HELD(snapshots, held) "), 0), "                             \
    "  (select count(*) from " held " p where p.OP_Nr = o.OP_Nr) "                                                 \
    "  + (select count(*) " MEMBERS_HELD(snapshots, held) ") "                                                     \
    "from " items " o join Konto k on k.Konto_Nr = o." partner " "                                                  \
    "where k.Fremdwaehrung in ('', 'e') or k.Fremdwaehrung = (select first 1 BasisWaehrung from Buchhaltung) "
const char* const kHoldingsSql =
    HOLDINGS_OF("D", "Debitoren_OP", "DOP_Positionen", "DOP_IstV", "Debitor_Nr") "union all "
    HOLDINGS_OF("K", "Kreditoren_OP", "KOP_Positionen", "KOP_IstV", "Kreditor_Nr");

QString text(Money amount)
{
    return amount.toExactString();
}

}  // namespace

BookInvariants::BookInvariants(platform::db::Connection& connection, Openings openings)
    : connection_(connection)
{
    if (openings == Openings::None)
        return;
    Statement accounts(connection_, QString::fromLatin1(kAccountsSql));
    accounts.execute();
    while (accounts.next()) {
        Opening& opening = openings_[accounts.getInt(0)];
        opening.saldo = accounts.getMoney(1) - accounts.getMoney(3);
        opening.fwSaldo = accounts.getMoney(2) - accounts.getMoney(4);
    }
    Statement partners(connection_, QString::fromLatin1(kPartnersSql));
    partners.execute();
    while (partners.next())
        openings_[partners.getInt(0)].partnerSaldo = partners.getMoney(1) - partners.getMoney(2);
    for (const books::integrity::PartnerItems& partner : books::integrity::partnerItems(connection_)) {
        Opening& opening = openings_[partner.partnerNr];
        opening.itemsSaldo = partner.saldo - partner.items;
        opening.fwItemsSaldo = partner.fwSaldo - partner.fwItems;
    }
    Statement items(connection_, QString::fromLatin1(kItemsSql));
    items.execute();
    while (items.next())
        itemOpenings_[{items.getString(0), items.getInt(1)}] = items.getMoney(3) - items.getMoney(4);
    Statement vouchers(connection_, QStringLiteral("select 'D', Debitor_Nr, Beleg from Debitoren_OP "
                                                   "union select 'K', Kreditor_Nr, Beleg from Kreditoren_OP"));
    vouchers.execute();
    while (vouchers.next())
        openingVouchers_.insert({vouchers.getString(0), vouchers.getInt(1), vouchers.getString(2)});
    for (const books::integrity::InterimAccount& account : books::integrity::interimAccounts(connection_))
        openings_[account.kontoNr].parkedSaldo = account.saldo - account.parked;
    Statement holdings(connection_, QString::fromLatin1(kHoldingsSql));
    holdings.execute();
    while (holdings.next())
        holdingOpenings_[{holdings.getString(0), holdings.getInt(1)}] = holdings.getMoney(3) - holdings.getMoney(2);
}

QStringList BookInvariants::violations() const
{
    QStringList found;
    checkAccounts(found);
    checkBookings(found);
    checkPartners(found);
    checkPartnerItems(found);
    checkItems(found);
    checkCashBasis(found);
    checkHoldings(found);
    checkCosts(found);
    return found;
}

void BookInvariants::checkHoldings(QStringList& found) const
{
    Statement holdings(connection_, QString::fromLatin1(kHoldingsSql));
    holdings.execute();
    while (holdings.next()) {
        const ItemKey key{holdings.getString(0), holdings.getInt(1)};
        const auto start = holdingOpenings_.find(key);
        // An item that holds nothing is money paid or paid back without naming an invoice.
        if (holdings.getInt(4) == 0 && start == holdingOpenings_.end())
            continue;
        const Money open = holdings.getMoney(2);
        const Money held = holdings.getMoney(3);
        // A credit may hold less than it has open: what money paid beyond an item, or paid without
        // naming it and offset, stands in it without a rate.
        const bool sound = open < Money() ? held <= Money() && held >= open
                                          : held - open == (start == holdingOpenings_.end() ? Money() : start->second);
        if (!sound)
            found << QStringLiteral("item %1 %2: open %3, holds %4 at its rates")
                         .arg(key.first).arg(key.second).arg(text(holdings.getMoney(2)), text(holdings.getMoney(3)));
    }
    Statement gone(connection_, QStringLiteral(
        "select 'K', p.OP_Nr, sum(p.BasisBetrag) from KOP_IstV p "
        "where not exists (select 1 from Kreditoren_OP o where o.OP_Nr = p.OP_Nr) "
        "and not exists (select 1 from KOP_Positionen s where s.OP_Nr = p.OP_Nr) group by p.OP_Nr"));
    gone.execute();
    while (gone.next())
        found << QStringLiteral("item K %1 is gone and still holds %2").arg(gone.getInt(1)).arg(text(gone.getMoney(2)));
}

void BookInvariants::checkAccounts(QStringList& found) const
{
    Statement accounts(connection_, QString::fromLatin1(kAccountsSql));
    accounts.execute();
    while (accounts.next()) {
        const std::int64_t nr = accounts.getInt(0);
        const Opening start = opening(nr);
        const Money change = accounts.getMoney(1) - start.saldo;
        const Money rows = accounts.getMoney(3);
        if (change != rows)
            found << QStringLiteral("account %1: ledger rows %2, balance change %3").arg(nr).arg(text(rows), text(change));
        const Money fwChange = accounts.getMoney(2) - start.fwSaldo;
        const Money fwRows = accounts.getMoney(4);
        if (fwChange != fwRows)
            found << QStringLiteral("account %1: foreign ledger rows %2, foreign balance change %3")
                         .arg(nr).arg(text(fwRows), text(fwChange));
    }

    for (const std::int64_t kontoNr : books::integrity::accountsMissingFromChart(connection_))
        found << QStringLiteral("account %1: ledger rows without an account in the chart").arg(kontoNr);
}

void BookInvariants::checkBookings(QStringList& found) const
{
    for (const books::integrity::UnbalancedBooking& booking : books::integrity::unbalancedBookings(connection_))
        found << QStringLiteral("booking %1: debits %2, credits %3")
                     .arg(booking.buchungNr).arg(text(booking.soll), text(booking.haben));
}

void BookInvariants::checkPartners(QStringList& found) const
{
    Statement partners(connection_, QString::fromLatin1(kPartnersSql));
    partners.execute();
    while (partners.next()) {
        const std::int64_t nr = partners.getInt(0);
        const Money change = partners.getMoney(1) - opening(nr).partnerSaldo;
        const Money share = partners.getMoney(2);
        if (change != share)
            found << QStringLiteral("partner %1: own account %2, share of the collective account %3")
                         .arg(nr).arg(text(change), text(share));
    }
}

void BookInvariants::checkPartnerItems(QStringList& found) const
{
    for (const books::integrity::PartnerItems& partner : books::integrity::partnerItems(connection_)) {
        const std::int64_t nr = partner.partnerNr;
        const Money own = partner.saldo - opening(nr).itemsSaldo;
        if (own != partner.items)
            found << QStringLiteral("partner %1: own account %2, open items %3").arg(nr).arg(text(own), text(partner.items));
        if (!partner.foreign)
            continue;
        const Money ownForeign = partner.fwSaldo - opening(nr).fwItemsSaldo;
        const Money itemsForeign = partner.fwItems;
        if (ownForeign != itemsForeign)
            found << QStringLiteral("partner %1: own foreign balance %2, open items in foreign currency %3")
                         .arg(nr).arg(text(ownForeign), text(itemsForeign));
    }
}

void BookInvariants::checkItems(QStringList& found) const
{
    Statement items(connection_, QString::fromLatin1(kItemsSql));
    items.execute();
    while (items.next()) {
        const ItemKey key{items.getString(0), items.getInt(1)};
        const auto start = itemOpenings_.find(key);
        // The remainder a merged payment leaves under a new number of an item carried in from the
        // year before, whose voucher was booked there.
        if (start == itemOpenings_.end() && items.getInt(5) == 0
            && openingVouchers_.contains({key.first, items.getInt(2), items.getString(6)}))
            continue;
        const Money open = items.getMoney(3) - (start == itemOpenings_.end() ? Money() : start->second);
        const Money booked = items.getMoney(4);
        if (open != booked)
            found << QStringLiteral("item %1 %2 of partner %3: open %4, booked %5")
                         .arg(key.first).arg(key.second).arg(items.getInt(2)).arg(text(open), text(booked));
    }
}

BookInvariants::Opening BookInvariants::opening(std::int64_t kontoNr) const
{
    const auto found = openings_.find(kontoNr);
    return found == openings_.end() ? Opening{} : found->second;
}

void BookInvariants::checkCashBasis(QStringList& found) const
{
    found << cashBasisViolations();
}

QStringList BookInvariants::cashBasisViolations() const
{
    QStringList found;
    for (const books::integrity::InterimAccount& account : books::integrity::interimAccounts(connection_)) {
        const Money held = account.saldo - opening(account.kontoNr).parkedSaldo;
        if (held != account.parked)
            found << QStringLiteral("interim account %1: holds %2, the open items have parked %3")
                         .arg(account.kontoNr).arg(text(held), text(account.parked));
    }
    Statement gone(connection_, QStringLiteral(
        "select p.OP_Nr, sum(p.BasisBetrag) from DOP_IstV p "
        "where not exists (select 1 from Debitoren_OP o where o.OP_Nr = p.OP_Nr) "
        "and not exists (select 1 from DOP_Positionen s where s.OP_Nr = p.OP_Nr) group by p.OP_Nr"));
    gone.execute();
    while (gone.next())
        found << QStringLiteral("item %1 is gone and still has %2 parked").arg(gone.getInt(0)).arg(text(gone.getMoney(1)));
    // What a payment leaves of an item that has something parked is the item's share: never more
    // than it has open. Parked rows alone may go beyond it where a row standing on its real
    // account (a line without VAT) holds at a rate of the other sign.
    Statement items(connection_, QStringLiteral(
        "select o.OP_Nr, o.OffenerBasisBetrag, "
        "  (select sum(p.BasisBetrag) from DOP_IstV p where p.OP_Nr = o.OP_Nr) "
        "from Debitoren_OP o join Konto k on k.Konto_Nr = o.Debitor_Nr "
        "where (k.Fremdwaehrung in ('', 'e') or k.Fremdwaehrung = (select first 1 BasisWaehrung from Buchhaltung)) "
        "and exists (select 1 from DOP_IstV p where p.OP_Nr = o.OP_Nr and p.IstVKonto_Nr <> 0)"));
    items.execute();
    while (items.next()) {
        if (items.getMoney(2).abs() > items.getMoney(1).abs())
            found << QStringLiteral("item %1: holds %2 with what it parked, only %3 open")
                         .arg(items.getInt(0)).arg(text(items.getMoney(2)), text(items.getMoney(1)));
    }
    return found;
}

}  // namespace testsupport

namespace testsupport {

void BookInvariants::checkCosts(QStringList& found) const
{
    Statement keys(connection_, QStringLiteral(
        "select k.KostenVerteilungs_Nr, k.GesamtMenge, coalesce(sum(l.Menge), 0), coalesce(min(l.Menge), 0)"
        " from KostenVerteilung k left join KostenVerteilung_Lists l on l.KostenVerteilungs_Nr = k.KostenVerteilungs_Nr"
        " group by k.KostenVerteilungs_Nr, k.GesamtMenge"
        " having k.GesamtMenge <> coalesce(sum(l.Menge), 0) or coalesce(min(l.Menge), 0) <= 0"));
    keys.execute();
    while (keys.next())
        found << QStringLiteral("distribution key %1: total %2, lines %3, smallest line %4")
                     .arg(keys.getInt(0)).arg(text(keys.getMoney(1)), text(keys.getMoney(2)), text(keys.getMoney(3)));

    const char* const references[][3] = {
        {"key line", "KostenVerteilung_Lists", "KostenStelle_Nr"},
        {"key line", "KostenVerteilung_Lists", "KostenTraeger_Nr"},
        {"cost-booking line", "KostenBuchung_Positionen", "KostenStelle_Nr"},
        {"cost-booking line", "KostenBuchung_Positionen", "KostenTraeger_Nr"},
        {"cost posting", "Kosten_ST_Positionen", "Kosten_ST_Nr"},
    };
    for (const auto& [what, table, column] : references) {
        // Table and column come from the fixed list above.
        Statement missing(connection_, QStringLiteral(
            "select r.ID, r.%2 from %1 r where r.%2 <> 0 and not exists (select 1 from Kosten_ST c where c.KS_Nr = r.%2)")
                                           .arg(QString::fromLatin1(table), QString::fromLatin1(column)));
        missing.execute();
        while (missing.next())
            found << QStringLiteral("%1 %2: names the missing cost instance %3")
                         .arg(QString::fromLatin1(what)).arg(missing.getInt(0)).arg(missing.getInt(1));
    }
}

}  // namespace testsupport
