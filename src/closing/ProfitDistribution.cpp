/*
 * Holds the checks and the final split of a profit or loss distribution over three rows. Each row
 * is checked by leave as its amount is entered, refusalOf checks all rows at the end, and result
 * then builds the per-account shares. A distribution stores only the total and the rounding
 * remainder and does not change once built, so the same object serves all three calls.
 */
#include "closing/ProfitDistribution.h"

namespace closing {

using platform::Money;

ProfitDistribution::ProfitDistribution(Money total, Money roundDiff)
    : total_(total)
    , roundDiff_(roundDiff)
{
}

std::optional<QString> ProfitDistribution::signRefusal(Money amount) const
{
    // With a total of exactly 0 neither profit() nor loss() holds, so no sign is refused.
    if (profit() && amount <= Money())
        return MustBePositive;
    if (loss() && amount >= Money())
        return MustBeNegative;
    return std::nullopt;
}

ProfitDistribution::Check ProfitDistribution::leave(int row, const std::array<Money, 3>& amounts,
                                                    bool accountChosen) const
{
    Check check;
    // The sign is checked before the sum, so a wrong sign is reported even when the sum would also
    // be wrong.
    if (const auto refusal = signRefusal(amounts[static_cast<std::size_t>(row)])) {
        check.refusal = refusal;
        return check;
    }
    Money sum;
    // Only rows up to the one being left are counted. Later rows may still hold old amounts and do
    // not affect this check.
    for (int i = 0; i <= row; ++i)
        sum += amounts[static_cast<std::size_t>(i)];
    const bool beyond = (profit() && sum > total_) || (loss() && sum < total_);
    // Rows 0 and 1 may fall short of the total, but not go past it. For a total of 1'000.00,
    // leaving 1'000.01 in row 0 is refused with AmountExceeds, while 400.00 gives nextRow.
    if (row < 2 && beyond) {
        check.refusal = row == 0 ? AmountExceeds : AmountsExceed;
        return check;
    }
    // The last row must hit the total exactly, so falling short there is refused as well.
    if (row == 2 && sum != total_) {
        check.refusal = mismatch();
        return check;
    }
    if (!accountChosen)
        check.warning = ChooseAccount[static_cast<std::size_t>(row)];
    check.complete = sum == total_;
    check.nextRow = !check.complete && row < 2;
    return check;
}

std::optional<QString> ProfitDistribution::refusalOf(const TKontoNrArray& rows) const
{
    Money sum;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].Betrag.isZero() && rows[i].Konto_Nr == 0)
            return ChooseAccount[i];
        // Zero rows skip the sign check, so unused rows pass under either sign.
        if (const auto refusal = rows[i].Betrag.isZero() ? std::nullopt : signRefusal(rows[i].Betrag))
            return refusal;
        sum += rows[i].Betrag;
    }
    if (sum != total_)
        return mismatch();
    // A total of 0.00 with a remainder below a cent still needs an account for the remainder.
    if (!roundDiff_.isZero() && rows[0].Konto_Nr == 0)
        return ChooseAccount[0];
    return std::nullopt;
}

TKontoNrArray ProfitDistribution::result(const TKontoNrArray& rows) const
{
    TKontoNrArray shares{};
    std::size_t used = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // With a zero amount in row 0 but a RoundDiff of -0.0030, row 0 still yields a share of
        // -0.0030 for its account.
        const Money amount = rows[i].Betrag + (i == 0 ? roundDiff_ : Money());
        if (amount.isZero() || rows[i].Konto_Nr == 0)
            continue;
        std::size_t at = 0;
        // This is a linear search among the shares already placed. Rows with the same account
        // merge into the first slot that account took, and unused slots keep account 0.
        while (at < used && shares[at].Konto_Nr != rows[i].Konto_Nr)
            ++at;
        if (at == used)
            shares[used++].Konto_Nr = rows[i].Konto_Nr;
        shares[at].Betrag += amount;
    }
    return shares;
}

}  // namespace closing
