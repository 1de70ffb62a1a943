#pragma once

#include "platform/core/Money.h"

#include <QDate>
#include <QString>

#include <optional>

namespace books {
struct TKonto;
}

namespace posting {

struct TMwStDataDA;

// Where an entered foreign amount stands: none, typed but not yet converted, found no rate, too
// large to convert, or given together with its base amount, which then stand as they are (opening
// balances). A converted amount counts as none: its base amount stands, its rate is known.
enum class ForeignAmount { None, Unconverted, NoRate, TooLarge, Given };

// One booking as the posting engine posts or stages it: both accounts chosen, the VAT code
// resolved, the foreign amount valued or not. The window builds it from its controls, a `Poster`
// from a `Booking`; every attempt of a posting starts from it alone. The pointers stay valid for
// the call (the accounts of the chart, the codes of the VAT list).
struct PostingInput {
    const books::TKonto* Soll = nullptr;
    const books::TKonto* Haben = nullptr;
    QDate BelegDatum;
    QDate BuchungsDatum;                       // taken while `In_BuchungsDatum` is set
    QString Text;
    QString Beleg_Nr;
    // No voucher given under automatic numbering: one is drawn when the booking is saved, at the
    // first row that carries it (`PostingEngine::Beleg_Nr`).
    bool drawBeleg_Nr = false;
    std::optional<QString> OPBeleg_Nr;         // the open item a payment settles, or a refund pays back
    platform::Money BasisBetrag;
    platform::Money FWBetrag;
    QString Waehrung;                          // the currency the foreign amount is kept in
    ForeignAmount foreign = ForeignAmount::None;
    double Kurs = 0.0;                         // the rate that converted the foreign amount, else 0
    const TMwStDataDA* MwSt = nullptr;         // the VAT code, null for none
    QString MwSt_Code;
    bool Stage = false;                        // "Stapel-Buchung": stored as a pending booking
    bool Split = false;                        // one line of a split booking
    bool SettlesAsBooked = false;              // a payment takes no discount or write-off beside it
    bool amountsReadable = true;               // false while an amount field holds no amount
};

}  // namespace posting
