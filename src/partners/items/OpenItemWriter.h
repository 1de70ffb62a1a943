#pragma once

#include "books/AccountKind.h"
#include "partners/items/LockedOpenItem.h"
#include "platform/core/Money.h"
#include "platform/db/Statement.h"
#include "posting/BookingRowWriter.h"
#include "posting/ItemSettlements.h"
#include "posting/JournalWriter.h"
#include "posting/PartnerBookingWriter.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace books {
class Context;
class StatusIcons;
struct TKonto;
}

namespace platform::db {
class TransactionGuard;
}

namespace partners {

class OpenItemSnapshots;
class PartnerStatusIcons;

// One item as the selection counted it: what it read (letter and open amounts, re-checked when
// the payment is written) and the payment it proposed.
struct CountedItem {
    int OP_Nr = 0;
    QString Status_Sign;
    platform::Money OffenerBetrag;
    platform::Money OffenerBasisBetrag;
    platform::Money ZahlBetrag;
    platform::Money SkontoBetrag;
    platform::Money ZahlBasisBetrag;
    platform::Money SkontoBasisBetrag;
};

// Whether "OP löschen" leaves a rest of the item that must be accounted for: an open amount above
// 0 of an item that is not a merged payment's lead.
bool LeavesOpenRest(const QString& statusSign, platform::Money open);

// How "OP löschen" ends what is left open of its items.
enum class DeletedRest {
    SettledOutside,   // settled outside the open items: nothing is booked against the partner
    WrittenOff,       // lost: booked off the partner's account as discount with its VAT share
};

// The own bank account that pays or receives a merged payment.
struct PaymentBank {
    int Konto_Nr = 0;
    QString Name;
};

// The creditor as its payment orders name it.
struct Payee {
    QString Name, Strasse, Ort, Bank, Bankkonto_Nr, SWIFT, IBAN, BankLand, Waehrung;
};

struct MergeRequest {
    books::AccountKind side = books::AccountKind::Debtor;
    int partnerNr = 0;
    std::vector<CountedItem> items;              // in counted order; the first becomes the lead
    PaymentBank bank;
    std::optional<QString> foreignCurrency;      // the bank's currency of a foreign-currency payment
    platform::Money restBetrag;                  // what a partial payment leaves open
    platform::Money restBasisBetrag;
    Payee payee;                                 // creditors only
};

// Merging counted items into one payment, offsetting them, undoing a payment and deleting items,
// each in one transaction. Offsetting and deleting settle what the debtor items have parked
// under the cash basis (`posting::ItemSettlements`) in the same transaction. Every operation checks
// its items against what the window read: the merge locks its lead alone and checks the rest in the
// very statements that delete the members and mark the lead, which name each item's counted state
// and open amounts and must each find one row; the others lock each item first. When another user
// changed or merged one meanwhile, it writes nothing and returns false. A database error throws
// and leaves everything as it was.
//
// Example: invoices 501 (1'000.00, 2 % discount: pays 980.00) and 502 (250.00) of debtor 10100
// merged through bank 1020: 502 is kept as a snapshot and deleted, 501 becomes the lead in state
// B with 1'250.00 open, 20.00 discount and 1'230.00 to pay; undo gives 501 and 502 back whole.
class OpenItemWriter {
public:
    OpenItemWriter(books::Context& context, OpenItemSnapshots& snapshots, PartnerStatusIcons& partnerIcons,
                   books::StatusIcons& icons);

    // The selection's proposal, written into the item at once (zeros when it is deselected); an
    // item merged meanwhile is left alone.
    void writeProposal(books::AccountKind side, const CountedItem& proposal);
    // Zeros into the proposals of items a selection gave up, in one transaction.
    void clearProposals(books::AccountKind side, const std::vector<int>& opNrs);

    // "Zahlen": snapshots of every item with its proposal, a payment order per creditor item,
    // the members deleted, the lead in state B with the sums, the partner's icons.
    bool merge(const MergeRequest& request);
    // "Rückgängig": the payment orders, the lead and the snapshots go, the items come back.
    bool undo(books::AccountKind side, int partnerNr, int leadOpNr);
    // "OP löschen": the items in any state; a lead takes its snapshots and payment orders along.
    // Written off, the chosen credits are first offset against the chosen items as "Verrechnen"
    // offsets them, and what each item then leaves open (`LeavesOpenRest`) is booked off the
    // partner's account at what each of its rates holds, as the write-off of a short payment books
    // it (`WriteOffInput`), under the item's voucher; under the cash basis those rows are parked
    // for the item, so that they cancel its share. Then what the items hold is settled on
    // `belegDatum`: a rest settled outside falls due then, one written off cancels.

    // "Verrechnen", without a booking and without cash discount: the negative items are deleted,
    // positive ones, in counted order, are consumed whole while the negative sum R lasts; the
    // first larger one keeps O − R (`Verrechnen` 5, proposal cleared) and later ones are marked
    // alike. What is left of R (or of its base amount, when foreign amounts cancel) becomes a new
    // U item dated `belegDatum`, so the partner's open and open base sums stay. What the consumed
    // items have parked goes to the item that stays (the one reduced or the U item), an invoice's
    // share and a credit note's cancelling at each rate; it keeps parked what it keeps open, and
    // what the offset joined to money received or paid back falls due on `belegDatum` under the
    // credit note's voucher, as all of it where no item stays. For a partner kept in a foreign
    // currency the item that stays keeps its rest at the rate it was booked at, and what the base
    // amounts differ by is an exchange difference. Returns the new item's number, 0 for none;
    // nullopt when the items changed meanwhile.
    //
    // Example: credit note −120.00 and invoice 100.00, neither paid: both go, a U item of −20.00
    // is made that holds what the two held parked; it falls due when the 20.00 are paid back.
    std::optional<int> offset(books::AccountKind side, int partnerNr, const std::vector<CountedItem>& items,
                              const QDate& belegDatum);
    bool remove(books::AccountKind side, int partnerNr, const std::vector<int>& opNrs, const QDate& belegDatum,
                DeletedRest rest = DeletedRest::SettledOutside);

private:
    struct SideStatements {
        SideStatements(platform::db::Connection& connection, books::AccountKind side);
        platform::db::Statement markLead;
        platform::db::Statement removeItem;
        platform::db::Statement lockLead;        // the lead of a merge, as counted
        platform::db::Statement takeMember;      // a member merged into a payment, as counted
        platform::db::Statement removeOrders;
        platform::db::Statement reduce;
        platform::db::Statement proposal;
        platform::db::Statement copySnapshot;
    };
    SideStatements& statementsOf(books::AccountKind side);
    bool mergeOnce(const MergeRequest& request);
    bool undoOnce(books::AccountKind side, int partnerNr, int leadOpNr);
    bool removeOnce(books::AccountKind side, int partnerNr, const std::vector<int>& opNrs, const QDate& belegDatum,
                    DeletedRest rest);
    // Books what is left of a deleted item off the partner's account, and parks it for the item
    // under the cash basis.
    void writeOff(books::AccountKind side, int opNr, const QDate& belegDatum);
    // The chosen credits offset against the chosen items still open; returns the numbers of the
    // chosen items that are left (and the credit item the offset made, if any).
    std::vector<int> offsetCredits(books::AccountKind side, int partnerNr, const std::vector<LockedOpenItem>& chosen,
                                   const QDate& belegDatum);
    // "Verrechnen" of items checked already, in the caller's transaction.
    struct OffsetResult {
        std::vector<int> consumed;   // deleted
        int newItem = 0;             // the credit left over, 0 for none
    };
    OffsetResult offsetItems(books::AccountKind side, int partnerNr, const std::vector<CountedItem>& items,
                             const QDate& belegDatum, const QString& beleg);
    std::optional<int> offsetOnce(books::AccountKind side, int partnerNr, const std::vector<CountedItem>& items,
                                  const QDate& today);
    // The item locked as the selection read it; nullopt when another user changed it.
    std::optional<LockedOpenItem> unchanged(books::AccountKind side, int partnerNr, const CountedItem& item);
    // The context of a booking under `beleg` on the partner's item.
    posting::PartnerBookingContext bookingOf(books::AccountKind side, const books::TKonto& partner, bool foreign,
                                             const QString& beleg, const books::OpenItemRow& item, const QDate& belegDatum,
                                             const QString& text) const;
    // The exchange difference an offset of foreign amounts realises, on the item that stays.
    void bookExchangeDifference(books::AccountKind side, int partnerNr, int opNr, const QString& beleg,
                                const QDate& belegDatum, platform::Money difference);
    // The partner's account in the chart; nullptr where the chart does not hold it.
    const books::TKonto* findPartner(books::AccountKind side, int partnerNr) const;
    // Whether the partner is kept in a currency other than the base currency; one the chart does
    // not hold counts as kept in the base currency.
    bool keptInForeignCurrency(books::AccountKind side, int partnerNr) const;
    void commit(platform::db::TransactionGuard& transaction);
    void insertOrder(const MergeRequest& request, const CountedItem& item);

    books::Context& context_;
    platform::db::Connection& connection_;
    OpenItemSnapshots& snapshots_;
    PartnerStatusIcons& partnerIcons_;
    books::StatusIcons& icons_;
    OpenItemLocks locks_;
    SideStatements debtor_;
    SideStatements creditor_;
    platform::db::Statement insertOrder_;
    posting::JournalWriter journal_;
    posting::BookingRowWriter rowWriter_;
    posting::PartnerBookingWriter writers_;
    posting::ItemSettlements settlements_;
};

}  // namespace partners
