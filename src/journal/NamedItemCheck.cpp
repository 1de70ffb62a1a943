/*
 * Decides whether a booking's "OPBeleg Nr" names an item its partner can settle, and words the
 * warning when it does not. The item lookup is asked first; only when it misses does noItemText
 * query the partner's ledger.
 */
#include "journal/NamedItemCheck.h"

#include "books/collection/KontoLabel.h"
#include "books/collection/TKonto.h"
#include "posting/ItemReference.h"

namespace journal {

NamedItemCheck::NamedItemCheck(platform::db::Connection& connection)
    : QryPartnerBookedVoucher(connection, QStringLiteral(
          "Select first 1 1 from KontoPosition where Konto_Nr = :Nr and (Beleg_Nr = :Beleg or KostenStelle_ID = :Beleg)"))
{
}

QString NamedItemCheck::noItemText(const books::TKonto& partner, const QString& beleg)
{
    // Any ledger row of the partner that carries the voucher, as Beleg_Nr or KostenStelle_ID,
    // means the item existed and is paid; no such row means it never had one.
    QryPartnerBookedVoucher.setInt(QStringLiteral("Nr"), partner.Konto_Nr).setString(QStringLiteral("Beleg"), beleg).execute();
    const platform::db::ClosingRows closing(QryPartnerBookedVoucher);
    const bool booked = QryPartnerBookedVoucher.next();
    const QString name = books::KontoLabel(partner.Konto_Nr, partner.Konto_Name);
    return (booked ? kOPBezahltText : kKeinOPText).arg(beleg, name) + QLatin1Char('\n') + kOPBelegKorrigierenText;
}

std::optional<posting::BookingRefusal> NamedItemCheck::refusal(const posting::PostingInput& input, posting::ItemLookup& items)
{
    const std::optional<posting::ItemReference> reference = posting::ItemReferenceOf(input.Soll, input.Haben);
    const QString beleg = input.OPBeleg_Nr.value_or(QString()).trimmed();
    // Bookings without a partner reference, and references that are empty, blank or "0", are never
    // refused.
    if (!reference || beleg.isEmpty() || beleg == QStringLiteral("0"))
        return std::nullopt;
    const books::TKonto& partner = *reference->partner;
    const auto side = partner.isDebtor() ? books::AccountKind::Debtor : books::AccountKind::Creditor;
    if (items.find(side, partner.Konto_Nr, beleg))
        return std::nullopt;
    return posting::BookingRefusal{noItemText(partner, beleg), posting::BookingField::OpenItem};
}

}  // namespace journal
