#pragma once

#include "posting/TBooking.h"
#include "posting/TMwStDataDA.h"

#include "platform/core/Money.h"

#include <QString>

namespace books {
struct TKonto;
}

namespace posting {

inline const QString kMwStKombinationText =
    QStringLiteral("In dieser Kombination mit der Mehrwertsteuer kann nicht gebucht werden!");

// What the VAT split of one booking needs: the two accounts, the chosen code, the partner and
// foreign-currency flags the posting worked out, and the entered amounts.
struct DecompositionInput {
    const books::TKonto& Soll;
    const books::TKonto& Haben;
    const TMwStDataDA& Code;
    bool DebitorBuchung = false;
    bool KreditorBuchung = false;
    bool Soll_SachKursKonto = false;     // fS
    bool Haben_SachKursKonto = false;    // fH
    bool ForeignBooking = false;         // a foreign-currency account takes part
    platform::Money BasisBetrag;         // g, the value of eBasisBetrag
    platform::Money FWBetrag;            // f, the value of eFWBetrag
};

// The part bookings of one booking: the net part, the VAT part and, for a code with a
// non-deductible share, the part that moves that share from the input tax to a cost account.
struct DecompositionResult {
    bool ExitBooking = false;            // refused: no rule fits, or a needed tax account is missing
    TBooking FirstBooking;
    TBooking SecondBooking;
    TBooking ThirdBooking;
    bool ThreeAddBookings = false;
    platform::Money NettoBetrag;
    platform::Money MwStBetrag;
    platform::Money FWNettoBetrag;       // four decimals; 0 without a foreign-currency account
    platform::Money FWMwStBetrag;
};

// Splits a booking with a VAT code into its part bookings by the code's accounts, the column
// classes and categories of the two accounts and the partner side. Writes nothing.
//
// Example: 107.70 gross at 7.7 % from an expense account to the bank, with input-tax account
// 1170: net part expense / bank 100.00, VAT part 1170 / bank 7.70.
//
// A combination that no rule decomposes is refused like a missing tax account, so a booking is
// never posted with part records that do not belong to it.
DecompositionResult cbMwStBookingsGenerate(const DecompositionInput& input);

}  // namespace posting
