#pragma once

#include "posting/BookingRowWriter.h"
#include "posting/CashBasisVat.h"
#include "posting/HeldVatCodes.h"

#include "books/AccountKind.h"
#include "platform/core/Money.h"
#include "platform/db/Statement.h"

#include <QDate>
#include <QString>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace books {
class Context;
struct TKonto;
}

namespace posting {

class JournalWriter;
struct HeldShare;

// What one settlement takes of an item: `settled` of its `open` (both in the item's currency).
// `whole` takes all the item holds, as does a settlement of its whole open amount.
struct ItemShare {
    int OP_Nr = 0;
    platform::Money settled;
    platform::Money open;
    bool whole = true;
};

// What the bookings of a settlement's release carry: the voucher, dates and text of the payment,
// credit note, offset or deletion that settled.
struct SettlementVoucher {
    QString Beleg_Nr;
    QDate BelegDatum;        // the VAT falls due on it
    QDate BuchungsDatum;
    QString Text;
};

// What one settlement makes due: amounts that leave an interim account for a real one (below 0:
// come back from it), by VAT rate, within a rate the VAT before the revenue.
struct Release {
    struct Due {
        int interim = 0;
        int real = 0;
        platform::Money amount;
        platform::Money rate;
        int Rundungen = 1;   // the roundings of the held rows it comes from
    };
    std::vector<Due> due;

    bool empty() const { return due.empty(); }
    bool ofOneRate() const
    {
        return std::all_of(due.begin(), due.end(), [&](const Due& d) { return d.rate == due.front().rate; });
    }
};

// The one place that keeps what each item holds at each VAT rate (tables `DOP_IstV` of the debtor
// items and `KOP_IstV` of the creditor items: one row per item, real account and rate), under
// either basis, as the items are invoiced, credited and settled. Nothing else writes those rows,
// and every way an item is settled (payment, credit note, offset, write-off, merged payment, split
// voucher, deletion, year-end carry) passes here. A settlement takes the item's share off each
// row by what that row still holds, never by the invoice as it was, so a discount or a write-off
// after a credit at one rate falls on each rate by what is left of it.
//
// Under the cash basis a debtor's invoice parks its VAT and revenue on the interim accounts; those
// rows name the interim account (`IstVKonto_Nr`), the others hold on the real account. `settle`
//   - lets the shares taken at one VAT rate cancel each other on their interim account: an
//     invoice's revenue against a credit note's or a write-off's at that rate, whatever real
//     account each names; nothing is booked for what cancels, so money that never came in never
//     reaches the return;
//   - books what is left from the interim account to the real accounts on its side, one booking
//     per rate (VAT first) with a pair of rows without tax per real account, under the
//     settlement's voucher and date; a payment carries these rows in its own booking instead
//     where they are of one rate (`take`, then `addRows`).
// Runs in the caller's transaction and throws on a database error.
//
// Invoice 3'243.00 (3'000.00 on 3400 + 243.00 on 2200, parked on 3690/2208) and a credit item of
// 3'243.00 on 3800 (−3'000.00 / −243.00 parked) offset: both taken whole, 3690 and 2208 cancel
// to 0 and nothing is booked. Paid 1'621.50 of 3'243.00 instead: 1'500.00 (3690 → 3400) and
// 121.50 (2208 → 2200) fall due, the rest stays parked. Under the accrual basis the same payment
// leaves the item holding 1'500.00 on 3400 and 121.50 on 2200, and books nothing.
class ItemSettlements {
public:
    ItemSettlements(books::Context& context, JournalWriter& journal, BookingRowWriter& rowWriter);
    ~ItemSettlements();
    ItemSettlements(const ItemSettlements&) = delete;
    ItemSettlements& operator=(const ItemSettlements&) = delete;

    // Whether the bookkeeping keeps VAT on amounts received.
    bool cashBasis() const;

    // Adds what a booking gave the item (a credit note's share below 0); a share brought to 0 goes.
    // What the amounts stand for of the item's open amount, in the item's currency, is `stands`
    // (an invoice's foreign amount), spread over them by their base amounts; without it their base
    // amounts (an item kept in the base currency).
    void hold(books::AccountKind side, int opNr, const std::vector<HeldAmount>& amounts,
              std::optional<platform::Money> stands = std::nullopt);
    // Parks rows already in the books (a split voucher's lines, after they were merged): the rows
    // of one booking on the real VAT and revenue account that name its debtor move onto the interim
    // accounts, the balances follow by exactly what moved, and the item holds it (standing for
    // `stands`, as `hold`).
    void parkWrittenRows(const CashBasisParking& parking, std::optional<platform::Money> stands = std::nullopt);
    // Whether the debtor item holds anything parked.
    bool holdsParked(int opNr);
    // What the item holds, per real account and rate.
    std::vector<HeldAmount> heldOf(books::AccountKind side, int opNr);
    // What the item's holdings stand for of its open amount, in its currency: an invoice's or a
    // credit note's amount less what its settlements took, in the same share as of what it holds.
    // Money paid or paid back stands in an item beside them without holdings. Recorded as they are
    // held, so that no settlement estimates it from base amounts valued at other rates.
    platform::Money standsFor(books::AccountKind side, int opNr);
    // The same as a discount or a write-off spreads over it: each row with its account's name and
    // whether it is the tax of its rate (an account a VAT code books its tax on), in one read.
    std::vector<HeldShare> sharesOf(books::AccountKind side, int opNr);
    // The VAT codes it tells tax rows by, for a writer that books beside it by the same codes.
    HeldVatCodes& vatCodes() { return vatCodes_; }

    // One settlement of one or more items (see above), booked apart. Returns the number of bookings.
    int settle(books::AccountKind side, const SettlementVoucher& voucher, const std::vector<ItemShare>& shares);
    // The same in two steps, for a payment whose own booking carries what falls due: the shares
    // taken off what the items hold, and what falls due added to the payment's entry as ledger
    // rows, two per real account as its booking apart would have them (the journal row stays the
    // payment's; each account's balance moves once with the entry's other rows). A release of
    // two rates is not added (false): booked apart, each rate's reduction keeps its tax beside it.
    // Added, `release` is emptied.
    Release take(books::AccountKind side, const std::vector<ItemShare>& shares);
    // The same of one item whose holdings the caller read (`sharesOf`) in this transaction and
    // nothing changed since, so they are not read again.
    Release take(books::AccountKind side, const ItemShare& share, const std::vector<HeldShare>& held);
    bool addRows(JournalEntry& entry, const SettlementVoucher& voucher, Release& release);
    // What was taken, booked apart where no payment's booking carried it. Returns the number of bookings.
    int book(const SettlementVoucher& voucher, const Release& release);
    // Items that went into one new item (a merged payment's remainder, a split voucher's item, the
    // item an offset keeps) hand it what they held.
    void carry(books::AccountKind side, const std::vector<int>& from, int to);
    // What the item's holdings stand for beyond its open amount `open` (both in the item's
    // currency, `standsFor`) is settled: all of it where the two differ in sign or the holdings
    // stand for nothing. An offset leaves an item so when it joined money received or paid back (a
    // payment or refund booked without naming the invoice) to what it holds. Returns the number of
    // bookings.
    //
    // Credit item −540.50 (parked −500.00 / −40.50) offset with a refund of +540.50: the new open
    // amount is 0, so −500.00 / −40.50 fall due; credit −1'621.50 held whole and open: nothing.
    // An invoice's rest of EUR 1'081.00 at 8.1 % and a credit of EUR 1'081.00 at 2.6 % offset with
    // EUR 500.00 received: the holdings stand for nothing of the EUR −500.00 open, and all fall due.
    // EUR item holding CHF 160.27 for EUR 148.40, offset with EUR 137.29 paid (its open EUR
    // 11.11): 148.40 − 11.11 of 148.40 is settled, CHF 12.00 stays.
    int settleBeyondOpen(books::AccountKind side, const SettlementVoucher& voucher, int opNr, platform::Money open);
    // Deletes items of a partner and settles what they held whole, together with the shares of
    // `alongWith` (items the same settlement reduces), as one settlement.
    void removeItems(books::AccountKind side, const std::vector<int>& opNrs, const SettlementVoucher& voucher,
                     const std::vector<ItemShare>& alongWith = {});

private:
    struct Statements;
    struct HeldRow;
    struct Taken;

    Statements& statementsOf(books::AccountKind side);
    // What the item holds, row by row with what each stands for in the item's currency.
    std::vector<HeldRow> rowsOf(books::AccountKind side, int opNr);
    static std::vector<HeldRow> heldRows(platform::db::Statement& held);
    // Adds rows to what the item holds.
    void add(books::AccountKind side, int opNr, const std::vector<HeldRow>& rows);
    // Takes a share of what one item holds (`held`, as read) and writes what each row keeps.
    void takeShare(books::AccountKind side, const ItemShare& share, const std::vector<HeldRow>& held, Taken& taken);
    // What falls due of what the shares took parked.
    Release releaseOf(const Taken& taken) const;
    // An account of the chart; throws when the chart does not hold it.
    const books::TKonto* konto(int nr) const;
    // The bookings of a release: one per rate.
    std::vector<JournalEntry> entriesOf(const SettlementVoucher& voucher, const Release& release) const;

    books::Context& context_;
    JournalWriter& journal_;
    BookingRowWriter& rowWriter_;
    std::unique_ptr<Statements> debtor_;
    std::unique_ptr<Statements> creditor_;
    HeldVatCodes vatCodes_;
};

}  // namespace posting
