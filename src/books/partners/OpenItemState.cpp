/*
 * Translates between the open-item states and their stored letters through one table, in both
 * directions, and maps each state to the icon file it shows.
 */
#include "books/partners/OpenItemState.h"

#include <array>
#include <utility>

namespace books {

namespace {

// None has no entry, so `letterOf(None)` gives an empty text and no letter reads as None other
// than by failing the lookup.
constexpr std::array<std::pair<OpenItemState, char>, 7> kLetters{{
    {OpenItemState::A, 'A'}, {OpenItemState::R, 'R'}, {OpenItemState::U, 'U'}, {OpenItemState::B, 'B'},
    {OpenItemState::M, 'M'}, {OpenItemState::F, 'F'}, {OpenItemState::G, 'G'},
}};

}  // namespace

QString letterOf(OpenItemState state)
{
    for (const auto& [known, letter] : kLetters)
        if (known == state)
            return QString(QLatin1Char(letter));
    return {};
}

OpenItemState stateOfLetter(const QString& letter)
{
    const QString trimmed = letter.trimmed();
    // Blanks around the letter are dropped, so " A " reads as A; an empty text or more than one
    // character reads as None, and the match is case-sensitive ("a" is None).
    if (trimmed.size() != 1)
        return OpenItemState::None;
    for (const auto& [state, known] : kLetters)
        if (trimmed.at(0) == QLatin1Char(known))
            return state;
    return OpenItemState::None;
}

QString iconFileOf(OpenItemState state)
{
    switch (state) {
    case OpenItemState::A:
    case OpenItemState::R:
    case OpenItemState::U: return QStringLiteral("A.ico");
    case OpenItemState::B: return kIconMergedPayment;
    case OpenItemState::M: return kIconDunningDue;
    case OpenItemState::F: return QStringLiteral("S.ico");
    case OpenItemState::G: return QStringLiteral("MP.ico");
    case OpenItemState::None: break;
    }
    // None leaves the switch and gets the icon of nothing pending.
    return kIconNothingPending;
}

bool isPayable(OpenItemState state)
{
    // Every state but B and None may be paid or offset.
    return state != OpenItemState::B && state != OpenItemState::None;
}

}  // namespace books
