#include "closing/RevaluationPlan.h"

namespace closing {

using platform::Money;

std::optional<posting::PlainBooking> RevaluationOf(const KursKonto& konto, const posting::ExchangeRate& rate,
                                                   const BookedAccount& gewinn, const BookedAccount& verlust)
{
    if (!konto.isRevalued())
        return std::nullopt;
    const Money s = konto.Saldo.roundedToCents();
    const Money v = rate.toBase(konto.FW_Saldo).roundedToCents();
    const Money d = v - s;
    if (d.isZero())
        return std::nullopt;
    // An asset worth more, or a liability owing less, is a gain.
    const bool asset = konto.Spalten_Nr == 1;
    const bool gain = asset != d.isNegative();
    // The account is debited when it rises as an asset or falls as a liability.
    const bool accountDebited = asset == !d.isNegative();
    const BookedAccount account{konto.Konto_Nr, konto.Name, konto.Spalten_Nr};
    const BookedAccount& counter = gain ? gewinn : verlust;
    const BookedAccount& soll = accountDebited ? account : counter;
    const BookedAccount& haben = accountDebited ? counter : account;
    posting::PlainBooking booking;
    booking.Soll_Spalte = soll.Spalten_Nr;
    booking.Haben_Spalte = haben.Spalten_Nr;
    booking.Soll = soll.Name;
    booking.Haben = haben.Name;
    booking.SollKonto_Nr = soll.Konto_Nr;
    booking.HabenKonto_Nr = haben.Konto_Nr;
    booking.BasisBetrag = d.abs();
    booking.Text = gain ? kKursgewinnText : kKursverlustText;
    return booking;
}

}  // namespace closing
