/*
 * Spreads a settlement, discount or write-off over what an item holds per VAT rate and account.
 * `TakenOf` finds each held amount's share of a settlement through `SplitByRate`. `SpreadByRate`
 * then groups those shares by rate into rated net/tax parts and untaxed parts, leaving the
 * remainder as revaluation. `UntaxedBookings` decides whether the untaxed parts collapse onto the
 * discount account, and `HoldsParked` tells whether anything still waits on an interim account.
 */
#include "posting/HeldShares.h"

#include "platform/core/Proportion.h"

#include <algorithm>
#include <map>

namespace posting {

using platform::Money;

bool HoldsParked(const std::vector<HeldShare>& held)
{
    // A zero amount on an interim account does not count as parked.
    return std::any_of(held.begin(), held.end(),
                       [](const HeldShare& row) { return row.IstVKonto_Nr != 0 && !row.BasisBetrag.isZero(); });
}

std::vector<Money> SplitByRate(Money total, const std::vector<Money>& held, const std::vector<Money>& rates)
{
    return platform::SplitInProportionByGroup(total, held, rates);
}

std::vector<Money> TakenOf(const std::vector<Money>& held, const std::vector<Money>& rates, Money settled, Money open,
                           bool whole)
{
    // Every held amount is taken in full, with no rounding, when the item is held whole or the
    // settlement reaches the open amount, in either sign. The zero check also prevents a division
    // by zero.
    if (whole || open.isZero() || settled.abs() >= open.abs())
        return held;
    Money total;
    for (const Money& amount : held)
        total += amount;
    // The total's share is rounded once, not each amount, so the taken parts add up to exactly
    // that share.
    return SplitByRate(total.inProportionInCents(settled, open), held, rates);
}

bool PartsByRate::ofOneRate() const
{
    // A single part counts as one rate unless the item itself holds several rates.
    return !itemOfSeveralRates && std::all_of(parts.begin(), parts.end(),
                       [this](const RatedPart& part) { return part.MwSt_Prozent == parts.front().MwSt_Prozent; });
}

std::vector<UntaxedPart> UntaxedBookings(const PartsByRate& spread, const UntaxedPart& discount)
{
    const auto atRate = [](const UntaxedPart& part) { return !part.rate.isZero(); };
    // Nothing is merged when there are rated parts, when there is nothing untaxed, or when any
    // untaxed part still carries a rate.
    if (!spread.parts.empty() || spread.untaxed.empty() || std::any_of(spread.untaxed.begin(), spread.untaxed.end(), atRate))
        return spread.untaxed;
    std::vector<UntaxedPart> bookings;
    // The merge starts from the discount part, keeping its account and any amounts it already
    // holds.
    UntaxedPart all = discount;
    for (const UntaxedPart& part : spread.untaxed) {
        if (part.declaredWithoutTax) {
            bookings.push_back(part);
            continue;
        }
        all.amount += part.amount;
        all.foreign += part.foreign;
    }
    // If nothing adds up, no booking is written on the discount account.
    if (!all.amount.isZero() || !all.foreign.isZero())
        bookings.push_back(all);
    return bookings;
}

PartsByRate SpreadByRate(const std::vector<HeldShare>& held, const std::vector<Money>& taken, Money amount, Money foreign)
{
    PartsByRate spread;
    Money total;
    for (const Money& part : taken)
        total += part;
    // Whatever the taken parts do not cover of the base amount becomes the revaluation.
    spread.revaluation = amount - total;
    // One foreign part per row, in proportion to its taken part.
    const std::vector<Money> foreignParts = platform::SplitInProportion(foreign, taken);

    // The rows of each rate, in ascending order of rates.
    std::map<Money, std::vector<std::size_t>> byRate;
    // The map orders the rates ascending by `Money`.
    for (std::size_t i = 0; i < held.size(); ++i)
        byRate[held[i].MwSt_Prozent].push_back(i);
    for (const auto& [rate, rows] : byRate) {
        // The rate's tax rows; the one that holds most carries the rate's net.
        std::vector<std::size_t> taxRows;
        Money net, netForeign;
        for (const std::size_t i : rows) {
            // A tax row at rate 0 is counted as net.
            if (held[i].tax && !rate.isZero()) {
                taxRows.push_back(i);
            } else {
                net += taken[i];
                netForeign += foreignParts[i];
            }
        }
        // A rate without tax rows books each nonzero row back to its own account as an untaxed
        // part, flagged parked when it waits on an interim account.
        if (taxRows.empty()) {
            for (const std::size_t i : rows)
                if (!taken[i].isZero() || !foreignParts[i].isZero())
                    spread.untaxed.push_back({held[i].Konto_Nr, held[i].Konto_Name, held[i].Spalte, taken[i],
                                              foreignParts[i], rate, held[i].IstVKonto_Nr != 0, held[i].declaredWithoutTax});
            continue;
        }
        // The tax row holding most in absolute terms (the earliest on a tie) carries the rate's
        // net; the other tax rows get a net of 0.
        std::size_t first = 0;
        for (std::size_t k = 1; k < taxRows.size(); ++k)
            if (held[taxRows[k]].BasisBetrag.abs() > held[taxRows[first]].BasisBetrag.abs())
                first = k;
        for (std::size_t k = 0; k < taxRows.size(); ++k) {
            const HeldShare& row = held[taxRows[k]];
            // The taken tax share is stored in `vat`, and `Rundungen` is raised to at least 1.
            RatedPart part{row.Konto_Nr, row.Konto_Name, rate.toDouble(), Money(), taken[taxRows[k]], Money(),
                           foreignParts[taxRows[k]], std::max(1, row.Rundungen)};
            if (k == first) {
                part.net = net;
                part.netForeign = netForeign;
            }
            spread.parts.push_back(part);
        }
    }
    return spread;
}

}  // namespace posting
