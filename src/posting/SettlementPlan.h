#pragma once

#include "posting/PartnerEntries.h"

#include "books/datamodule/OpenItemRow.h"
#include "platform/core/Money.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace books {
struct BookkeepingState;
}

namespace posting {

inline const QString kBereitsBezahltText =
    QStringLiteral("Dieser OP wurde bereits bezahlt, muss im OP-Dialog ausgebucht werden!");

// One VAT share of an item merged from several VAT codes: its VAT account and the VAT part of its
// share's discount.
struct TS_OPMerged {
    int MwStKonto_Nr = 0;
    QString MwStKonto_Name;
    platform::Money MwSt_Value;
};

// The shares of a merged item (`S_MwSt`), up to the first slot without a VAT account; all six
// empty for any other item.
std::array<TS_OPMerged, 6> MergedVatShares(const books::OpenItemRow& item);

// The discount VAT of one share as a payment moves it: the share as the item holds it, valued at
// the payment's rate by the exchange difference in percent (0 for none), to the cent.
//
//     share 14.89 of an item in euros whose base value rose by 2 %: 15.19
platform::Money ShareAtPaymentRate(platform::Money share, double kursDiffProzent);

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
};

enum class PlannedWriter { Settlement, ExchangeDifference, Plain };

// One booking of the plan: which writer and its arguments (a plain booking is dated `BelegDatum`).
struct PlannedBooking {
    PlannedWriter writer = PlannedWriter::Settlement;
    PartnerBookingArgs args;
    QDate BelegDatum;
    bool payment = false;                // the money or offset account's own booking
};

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
    std::vector<PlannedBooking> bookings;
    platform::Money SkontoBetrag;        // the discount taken, in the item's and in base currency
    platform::Money SkontoBasisBetrag;
};

// Works out the settlement of an open item by one booking (debtor credited or creditor debited):
// discount while the payment's voucher date is within the item's discount date, exchange
// difference, reduction, partial, full or overpayment, and the discount's VAT. Whenever the item
// is deleted, what the payment leaves of it is booked as discount, so that the personal account
// keeps only what its items explain.
//
// Debtor item 1'000.00, 2 % until 31.03., paid 980.00 to the bank on 20.03.: Full; discount
// 20.00 (GewaehrteSkonti / Debitoren), payment 980.00 (Bank / Debitoren); item deleted.
SettlementPlan PlanSettlement(const SettlementInput& input);

}  // namespace posting
