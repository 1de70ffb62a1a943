#pragma once

#include "posting/ExchangeDifference.h"
#include "posting/PartnerBookingWriter.h"
#include "posting/PartnerEntries.h"

#include "platform/core/Money.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace books {
class Context;
}

namespace posting {
class JournalWriter;
}

namespace partners {

struct PartnerSide;

// What the payment writers read besides their arguments: the partner of the posting, whether
// the bank side and the partner are kept in a foreign currency, and the window's voucher.
struct PaymentPartner {
    int Nr = 0;                        // ActDebitor_Nr / ActKreditor_Nr: also its own account
    QString Name;                      // ActDebitor_Name / ActKreditor_Name
    bool FW_SKonto_Booking = false;    // the bank takes the foreign amount (item column FW_Booking 1)
    bool FW_PKonto_Booking = false;    // the partner's currency is not the base currency
    QString eBeleg_Nr;
    QDate cxDateEdit1;
};

// The payment booking writer and the exchange-difference writer of the open-item windows, one
// class for both sides. Each call writes one booking over the three-account layout of the
// posting engine (the two accounts named, and the partner's own account on its side of the
// journal row), in the transaction the caller has open, under the window's voucher; it draws no
// voucher number of its own. A database error is thrown.
//
// Debtor 100001 pays 980.00 to 1020 Bank: GenerateOPBuchung({1, 1, "Bank", "Debitoren", 1020,
// 1100, 980.00, "Debitor: 100001", …, FWBanc true}) gives the journal row 1020 Bank / 100001
// Muster AG, ledger rows 1020 +980.00, 1100 −980.00 and the personal row 100001 −980.00 that
// carries the item's voucher and neither name nor text.
class PaymentBookingWriter {
public:
    PaymentBookingWriter(const PartnerSide& side, books::Context& context, posting::JournalWriter& journal);

    PaymentPartner partner;
    // The voucher of the item a booking settles, for the personal row and the journal's
    // OPBeleg_Nr; its number for the journal's OP_Nr.
    QString itemBeleg;
    std::optional<int> itemOpNr;

    // `edit` may add rows to the entry before it is written (cash basis: what the payment releases).
    int GenerateOPBuchung(const posting::PartnerBookingArgs& args,
                          const std::function<void(posting::JournalEntry&)>& edit = {});
    // One booking of a reduction (`posting::ReductionBookings`): at one VAT rate of an item of
    // several, its net and its VAT in one booking.
    int GenerateOPBuchung(const posting::PlannedBooking& reduction);
    int GenerateKursDiffBuchung(const posting::PartnerBookingArgs& args);

    // The exchange difference of an open item at today's rate (see posting::ExchangeDifference):
    // `AktKurs` becomes the rate in foreign units per base unit; without a rate it says so, returns 0
    // and leaves `AktKurs` alone. Touches nothing but `KursDiff_Prozent`.
    platform::Money Berechne_Kursdifferenz(platform::Money Betrag, platform::Money BasisBetrag, const QString& FW,
                                           double& AktKurs);
    double KursDiff_Prozent = 0.0;

private:
    posting::PartnerBookingContext bookingContext() const;

    const PartnerSide& side_;
    books::Context& context_;
    posting::PartnerBookingWriter writers_;
    posting::ExchangeDifference exchange_;
};

}  // namespace partners
