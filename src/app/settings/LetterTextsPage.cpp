/*
 * Keeps an edit copy of the seven letter texts apart from the bookkeeping state. `reset` loads
 * every copy from the state, and choosing another entry first stores the memo into the copy of the
 * entry shown before. "Speichern" writes the shown copy back and "OK" writes all seven. Entry 0
 * maps to the invoice text and entries 1 to 6 to the dunning texts.
 */
#include "app/settings/LetterTextsPage.h"

#include "books/BookkeepingState.h"

namespace app {

LetterTextsPage::LetterTextsPage(books::BookkeepingState& state)
    : state_(state)
{
    // The dunning texts plus the one invoice text must number `kTexts`, so the index range of
    // `stateText` matches `typed_`.
    static_assert(std::tuple_size_v<decltype(state_.MahnungsText)> + 1 == kTexts);
}

QString& LetterTextsPage::stateText(int entry)
{
    // Entry 3, for example, maps to `MahnungsText[2]`; entry 0 and any out-of-range entry map to
    // the invoice text.
    if (entry >= 1 && entry < static_cast<int>(kTexts))
        return state_.MahnungsText[static_cast<std::size_t>(entry - 1)].Text;
    return state_.RechnungsText;
}

void LetterTextsPage::reset()
{
    for (std::size_t entry = 0; entry < kTexts; ++entry)
        typed_[entry] = stateText(static_cast<int>(entry));
    rgTexte = 0;
    shown_ = 0;
    cxMemo1 = typed_[0];
}

void LetterTextsPage::keepTyped()
{
    typed_[static_cast<std::size_t>(shown_)] = cxMemo1;
}

void LetterTextsPage::rgTextePropertiesChange()
{
    keepTyped();
    // A choice outside 0 to 6 shows the invoice entry instead of indexing past `typed_`.
    shown_ = rgTexte >= 0 && rgTexte < static_cast<int>(kTexts) ? rgTexte : 0;
    cxMemo1 = typed_[static_cast<std::size_t>(shown_)];
}

void LetterTextsPage::cxButton1Click()
{
    keepTyped();
    // The memo's text is first kept in `typed_`, so a later "OK" writes the same text again rather
    // than an older copy.
    stateText(shown_) = cxMemo1;
}

void LetterTextsPage::saveAll()
{
    keepTyped();
    for (std::size_t entry = 0; entry < kTexts; ++entry)
        stateText(static_cast<int>(entry)) = typed_[entry];
}

}  // namespace app
