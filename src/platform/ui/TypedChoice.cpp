/*
 * Picks the pick-list item a typed text chooses in three passes over the list: a key or whole text
 * equal to it, then the same leading number, then a text or key that begins with it. Each pass
 * goes through `firstWhere`, so within a pass the topmost item wins, and an earlier pass beats a
 * later one wherever its item stands. `typedChoice` is `typedMatch` without the exact flag.
 */
#include "platform/ui/TypedChoice.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace platform {
namespace {

bool allDigits(const QString& text)
{
    // An empty word counts as no number, so it falls back to the plain text comparison.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// A number without its leading zeros ("0045" and "45" are one number); "0" stays "0".
QString withoutLeadingZeros(const QString& digits)
{
    qsizetype first = 0;
    // Stopping one short of the end keeps the last digit, so "000" becomes "0" rather than an
    // empty text.
    while (first + 1 < digits.size() && digits.at(first) == QLatin1Char('0'))
        ++first;
    return digits.mid(first);
}

bool sameNumber(const QString& text, const QString& typed)
{
    // The first word, with leading spaces skipped: "  0045 Kleinkunde" gives "0045".
    const QString number = text.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    if (allDigits(number) && allDigits(typed))
        return withoutLeadingZeros(number) == withoutLeadingZeros(typed);
    // A word that is not all digits, such as "U81", must equal the typed text, case aside.
    return number.compare(typed, Qt::CaseInsensitive) == 0;
}

// The first item whose key or text passes the test, or -1.
int firstWhere(const QStringList& texts, const QStringList& keys, const std::function<bool(const QString&)>& test)
{
    for (qsizetype i = 0; i < texts.size(); ++i) {
        // An item past the end of `keys` is tested by its text alone.
        if ((i < keys.size() && test(keys.at(i))) || test(texts.at(i)))
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

TypedMatch typedMatch(const QStringList& texts, const QStringList& keys, const QString& typed)
{
    if (typed.isEmpty())
        return {};
    const auto whole = [&typed](const QString& text) { return text.compare(typed, Qt::CaseInsensitive) == 0; };
    const auto number = [&typed](const QString& text) { return sameNumber(text, typed); };
    // With the header's list, "10000" fails both of these passes ("1000" and "100001" are other
    // numbers) and reaches the prefix pass, which finds index 1 but not as exact.
    for (const auto& test : std::initializer_list<std::function<bool(const QString&)>>{whole, number}) {
        if (const int choice = firstWhere(texts, keys, test); choice >= 0)
            return {choice, true};
    }
    const auto start = [&typed](const QString& text) { return text.startsWith(typed, Qt::CaseInsensitive); };
    return {firstWhere(texts, keys, start), false};
}

int typedChoice(const QStringList& texts, const QStringList& keys, const QString& typed)
{
    return typedMatch(texts, keys, typed).index;
}

}  // namespace platform
