/*
 * Works out the exchange difference of an open item in cents. `compute` converts the foreign
 * amount at the table rate through `rates_`, and `atKurs` converts it at a rate the caller gives,
 * with no database and no prompt. Both pass the converted value to `difference`, which compares it
 * with the booked base value. `Berechne_Kursdifferenz` wraps `compute`, warns the user when no
 * rate is found and keeps the caller's rate.
 */
#include "posting/ExchangeDifference.h"

#include "books/Messages.h"

#include "platform/ui/Prompts.h"

namespace posting {

using platform::Money;

namespace {

const Money kOneCent = Money::fromCents(1);

// The converted value against the booked one, both in cents.
KursDifferenz difference(const Conversion& conversion, Money basisBetrag)
{
    // Starts as no difference, 0 %, at the conversion's rate; it is returned like this when both
    // values round to the same cent.
    KursDifferenz result{Money(), conversion.Kurs, 0.0};
    const Money alt = basisBetrag.roundedToCents();
    const Money differenz = conversion.BasisBetrag.roundedToCents() - alt;
    if (differenz.isZero())
        return result;
    // Skipped for an old value of 0, so there is never a division by zero.
    if (!alt.isZero())
        result.KursDiff_Prozent = differenz.toDouble() / alt.toDouble() * 100.0;
    // Exactly one cent is still given as a percentage but books nothing: 100.01 against 100.00
    // gives 0.01 % and a `Differenz` of 0.
    if (differenz.abs() > kOneCent)
        result.Differenz = differenz;
    return result;
}

}  // namespace

ExchangeDifference::ExchangeDifference(platform::db::Connection& connection, platform::Prompts& prompts)
    : rates_(connection)
    , prompts_(prompts)
{
}

KursDifferenz ExchangeDifference::Berechne_Kursdifferenz(Money betrag, Money basisBetrag, const QString& waehrung,
                                                         const QString& basisWaehrung, double aktKurs)
{
    if (auto result = compute(betrag, basisBetrag, waehrung, basisWaehrung))
        return *result;
    prompts_.message(books::messages::kRateMissing, platform::MessageKind::Warning);
    return KursDifferenz{Money(), aktKurs, 0.0};
}

std::optional<KursDifferenz> ExchangeDifference::compute(Money betrag, Money basisBetrag, const QString& waehrung,
                                                         const QString& basisWaehrung)
{
    const auto conversion = rates_.convert(betrag, basisWaehrung, waehrung);
    if (!conversion)
        return std::nullopt;
    return difference(*conversion, basisBetrag);
}

KursDifferenz ExchangeDifference::atKurs(Money betrag, Money basisBetrag, double kurs)
{
    // The rate is first read back as its table row, so a reverse row is multiplied as at booking
    // instead of divided by its reciprocal.
    return difference({kurs, ExchangeRate::ofKurs(kurs).toBase(betrag)}, basisBetrag);
}

}  // namespace posting
