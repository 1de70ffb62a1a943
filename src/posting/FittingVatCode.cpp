/*
 * Finds, for a VAT code refused for a booking's accounts, another code of the chart that
 * decomposes the same booking. It walks `codes` in their given order and keeps only those that tax
 * the same way and split by accounts. For each it reruns `cbMwStBookingsGenerate` and returns the
 * first that does not exit. `VatCombinationRefusal` builds the refusal text with that code or
 * without it.
 */
#include "posting/FittingVatCode.h"

#include "posting/VatAmounts.h"

namespace posting {

namespace {

bool sameTax(const TMwStDataDA& code, const TMwStDataDA& refused)
{
    // Account number 0 never counts as shared, so two codes that both lack an input-tax account do
    // not match through it.
    const bool sharesAccount = (code.Vorsteuer_Konto_Nr != 0 && code.Vorsteuer_Konto_Nr == refused.Vorsteuer_Konto_Nr)
        || (code.Umsatzsteuer_Konto_Nr != 0 && code.Umsatzsteuer_Konto_Nr == refused.Umsatzsteuer_Konto_Nr);
    // The rates are compared after `VatRate`, so two codes whose percentages differ only below its
    // precision still match.
    return code.Code != refused.Code && code.Netto == refused.Netto && VatRate(code.Prozent) == VatRate(refused.Prozent)
        && sharesAccount;
}

// Acquisition tax and a non-deductible share split every booking, whatever its accounts.
bool splitsByAccounts(const TMwStDataDA& code)
{
    const bool nonDeductible = code.NaS_Konto_Nr != 0 && code.NaS_Prozent != 0.0;
    // A code with `Skonto` 1 always qualifies. Otherwise a code naming both tax accounts, or one
    // with a non-deductible account and a nonzero percentage, is left out.
    return code.Skonto == 1 || (!code.namesBothTaxAccounts() && !nonDeductible);
}

}  // namespace

std::optional<QString> FittingVatCode(const DecompositionInput& refused, const std::vector<TMwStDataDA>& codes)
{
    for (const TMwStDataDA& code : codes) {
        if (!sameTax(code, refused.Code) || !splitsByAccounts(code))
            continue;
        // Every field of the refused input is kept except the code, so the candidate code alone
        // decides the outcome.
        DecompositionInput other{refused.Soll, refused.Haben, code, refused.DebitorBuchung, refused.KreditorBuchung,
                                 refused.Soll_SachKursKonto, refused.Haben_SachKursKonto, refused.ForeignBooking,
                                 refused.BasisBetrag, refused.FWBetrag};
        if (!cbMwStBookingsGenerate(other).ExitBooking)
            return code.Code;
    }
    return std::nullopt;
}

QString VatCombinationRefusal(const std::optional<QString>& fittingCode)
{
    if (!fittingCode)
        return kMwStKombinationText;
    return kMwStKombinationText + QLatin1Char('\n') + kMwStCodePasstText.arg(*fittingCode);
}

}  // namespace posting
