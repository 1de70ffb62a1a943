#include "app/settings/LetterTextsPage.h"

#include "books/BookkeepingState.h"

namespace app {

LetterTextsPage::LetterTextsPage(books::BookkeepingState& state)
    : state_(state)
{
}

void LetterTextsPage::reset()
{
    rgTexte = 0;
    rgTextePropertiesChange();
}

QString& LetterTextsPage::chosenText()
{
    if (rgTexte >= 1 && rgTexte <= static_cast<int>(state_.MahnungsText.size()))
        return state_.MahnungsText[static_cast<std::size_t>(rgTexte - 1)].Text;
    return state_.RechnungsText;
}

void LetterTextsPage::rgTextePropertiesChange()
{
    cxMemo1 = chosenText();
}

void LetterTextsPage::cxButton1Click()
{
    chosenText() = cxMemo1;
}

}  // namespace app
