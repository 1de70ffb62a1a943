/*
 * Decides whether a posting input may be booked and returns the first refusal found, with the
 * field it points to. `refusal` runs its checks in order: the input itself (`inputRefusal`), the
 * VAT figure rate unless the bookkeeping is VAT-exempt, the VAT code against the account pair, and
 * then partner conflicts. `BookingSides` rebuilds the `EngineState` side flags from a finished
 * pair of accounts, so the VAT check sees debtor, creditor and foreign-currency sides as they
 * stand when both accounts are known.
 */
#include "posting/BookingCheck.h"

#include "posting/AccountReactions.h"
#include "posting/FittingVatCode.h"
#include "posting/VatDecomposition.h"
#include "posting/VatFigureRate.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "books/Messages.h"
#include "books/collection/KontoLabel.h"
#include "books/collection/TKonto.h"
#include "books/datamodule/DataRows.h"
#include "books/datamodule/TDataModule1.h"
#include "platform/ui/AmountEdit.h"

#include <vector>

namespace posting {
namespace {

// A partner kept in one foreign currency against a ledger account kept in another: no amount
// could be right for both.
bool foreignPartnerAgainstOtherCurrency(const books::TKonto& partner, const books::TKonto& other, const QString& base)
{
    // The same foreign currency on both accounts passes, as does a partner kept in the base
    // currency.
    return partner.isPartner() && partner.FremdWaehrung != base && IsSachKursKonto(other)
        && partner.FremdWaehrung != other.FremdWaehrung;
}

}  // namespace

EngineState BookingSides(const books::TKonto& soll, const books::TKonto& haben, const QString& base)
{
    EngineState e;
    e.AktKontoObj_Soll = &soll;
    e.AktKontoObj_Haben = &haben;
    e.DebitorBuchung = soll.isDebtor() || haben.isDebtor();
    // `DebitorImHaben` and `KreditorImSoll` tell which side the partner stands on; the `*Buchung`
    // flags only tell that one takes part.
    e.DebitorImHaben = haben.isDebtor();
    e.KreditorBuchung = soll.isCreditor() || haben.isCreditor();
    e.KreditorImSoll = soll.isCreditor();
    e.Soll_PersonKursKonto = soll.isPartner() && soll.FremdWaehrung != base;
    e.Haben_PersonKursKonto = haben.isPartner() && haben.FremdWaehrung != base;
    // The partner-currency flag takes precedence; a side is a foreign-currency ledger side only
    // when it is not a partner-currency side.
    e.Soll_SachKursKonto = !e.Soll_PersonKursKonto && IsSachKursKonto(soll);
    e.Haben_SachKursKonto = !e.Haben_PersonKursKonto && IsSachKursKonto(haben);
    return e;
}

BookingCheck::BookingCheck(books::Context& context)
    : context_(context)
{
}

std::optional<BookingRefusal> BookingCheck::refusal(const PostingInput& input) const
{
    if (auto refusal = inputRefusal(input))
        return refusal;
    const books::BookkeepingState& state = context_.State();
    if (!state.UStFrei) {
        if (auto refusal = FigureRateRefusal(input, context_.ContoCollection().get()))
            return refusal;
    }
    // Both accounts are non-null here, since `inputRefusal` refuses a missing side first.
    const EngineState sides = BookingSides(*input.Soll, *input.Haben, state.AktBasisWaehrung);
    if (auto refusal = vatCombinationRefusal(input, sides))
        return refusal;
    // A partner conflict is reported at the debit field, whichever side holds the partner.
    if (auto conflict = PartnerConflict(*input.Soll, *input.Haben, state))
        return BookingRefusal{*conflict, BookingField::Soll};
    return std::nullopt;
}

std::optional<BookingRefusal> BookingCheck::inputRefusal(const PostingInput& input) const
{
    // An unreadable amount is never taken as 0.
    if (!input.amountsReadable)
        return BookingRefusal{platform::AmountEdit::InvalidMessage, BookingField::Amount};
    if (!input.Soll)
        return BookingRefusal{kSollKontoFehltText, BookingField::Soll};
    if (!input.Haben)
        return BookingRefusal{kHabenKontoFehltText, BookingField::Haben};
    const books::TKonto& soll = *input.Soll;
    const books::TKonto& haben = *input.Haben;
    // It would change nothing but add rows no bookkeeper means.
    if (soll.Konto_Nr == haben.Konto_Nr)
        return BookingRefusal{kGleichesKontoText, BookingField::Haben};
    // A booking without voucher date would fall outside every period.
    if (!input.BelegDatum.isValid())
        return BookingRefusal{books::messages::kVoucherDateMissing, BookingField::VoucherDate};
    // Both sides are compared, unlike the warning during entry, which only runs when the second
    // one is chosen.
    if (IsSachKursKonto(soll) && IsSachKursKonto(haben))
        return BookingRefusal{kZweiSachkontenText, BookingField::Soll};
    const QString& base = context_.State().AktBasisWaehrung;
    // Checked both ways round, so the partner may stand on either side.
    if (foreignPartnerAgainstOtherCurrency(soll, haben, base) || foreignPartnerAgainstOtherCurrency(haben, soll, base))
        return BookingRefusal{kZweiFremdwaehrungenText, BookingField::Soll};
    // A staged booking keeps a foreign amount that found no rate (see PendingBookingStaging).
    if (input.foreign == ForeignAmount::NoRate && !input.Stage)
        return BookingRefusal{books::messages::kRateMissing, BookingField::Amount};
    if (input.foreign == ForeignAmount::Unconverted && !input.Stage)
        return BookingRefusal{kNichtUmgerechnetText, BookingField::Amount};
    // Too large is refused even for a staged booking, and the message shows the typed foreign
    // amount.
    if (input.foreign == ForeignAmount::TooLarge)
        return BookingRefusal{kBetragZuGrossText.arg(input.FWBetrag.toDisplayString()), BookingField::Amount};
    return std::nullopt;
}

std::optional<BookingRefusal> BookingCheck::vatCombinationRefusal(const PostingInput& input, const EngineState& e) const
{
    // Without a chosen VAT code there is no combination to check.
    if (!input.MwSt)
        return std::nullopt;
    const bool foreign = e.Soll_PersonKursKonto || e.Haben_PersonKursKonto || e.Soll_SachKursKonto || e.Haben_SachKursKonto;
    const DecompositionInput split{*input.Soll, *input.Haben, *input.MwSt, e.DebitorBuchung, e.KreditorBuchung,
                                   e.Soll_SachKursKonto, e.Haben_SachKursKonto, foreign, input.BasisBetrag, input.FWBetrag};
    // The chart's VAT codes are read only when generating the VAT bookings reports `ExitBooking`;
    // the refusal then names the code that fits best.
    if (!cbMwStBookingsGenerate(split).ExitBooking)
        return std::nullopt;
    std::vector<TMwStDataDA> codes;
    for (const books::MwStRow& row : context_.DataModule1().readMwSt(context_.State().Kontenplan_ID))
        codes.push_back(TMwStDataDA::fromRow(row));
    return BookingRefusal{VatCombinationRefusal(FittingVatCode(split, codes)), BookingField::VatCode};
}

std::optional<QString> PartnerConflict(const books::TKonto& soll, const books::TKonto& haben,
                                       const books::BookkeepingState& state)
{
    const auto label = [](const books::TKonto& konto) { return books::KontoLabel(konto.Konto_Nr, konto.Konto_Name); };
    // Two partners: debtor against creditor names the debtor first; two of one kind take the
    // matching text with the debit account first.
    if (soll.isPartner() && haben.isPartner()) {
        if (soll.isDebtor() != haben.isDebtor()) {
            const books::TKonto& debtor = soll.isDebtor() ? soll : haben;
            return kDebitorGegenKreditorText.arg(label(debtor), label(soll.isDebtor() ? haben : soll));
        }
        return (soll.isDebtor() ? kZweiDebitorenText : kZweiKreditorenText).arg(label(soll), label(haben));
    }
    // The collective accounts are the bookkeeping's debtor and creditor account numbers.
    const auto collective = [&state](const books::TKonto& konto) {
        return konto.Konto_Nr == state.DebitorKonto_Nr || konto.Konto_Nr == state.KreditorKonto_Nr;
    };
    // The message names the collective account first, then the partner, whichever side each stands
    // on.
    if (soll.isPartner() && collective(haben))
        return kGegenSammelkontoText.arg(label(haben), label(soll));
    if (haben.isPartner() && collective(soll))
        return kGegenSammelkontoText.arg(label(soll), label(haben));
    return std::nullopt;
}

}  // namespace posting
