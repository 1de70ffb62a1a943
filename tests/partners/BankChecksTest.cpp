// The bank checks and the open-item vocabulary.

#include "books/partners/BankChecks.h"
#include "books/partners/OpenItemState.h"

#include <gtest/gtest.h>

namespace {

TEST(BankChecks, IbanIsNormalisedAndCheckedModulo97)
{
    // The leading blank, the lower case and the blanks between groups are all dropped, which gives
    // the form the check-digit test takes.
    EXPECT_EQ(books::normalisedIban(QStringLiteral(" ch93 0076 2011 6238 5295 7")), QStringLiteral("CH9300762011623852957"));
    EXPECT_TRUE(books::ibanCheckDigitsValid(QStringLiteral("CH9300762011623852957")));
    EXPECT_TRUE(books::ibanCheckDigitsValid(QStringLiteral("DE89370400440532013000")));
    // This is the same account as the first valid case, with 94 instead of 93 as check digits, so
    // a change of one digit must fail the modulo-97 test.
    EXPECT_FALSE(books::ibanCheckDigitsValid(QStringLiteral("CH9400762011623852957")));
    // A hyphen is not normalised away, and such a text fails the check instead of being read as a
    // short account.
    EXPECT_FALSE(books::ibanCheckDigitsValid(QStringLiteral("CH93-0076")));
}

TEST(BankChecks, PostalAccountFormAndCheckDigit)
{
    // form is nullopt where the typed text gives no account, and digitValid is read only where a
    // form exists.
    struct Case { const char* typed; std::optional<QString> form; bool digitValid; };
    // Nine digits without separators split as 2, 6 and 1, with the middle kept at six digits,
    // while a typed middle part keeps its own length. Seven digits in the middle are refused.
    const Case cases[] = {
        {"01-162-8", QStringLiteral("01 - 162 - 8"), true},
        {"80 - 2 - 2", QStringLiteral("80 - 2 - 2"), true},
        {"800000025", QStringLiteral("80 - 000002 - 5"), false},
        {"01-162-9", QStringLiteral("01 - 162 - 9"), false},
        {"80-1234567-1", std::nullopt, false},
        {"abc", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto form = books::postalAccountForm(QString::fromLatin1(c.typed));
        EXPECT_EQ(form, c.form);
        if (form)
            EXPECT_EQ(books::postalAccountCheckDigitValid(*form), c.digitValid);
    }
}

TEST(OpenItemStates, LettersIconsAndPayable)
{
    using books::OpenItemState;
    // Several states share one icon, and in this table only B and None are not payable, so each
    // mapping is checked state by state.
    struct Case { OpenItemState state; const char* letter; const char* icon; bool payable; };
    const Case cases[] = {
        {OpenItemState::A, "A", "A.ico", true},  {OpenItemState::R, "R", "A.ico", true},
        {OpenItemState::U, "U", "A.ico", true},  {OpenItemState::B, "B", "SP.ico", false},
        {OpenItemState::M, "M", "M.ico", true},  {OpenItemState::F, "F", "S.ico", true},
        {OpenItemState::G, "G", "MP.ico", true}, {OpenItemState::None, "", "E.ico", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        EXPECT_EQ(books::letterOf(c.state), QString::fromLatin1(c.letter));
        EXPECT_EQ(books::stateOfLetter(QString::fromLatin1(c.letter)), c.state);
        EXPECT_EQ(books::iconFileOf(c.state), QString::fromLatin1(c.icon));
        EXPECT_EQ(books::isPayable(c.state), c.payable);
    }
    // A letter outside the table falls back to None, the same state the empty letter gives.
    EXPECT_EQ(books::stateOfLetter(QStringLiteral("X")), OpenItemState::None);
}

}  // namespace
