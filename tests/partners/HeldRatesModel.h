#pragma once

#include "ExactFraction.h"

#include "platform/core/Money.h"

#include <QDate>

#include <algorithm>
#include <compare>
#include <cstdint>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace partnertests {

// A random run's own plain model of what each open item holds at each VAT rate, and of what its
// rows have declared, worked out from what each step does and never from the program's code:
// an invoice's or a credit note's lines at their codes' rates, then each settlement's share of
// what each rate still holds. It knows nothing of the database; the run feeds it.
//
// The rule, written out here on its own: a settlement of `settled` of `open` (the item's
// currency) takes the item's whole share rounded once to cents, spread first over the rates by
// what each rate holds, then within a rate over its rows by what each holds, each part rounded
// once and the largest (the first of equal ones) taking what rounding leaves, and what the rows
// stand for of the item's open amount gives up the same share, rounded once; a discount falls on
// the rows by the same spread of its base amount; all is taken where the item goes.
//
//     holding 1'000.00 + 81.00 at 8.1 % and 200.00 at none, 640.50 of 1'281.00 settled:
//     500.00 + 40.50 and 100.00
namespace heldrates {

using platform::Money;

// `amount` × `part` / `whole` from the exact fraction, rounded once to cents.
inline Money centsOf(Money amount, Money part, Money whole)
{
    return (ExactFraction::of(amount) * ExactFraction::of(part) / ExactFraction::of(whole)).inCents();
}

// `percent` % of `amount`, rounded once to cents: a discount of its open amount.
inline Money percentOf(Money amount, Money percent)
{
    return (ExactFraction::of(amount) * ExactFraction::of(percent) / 100).inCents();
}

// `total` in proportion to `amounts`, each part rounded once, the largest (the first of equal
// ones) taking what rounding leaves; amounts adding up to 0 give all to the largest.
inline std::vector<Money> proportional(Money total, const std::vector<Money>& amounts)
{
    std::vector<Money> parts(amounts.size());
    if (amounts.empty())
        return parts;
    Money whole;
    std::size_t largest = 0;
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        whole += amounts[i];
        if (amounts[i].abs() > amounts[largest].abs())
            largest = i;
    }
    Money rest = total;
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        if (i == largest || whole.isZero())
            continue;
        parts[i] = centsOf(total, amounts[i], whole);
        rest -= parts[i];
    }
    parts[largest] = rest;
    return parts;
}

}  // namespace heldrates

// One row of what an item holds: its rate (0 for a line without VAT), its real account, and
// whether it waits parked on an interim account (a debtor's VAT and revenue under the cash basis)
// or stands on its real account, declared as it was booked.
struct HeldRow {
    platform::Money rate;
    int account = 0;
    bool parked = false;
    auto operator<=>(const HeldRow&) const = default;
};
using HeldRows = std::map<HeldRow, platform::Money>;

// What each part of `rows` takes of `total`: over the rates by what each holds, then within each
// rate over its rows.
inline HeldRows spreadOver(const HeldRows& rows, platform::Money total)
{
    std::map<platform::Money, std::vector<HeldRow>> byRate;
    for (const auto& [row, amount] : rows)
        byRate[row.rate].push_back(row);
    std::vector<platform::Money> gross;
    for (const auto& [rate, keys] : byRate) {
        platform::Money sum;
        for (const HeldRow& key : keys)
            sum += rows.at(key);
        gross.push_back(sum);
    }
    const std::vector<platform::Money> rateParts = heldrates::proportional(total, gross);
    HeldRows taken;
    std::size_t k = 0;
    for (const auto& [rate, keys] : byRate) {
        std::vector<platform::Money> amounts;
        for (const HeldRow& key : keys)
            amounts.push_back(rows.at(key));
        const std::vector<platform::Money> parts = heldrates::proportional(rateParts[k++], amounts);
        for (std::size_t j = 0; j < keys.size(); ++j)
            taken[keys[j]] = parts[j];
    }
    return taken;
}

// What a settlement of `settled` of `open` (the item's currency) takes of each row: all of them
// where it settles all that is open, else the item's whole share rounded once, spread.
inline HeldRows shareOf(const HeldRows& rows, platform::Money settled, platform::Money open)
{
    if (open.isZero() || settled.abs() >= open.abs())
        return rows;
    platform::Money held;
    for (const auto& [row, amount] : rows)
        held += amount;
    return spreadOver(rows, heldrates::centsOf(held, settled, open));
}

// The quarter of a date, as the returns count it: 2025 Q2 is 2025 × 4 + 1.
inline int quarterOf(const QDate& date) { return date.year() * 4 + (date.month() - 1) / 3; }

// The items the model follows and what their rows declared, quarter by quarter. What an item's
// rows declare stands for the VAT return of the quarter of the step that declares it: a row
// standing on its real account counts as it is booked and as a write-off takes it back; a parked
// row counts when a settlement releases it (a write-off's share of it cancels and never counts);
// a discount counts as it is booked, on every row alike. So an item that is gone has declared what
// came in at each rate on the cash basis (its settlements' shares less its discounts) and what was
// invoiced less its reductions on the accrual basis.
class HeldRatesModel {
public:
    // 'D' or 'K' and the item's number: debtor and creditor items are numbered apart.
    using Key = std::pair<char, int>;
    struct Item {
        HeldRows rows;
        // The part of the item's open amount (its currency) the rows stand for: money paid or
        // paid back stands in an item without rows.
        platform::Money stands;
    };
    // What was declared, per side, rate, real account and quarter (`quarterOf`).
    using DeclaredKey = std::tuple<char, platform::Money, int, int>;

    explicit HeldRatesModel(std::vector<int> taxAccounts) : taxAccounts_(std::move(taxAccounts)) {}

    const std::map<Key, Item>& items() const { return items_; }
    const HeldRows& rows(const Key& key) const
    {
        static const HeldRows none;
        const auto found = items_.find(key);
        return found == items_.end() ? none : found->second.rows;
    }
    bool holdsParked(const Key& key) const
    {
        for (const auto& [row, amount] : rows(key))
            if (row.parked)
                return true;
        return false;
    }
    // What the rows of `side` declared at `rate` (on a tax account or not) in a quarter.
    platform::Money declared(char side, platform::Money rate, bool tax, int quarter) const
    {
        platform::Money sum;
        for (const auto& [key, amount] : declared_)
            if (std::get<0>(key) == side && std::get<1>(key) == rate && std::get<3>(key) == quarter
                && isTaxAccount(std::get<2>(key)) == tax)
                sum += amount;
        return sum;
    }

    // An invoice's or a credit note's rows given to the item (a credit note's below 0) on `date`,
    // its open amount moved by `stands`.
    void give(const Key& key, HeldRows rows, platform::Money stands, const QDate& date)
    {
        Item& item = items_[key];
        for (const auto& [row, amount] : rows) {
            add(item, row, amount);
            if (!row.parked)
                declare(key.first, row, amount, date);
        }
        item.stands += stands;
        dropIfEmpty(key);
    }
    // A settlement of `settled` of `open` (the item's currency) on `date`: it takes its share of the
    // rows (`shareOf`), whose parked ones fall due, and what the rows stand for gives up the same
    // share, all of it where it settles all that is open.
    void settle(const Key& key, platform::Money settled, platform::Money open, const QDate& date)
    {
        Item& item = items_[key];
        const platform::Money stands = open.isZero() || settled.abs() >= open.abs()
                                           ? item.stands
                                           : heldrates::centsOf(item.stands, settled, open);
        take(key, item, shareOf(item.rows, settled, open), stands, date);
    }
    // All the item holds is settled; it holds nothing after.
    void settleAll(const Key& key, const QDate& date)
    {
        const auto found = items_.find(key);
        if (found == items_.end())
            return;
        take(key, found->second, found->second.rows, found->second.stands, date);
        items_.erase(key);
    }
    // Rows written off: what stood on its real accounts comes back, what was parked cancels.
    void writeOff(const Key& key, HeldRows taken, const QDate& date)
    {
        Item& item = items_[key];
        for (const auto& [row, amount] : taken) {
            add(item, row, -amount);
            if (!row.parked)
                declare(key.first, row, -amount, date);
        }
        dropIfEmpty(key);
    }
    // A discount's parts, booked on the real accounts; the settlement that grants it takes the rows.
    void discount(const Key& key, const HeldRows& parts, const QDate& date)
    {
        for (const auto& [row, amount] : parts)
            declare(key.first, row, -amount, date);
    }
    // The item goes into another (a remainder's new number, a split voucher's item, an offset's kept item).
    void carry(const Key& from, const Key& to)
    {
        const auto found = items_.find(from);
        if (found == items_.end() || from == to)
            return;
        const Item moved = found->second;
        items_.erase(found);
        Item& into = items_[to];
        for (const auto& [row, amount] : moved.rows)
            add(into, row, amount);
        into.stands += moved.stands;
        dropIfEmpty(to);
    }
    // What stands beyond `open` (the item's currency) in the item an offset kept was joined to
    // money: settled, all of it where the two differ in sign.
    void settleBeyond(const Key& key, platform::Money open, const QDate& date)
    {
        const auto found = items_.find(key);
        if (found == items_.end())
            return;
        const platform::Money stands = found->second.stands;
        if ((stands < platform::Money()) != (open < platform::Money()) || open.isZero())
            settleAll(key, date);
        else if (stands.abs() > open.abs())
            settle(key, stands - open, stands, date);
    }

private:
    // Rows taken off the item: the parked ones fall due. `stands` is what they stop standing for.
    void take(const Key& key, Item& item, HeldRows taken, platform::Money stands, const QDate& date)
    {
        for (const auto& [row, amount] : taken) {
            add(item, row, -amount);
            if (row.parked)
                declare(key.first, row, amount, date);
        }
        item.stands -= stands;
        dropIfEmpty(key);
    }
    static void add(Item& item, const HeldRow& row, platform::Money amount)
    {
        platform::Money& held = item.rows[row];
        held += amount;
        if (held.isZero())
            item.rows.erase(row);
    }
    void dropIfEmpty(const Key& key)
    {
        const auto found = items_.find(key);
        if (found != items_.end() && found->second.rows.empty() && found->second.stands.isZero())
            items_.erase(found);
    }
    bool isTaxAccount(int account) const
    {
        return std::find(taxAccounts_.begin(), taxAccounts_.end(), account) != taxAccounts_.end();
    }
    void declare(char side, const HeldRow& row, platform::Money amount, const QDate& date)
    {
        declared_[{side, row.rate, row.account, quarterOf(date)}] += amount;
    }

    std::vector<int> taxAccounts_;
    std::map<Key, Item> items_;
    std::map<DeclaredKey, platform::Money> declared_;
};

}  // namespace partnertests
