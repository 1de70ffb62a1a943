#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Which item of a pick list a typed text chooses, wherever the list stood: the item whose key or
// whole text is the typed text; else the item whose number is the typed number (the first word of
// its text, leading zeros aside, so "45" finds "0045 Kleinkunde"); else the first item from the
// top that begins with the typed text; else none (-1). Case does not count.
//
//     typedChoice({"1000 Kasse", "100001 Alpen AG", "100002 Wellness Aare GmbH", "1010 Post"}, {}, "1000") == 0
//     typedChoice(same list, {}, "10000") == 1      // the first that begins with it
//
// `keys` (may be shorter or empty) are what an item is known by where its text says more: the VAT
// code "U81" of "U81  8.1 % (inkl.)".
int typedChoice(const QStringList& texts, const QStringList& keys, const QString& typed);

// The same choice, and whether the typed text names the item itself (its key, whole text or
// number) rather than only beginning it: "1000" names "1000 Kasse", "2000" only begins "200001 …".
struct TypedMatch {
    int index = -1;
    bool exact = false;
};
TypedMatch typedMatch(const QStringList& texts, const QStringList& keys, const QString& typed);

}  // namespace platform
