/*
 * Computes the range of free numbers for inserting an account, group or supergroup into a chart
 * list, before a node or below it. The list is treated as ordered, and an account's group and
 * supergroup numbers come from `StructAB_Nr` and `StructA_Nr`. The searches run over the list's
 * order, not over sorted numbers. A range whose maximum falls below its minimum is marked
 * impossible and carries a refusal text. Charts that are not `KmuSystem` get a plain range from 1
 * instead of list-based limits.
 */
#include "books/collection/NumberingRules.h"

#include <optional>

namespace books {

QString elementTypName(ChartElement element)
{
    switch (element) {
    case ChartElement::Konto:
        return QStringLiteral("Konto");
    case ChartElement::Group:
        return QStringLiteral("Group");
    case ChartElement::SuperGroup:
        return QStringLiteral("SuperGroup");
    }
    return {};
}

namespace {

using Index = std::optional<std::size_t>;

template <class Match>
Index firstIndex(const KontoList& list, Match match)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (match(*list[i]))
            return i;
    }
    return std::nullopt;
}

// The group number of the nearest entry before `index` that belongs to a group.
std::optional<int> groupBefore(const KontoList& list, std::size_t index)
{
    // Walks back from `index - 1`. Entries with group number 0 do not belong to a group and are
    // passed over.
    for (std::size_t j = index; j > 0; --j) {
        if (list[j - 1]->StructAB_Nr != 0)
            return list[j - 1]->StructAB_Nr;
    }
    return std::nullopt;
}

// The group number of the nearest entry from `index` on that belongs to a group.
std::optional<int> groupFrom(const KontoList& list, std::size_t index)
{
    for (std::size_t j = index; j < list.size(); ++j) {
        if (list[j]->StructAB_Nr != 0)
            return list[j]->StructAB_Nr;
    }
    return std::nullopt;
}

// An empty range becomes a refusal, while a range of one number is kept: 4..4 is allowed, 5..4 is
// refused.
NumberRange refusedWhenEmpty(NumberRange range, const QString& message)
{
    if (range.Max_Nr < range.Min_Nr) {
        range.Insert_Possible = false;
        range.refusal = message;
    }
    return range;
}

bool numbered(ChartType chart)
{
    return chart == ChartType::KmuSystem;
}

// With 10100 before 10200 in the same group and supergroup, the range is 10101..10199. Without
// such a neighbour, 10200 in group 2 gives a minimum of 10000 + 200 = 10200 and a maximum of
// 10199, which is refused.
NumberRange kontoBefore(const KontoList& list, int kontoNr)
{
    NumberRange range;
    const Index i = firstIndex(list, [&](const TKonto& k) { return k.Konto_Nr == kontoNr; });
    const TKonto* konto = i ? list[*i].get() : nullptr;
    const TKonto* previous = (i && *i > 0) ? list[*i - 1].get() : nullptr;
    if (konto && previous && previous->StructAB_Nr == konto->StructAB_Nr
        && previous->StructA_Nr == konto->StructA_Nr) {
        range.Min_Nr = previous->Konto_Nr + 1;
    } else {
        range.Min_Nr = (kontoNr / 10000) * 10000 + (konto ? konto->StructAB_Nr : 0) * 100;
    }
    range.Max_Nr = kontoNr - 1;
    return refusedWhenEmpty(range, numbering::kNoKontoHere);
}

NumberRange groupBeforeGroup(const KontoList& list, int groupNr)
{
    NumberRange range;
    const Index i = firstIndex(list, [&](const TKonto& k) { return k.StructAB_Nr == groupNr; });
    // The minimum is one above the nearest earlier group, or 1 when none exists. Group 5 after
    // group 3 gives 4..4.
    range.Min_Nr = i ? groupBefore(list, *i).value_or(0) + 1 : 1;
    range.Max_Nr = groupNr - 1;
    return refusedWhenEmpty(range, numbering::kNoGroupHere);
}

NumberRange superGroupBefore(const KontoList& list, ColumnClass spalte, int superGroupNr)
{
    NumberRange range;
    const Index i = firstIndex(list, [&](const TKonto& k) { return k.StructA_Nr == superGroupNr; });
    if (i && *i > 0)
        range.Min_Nr = list[*i - 1]->StructA_Nr + 1;
    else
        range.Min_Nr = spalte == ColumnClass::Liabilities ? 26 : 1;
    range.Max_Nr = superGroupNr - 1;
    return refusedWhenEmpty(range, numbering::kNoGroupHere);
}

NumberRange firstGroupOf(const KontoList& list, int superGroupNr)
{
    NumberRange range = NumberRange::between(1, 99);
    const Index i = firstIndex(list, [&](const TKonto& k) { return k.StructA_Nr == superGroupNr; });
    if (!i)
        return range;
    // The range lies strictly between the neighbouring groups: group 3 before the supergroup and
    // group 7 after it give 4..6. The defaults 0 and 100 widen the range to the ends 1 and 99.
    range.Min_Nr = groupBefore(list, *i).value_or(0) + 1;
    range.Max_Nr = groupFrom(list, *i + 1).value_or(100) - 1;
    return refusedWhenEmpty(range, numbering::kNoGroupInSystem);
}

NumberRange kontoAtEndOf(const KontoList& list, int superGroupNr, int groupNr)
{
    NumberRange range;
    auto inGroup = [&](const TKonto& k) { return k.StructA_Nr == superGroupNr && k.StructAB_Nr == groupNr; };
    Index last = firstIndex(list, inGroup);
    if (!last)
        return range;
    // Extends `last` to the end of the contiguous run that matches, so a later matching entry
    // after a gap is not counted.
    while (*last + 1 < list.size() && inGroup(*list[*last + 1]))
        ++*last;
    const int lastNr = list[*last]->Konto_Nr;
    range.Min_Nr = lastNr + 1;
    // A last account ending in 99 fills its hundred. For example, a last account of 10215 gives
    // 10216..10299, while 10299 is refused.
    if (lastNr % 100 == 99) {
        range.Insert_Possible = false;
        range.refusal = numbering::kNoKontoHere;
    } else {
        range.Max_Nr = (range.Min_Nr / 100) * 100 + 99;
    }
    return range;
}

NumberRange groupAtEndOf(const KontoList& list, int superGroupNr)
{
    NumberRange range;
    auto inSuperGroup = [&](const TKonto& k) { return k.StructA_Nr == superGroupNr; };
    Index last = firstIndex(list, inSuperGroup);
    if (!last)
        return NumberRange::between(1, 99);
    while (*last + 1 < list.size() && inSuperGroup(*list[*last + 1]))
        ++*last;
    range.Min_Nr = list[*last]->StructAB_Nr + 1;
    range.Max_Nr = groupFrom(list, *last + 1).value_or(100) - 1;
    return refusedWhenEmpty(range, numbering::kNoGroupHere);
}

}  // namespace

NumberRange GetRangeInsertPrev(const KontoList& list, ColumnClass spalte, ChartType chart, int ActNode_Nr,
                               ChartElement ActNode_Typ)
{
    switch (ActNode_Typ) {
    case ChartElement::Konto:
        return kontoBefore(list, ActNode_Nr);
    case ChartElement::Group:
        return numbered(chart) ? groupBeforeGroup(list, ActNode_Nr) : NumberRange::between(1, ActNode_Nr - 1);
    case ChartElement::SuperGroup:
        return numbered(chart) ? superGroupBefore(list, spalte, ActNode_Nr) : NumberRange::between(1, ActNode_Nr - 1);
    }
    return {};
}

NumberRange GetRangeInsertSub(const KontoList& list, ColumnClass spalte, ChartType chart, bool NoSub,
                              int ParentNode_Nr, ChartElement ActNode_Typ, int ActNode_Nr)
{
    if (ActNode_Typ == ChartElement::Group) {
        if (NoSub) {
            // With no sub-entries, the accounts take the whole hundred of the group: if
            // `toDatabase` gives 1 for group 2, the range is 10200..10299.
            const int first = toDatabase(spalte) * 10000 + ActNode_Nr * 100;
            return NumberRange::between(first, first + 99);
        }
        return kontoAtEndOf(list, ParentNode_Nr, ActNode_Nr);
    }
    if (ActNode_Typ == ChartElement::SuperGroup) {
        // In a chart that is not numbered, the groups run from 1, or from one above the
        // supergroup's number when it already has sub-entries, up to 99.
        if (!numbered(chart))
            return NoSub ? NumberRange::between(1, 99) : NumberRange::between(ActNode_Nr + 1, 99);
        return NoSub ? firstGroupOf(list, ActNode_Nr) : groupAtEndOf(list, ActNode_Nr);
    }
    return {};
}

}  // namespace books
