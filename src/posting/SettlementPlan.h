#pragma once

#include "posting/CashBasisVat.h"
#include "posting/HeldShares.h"
#include "posting/PartnerEntries.h"

#include "books/datamodule/OpenItemRow.h"
#include "platform/core/Money.h"

#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace books {
struct BookkeepingState;
}

namespace posting {

inline const QString kBereitsBezahltText =
    QStringLiteral("Dieser OP wurde bereits bezahlt, muss im OP-Dialog ausgebucht werden!");

// A discount or a write-off of `base` (and `foreign`) of an item spread over what it holds at each
// rate (`held`): a write-off takes the settlement's share of what each rate holds (`amount` of the
// item's open amount, in its currency) at the values the rates were declared at, what the base
// amount goes beyond that being the item's revaluation; a discount falls on each row by what it
// holds. nullopt where the item holds nothing (an item kept before the holdings were) or its code
// books its tax apart (both tax accounts, unless it holds the tax of another code an offset carried
// in; a creditor's non-deductible share).
//
//     item 1'594.00 holding 1'000.00 + 81.00 at 8.1 % and 500.00 + 13.00 at 2.6 %, discount
//     31.88: 21.62 at 8.1 % (20.00 + 1.62) and 10.26 at 2.6 % (10.00 + 0.26)
std::optional<PartsByRate> SpreadOverHeld(books::AccountKind side, const books::OpenItemRow& item,
                                          const std::vector<HeldShare>& held, platform::Money amount,
                                          platform::Money base, platform::Money foreign, bool writtenOff);

// An account as the settlement books it: number, name and the class its side is booked under.
struct SettlementAccount {
    int Nr = 0;
    QString Name;
    int Spalte = 0;
};

// The accounts of the bookkeeping that a settlement books to.
struct SettlementAccounts {
    SettlementAccount collective;        // DebitorKonto (1) or KreditorKonto (2)
    SettlementAccount discount;          // GewaehrteSkonti (4) or ErhalteneSkonti (3)
    SettlementAccount gain;              // KursgewinnKonto (4)
    SettlementAccount loss;              // KursverlustKonto (3)

    // The accounts of the bookkeeping's state for one side.
    static SettlementAccounts of(const books::BookkeepingState& state, books::AccountKind side);
};

// The writers' arguments for `base` (and `foreign`) from `debit` to `credit`; text, currency and
// rate are the caller's.
PartnerBookingArgs SettlementArgs(const SettlementAccount& debit, const SettlementAccount& credit,
                                  platform::Money base, platform::Money foreign, bool fwBanc = false);

// The booking of an exchange difference of a partner's items (what they are worth now less their
// base amount): a debtor's items worth more are a gain (the collective account to the gain
// account), a creditor's a loss (the loss account to the collective account), and the other way
// round; in base currency alone, with the text "Kursgewinn" or "Kursverlust".
//
//     debtor, +12.40: collective account / Kursgewinne 12.40 "Kursgewinn"
PartnerBookingArgs ExchangeDifferenceArgs(books::AccountKind side, const SettlementAccounts& accounts,
                                          platform::Money difference);

// Everything a settlement is worked out from: the item as looked up, the partner's terms, the
// exchange difference at today's rate and the booking's amounts (rounded to cents).
struct SettlementInput {
    books::AccountKind side = books::AccountKind::Debtor;
    books::OpenItemRow item;
    QString partnerText;                 // "100001 Muster AG"
    double SkontoProzent = 0.0;          // the partner's discount rate
    double AusbuchenProzent = 0.0;       // a debtor's write-off tolerance in percent
    bool foreignPartner = false;         // the partner is kept in a foreign currency
    platform::Money Kursdifferenz;       // 0 without a difference worth booking
    double KursDiff_Prozent = 0.0;
    double ActKurs = 0.0;                // units of foreign currency per unit of base; 0 without a rate
    SettlementAccount counter;           // the money or offset account
    SettlementAccounts accounts;
    bool BankZahlung = false;            // the counter-account is money (else the booking reduces the item)
    platform::Money BasisBetrag;         // the booking's amount in base currency
    platform::Money FWBetrag;            // ... in foreign currency
    // What the booking moves on the partner's own account, in base and foreign currency: a
    // reduction takes exactly this off the item (the net alone where the VAT goes between the tax
    // accounts).
    platform::Money PartnerBasisBetrag;
    platform::Money PartnerFWBetrag;
    bool exchangeBooking = false;        // a foreign-currency account takes part
    QString Waehrung;                    // the booking's foreign currency
    bool PersonKontoKursBuchung = false;
    bool bookDebtorNetDiscount = true;   // the chart type books a debtor's net discount part
    QDate BelegDatum;                    // the payment's voucher date
    QDate today;
    bool writeOffRest = false;           // nothing paid: the whole open amount is written off
    // The booking settles by its amount alone: no discount in time, no shortfall within the
    // write-off tolerance (a journal read back holds those as bookings of their own).
    bool asBooked = false;
    // The booking is the item's discount itself: the side's discount account without a VAT code,
    // typed against the item (a discount line of the batch window). It falls on what the item
    // holds at each rate, as every discount does, and pays nothing.
    bool discountLine = false;
    // A discount line at one rate read back from a journal (the discount account with a VAT code,
    // settling as booked: the booking of net and tax a discount of an item of several rates writes
    // at each rate): it falls on what the item holds at that rate alone, and takes exactly that.
    std::optional<platform::Money> reducedRate;
    // Such a discount beside the payment it belongs to (not parked where it was written): under the
    // cash basis it stands declared, and the payment releases what the item holds whole.
    bool reducedBesidePayment = false;
    // A part of a reduction read back that stood parked under the cash basis (its line names the
    // interim account it stood on: a write-off or a discount line of an item of one rate, its net
    // and its tax each a line): booked on this real account (the discount account for the net, the
    // item's tax account for its tax) against the collective account, and parked again for the
    // item, so that it cancels the item's share at its rate.
    std::optional<SettlementAccount> parkedPart;
    std::vector<HeldShare> held;         // what the item holds at each rate
};

// Whether the bookkeeping's chart type books a debtor's net discount part.
bool BooksDebtorNetDiscount(const books::BookkeepingState& state);

// Whether a booking that reduces an item without paying it is a credit note: a debtor's against
// revenue or a reduction of it (class 4), a creditor's against an expense (class 3). A credit note
// gives the item a share of its own at its rate; any other reduction takes one, as money does.
bool IsCreditNote(books::AccountKind side, int counterSpalte);

// What is left of an item written off when it is deleted (the rest lost): nothing paid, the open
// amount booked off the partner's account as discount with its VAT share, at what each rate of the
// item holds (`held`), on `belegDatum`; the item is deleted. A partner kept in `partnerCurrency`
// (not the base currency) has the foreign amount written off beside the base amount.
//
// Debtor item 540.50 at 8.1 %: discount 500.00 (GewaehrteSkonti / Debitoren) and VAT 40.50
// (2200 / Debitoren), the item deleted.
SettlementInput WriteOffInput(const books::BookkeepingState& state, books::AccountKind side, const books::OpenItemRow& item,
                              const QString& partnerText, const QString& partnerCurrency, const QDate& belegDatum,
                              const QDate& today, std::vector<HeldShare> held);

enum class PlannedWriter { Settlement, ExchangeDifference, Plain };

// One booking of the plan: which writer and its arguments (a plain booking is dated `BelegDatum`).
// A discount's or write-off's part at one rate of a merged item is one booking of its net and its
// VAT (`vatPart` beside `args`): the VAT statement finds the rate of the net's reduction by the
// tax rows of its booking.
struct PlannedBooking {
    PlannedWriter writer = PlannedWriter::Settlement;
    PartnerBookingArgs args;
    QDate BelegDatum;
    bool payment = false;                // the money or offset account's own booking
    std::optional<PartnerBookingArgs> vatPart;
    // The discount's VAT account and rate, by which a shortfall written off is parked under the
    // cash basis.
    int MwStKonto_Nr = 0;
    double MwSt_Prozent = 0.0;
    // An untaxed part of a reduction (`UntaxedBookings`), booked on its own account: that account,
    // parked at the part's rate where what it reduces waits parked; 0 where it stands on it.
    std::optional<int> untaxedOn;
};

// A reduction's booking between `account` and the partner's collective account, on the side that
// reduces the item, with the caller's text, currency and rate.
using AgainstCollective =
    std::function<PartnerBookingArgs(const SettlementAccount& account, platform::Money base, platform::Money foreign)>;

// The bookings of a discount, a shortfall or a rest written off spread over what an item holds
// (`spread`), for every writer of one (the engine, the open-item windows' payments and write-offs):
// at each rate its net on the discount account and its tax on the rate's tax account, each row
// recording the rate it reduces (`Minderung_Prozent`), so that the VAT return places it by that
// record. Of one rate they are two bookings, the tax booked even where it rounds to 0.00; of
// several, each rate's net and tax are one booking. What rows without tax hold comes back from
// their own accounts (`UntaxedBookings`). A write-off's revaluation is the caller's.
//
//     21.62 at 8.1 % and 10.26 at 2.6 % of a debtor: 3800 / 1100 20.00 with 2200 / 1100 1.62
//     (8.1), and 3800 / 1100 10.00 with 2202 / 1100 0.26 (2.6)
std::vector<PlannedBooking> ReductionBookings(books::AccountKind side, const PartsByRate& spread,
                                              const SettlementAccount& discount, const AgainstCollective& against);

// The edit that parks a reduction's rows for its debtor item under the cash basis as they are
// written (a shortfall or rest written off, a discount line: no money came in): its tax on the
// rate's tax account and its net on the discount account (`discountNr`), or an untaxed part on its
// own account where what it reduces waits parked, move onto the interim accounts at the booking's
// rate. What moved is added to `parked`, which the item then holds, so that it cancels the item's
// share at each rate to the cent. An untaxed part of a row standing on its real account (a line
// without VAT) stands too: none (an empty edit).
std::function<void(JournalEntry&)> ReductionParking(const PlannedBooking& reduction, const CashBasisAccounts& interim,
                                                    int discountNr, std::vector<HeldAmount>& parked);

enum class SettlementKind {
    Refused,       // `refusal` says why; nothing is written
    Reduction,     // the item is reduced; the booking itself goes on to the general path
    Partial,       // payment short of the amount due: the rest stays open in state "R"
    Full,          // the item is settled and deleted
    Over,          // overpaid: the item turns into a credit in state "U"
};

// What a settlement writes, in order: the exchange difference, the item's change, the discount
// and VAT bookings and the payment (the last booking of a payment).
struct SettlementPlan {
    SettlementKind kind = SettlementKind::Refused;
    QString refusal;
    std::optional<books::OpenItemRow> changedItem;
    bool deleteItem = false;
    bool renewIcons = false;             // the partner's status icons, after a deletion or a credit
    bool writtenOff = false;             // a shortfall within the debtor's write-off tolerance is booked as discount
    // The booking is a discount line (`SettlementInput::discountLine`): no money came in, so under
    // the cash basis its rows stand parked against the item's share, as a write-off's do.
    bool discountOnly = false;
    // What a discount line at one rate (`SettlementInput::reducedRate`) takes off each row the item
    // holds there, below 0, where the item stays: it is held, so the other rates keep theirs.
    std::vector<HeldAmount> takenAtRate;
    std::vector<PlannedBooking> bookings;
    platform::Money SkontoBetrag;        // the discount taken, in the item's and in base currency
    platform::Money SkontoBasisBetrag;
};

// Works out the settlement of an open item by one booking (debtor credited or creditor debited):
// discount while the payment's voucher date is within the item's discount date (unless it settles
// as booked), exchange difference, reduction, partial, full or overpayment, and the discount's
// VAT. Whenever the item is deleted, what the payment leaves of it is booked as discount, so that
// the personal account keeps only what its items explain.
//
// Debtor item 1'000.00, 2 % until 31.03., paid 980.00 to the bank on 20.03.: Full; discount
// 20.00 (GewaehrteSkonti / Debitoren), payment 980.00 (Bank / Debitoren); item deleted.
SettlementPlan PlanSettlement(const SettlementInput& input);

}  // namespace posting
