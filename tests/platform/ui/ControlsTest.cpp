// The kit of window controls: change handlers run once per change, a pick list's index, text and
// object agree, and an amount that cannot be read is kept and reported.

#include "platform/ui/AmountEdit.h"
#include "platform/ui/Picker.h"
#include "platform/ui/TextEdit.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using platform::AmountEdit;
using platform::ItemOrder;
using platform::Money;
using platform::Picker;
using platform::TextCombo;

// Turns an amount text into Money by dereferencing the parse result, so only texts that parse are
// passed here.
Money m(const char* text)
{
    return *Money::parse(QString::fromLatin1(text));
}

// One control of each kind, each counting the runs of its handler.
struct Controls {
    Picker<int> picker;
    TextCombo text;
    AmountEdit amount;
    int runs = 0;

    // Two items are added so that index 1 and the text "Kasse" have something to choose. All three
    // handlers raise the same counter, so a case's expected runs are the total over every control
    // it touches.
    Controls()
    {
        picker.addItems({{"Bank", 1020}, {"Kasse", 1000}});
        // Taking each control through platform::Control lets one loop attach the same counting
        // handler to all three kinds.
        for (platform::Control* control : std::initializer_list<platform::Control*>{&picker, &text, &amount})
            control->onChange([this] { ++runs; });
    }
};

// One change scenario: the name becomes the test's name, the change is applied to a fresh
// Controls, and runs is the total handler count expected afterwards.
struct HandlerCase {
    const char* name;
    std::function<void(Controls&)> change;
    int runs;
};

class ChangeHandler : public testing::TestWithParam<HandlerCase> {};

TEST_P(ChangeHandler, RunsOncePerChange)
{
    Controls controls;
    GetParam().change(controls);
    EXPECT_EQ(controls.runs, GetParam().runs);
}

// Index and text skip a repeat of the same value, while an amount runs again even when equal. With
// "Kasse" chosen (1 run), selecting "Post", which no item has, drops the choice (2 runs). Adding
// items after index 0 likewise gives 2.
INSTANTIATE_TEST_SUITE_P(
    Kit, ChangeHandler,
    testing::Values(
        HandlerCase{"index", [](Controls& c) { c.picker.setItemIndex(1); }, 1},
        HandlerCase{"same index again", [](Controls& c) { c.picker.setItemIndex(1); c.picker.setItemIndex(1); }, 1},
        HandlerCase{"text of no item while none chosen", [](Controls& c) { c.picker.selectText("Post"); }, 0},
        HandlerCase{"text of no item after one", [](Controls& c) { c.picker.selectText("Kasse"); c.picker.selectText("Post"); }, 2},
        HandlerCase{"new items drop the choice", [](Controls& c) { c.picker.setItemIndex(0); c.picker.addItems({{"Post", 1010}}); }, 2},
        HandlerCase{"text", [](Controls& c) { c.text.Text = QStringLiteral("Miete"); }, 1},
        HandlerCase{"same text again", [](Controls& c) { c.text.Text = QStringLiteral("Miete"); c.text.Text = QStringLiteral("Miete"); }, 1},
        HandlerCase{"amount, also when equal", [](Controls& c) { c.amount.setValue(m("5")); c.amount.setValue(m("5")); }, 2},
        HandlerCase{"typed amount", [](Controls& c) { c.amount.setText(QStringLiteral("12.50")); }, 1},
        HandlerCase{"unreadable amount", [](Controls& c) { c.amount.setText(QStringLiteral("abc")); }, 1}),
    [](const testing::TestParamInfo<HandlerCase>& info) {
        std::string name = info.param.name;
        // Test names may hold only letters, digits and underscores, so "same index again" becomes
        // "same_index_again".
        std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

TEST(ControlKit, CopyingAControlKeepsItsOwnHandler)
{
    TextCombo combo;
    int runs = 0;
    combo.onChange([&runs] { ++runs; });
    combo.Items = {QStringLiteral("Miete")};
    combo.Text = QStringLiteral("Miete");
    // The handler set before is expected to run again for "Lohn" after the fresh TextCombo is
    // assigned, while the items come from the new, empty one.
    combo = TextCombo();
    combo.Text = QStringLiteral("Lohn");
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(combo.Items.isEmpty());
}

TEST(PickerTest, IndexTextAndObjectAgreeInBothOrders)
{
    Picker<int> asAdded;
    Picker<int, ItemOrder::ByText> byText;
    // "Kasse" appears twice, so the order of equal texts can be checked: in text order, 1000 stays
    // before 1001.
    const std::vector<Picker<int>::Item> items = {{"Kasse", 1000}, {"Bank", 1020}, {"Kasse", 1001}};
    asAdded.addItems(items);
    byText.addItems({{"Kasse", 1000}, {"Bank", 1020}, {"Kasse", 1001}});

    EXPECT_EQ(asAdded.texts(), (QStringList{"Kasse", "Bank", "Kasse"}));
    EXPECT_EQ(byText.texts(), (QStringList{"Bank", "Kasse", "Kasse"}));
    // The first item added of equal texts is the one found.
    asAdded.selectText("Kasse");
    byText.selectText("Kasse");
    EXPECT_EQ(asAdded.ItemIndex(), 0);
    // "Bank" sorts first in text order, so the first "Kasse" is at index 1 there, yet it is still
    // the object 1000.
    EXPECT_EQ(byText.ItemIndex(), 1);
    EXPECT_EQ(*asAdded.current(), 1000);
    EXPECT_EQ(*byText.current(), 1000);
    EXPECT_EQ(byText.Text(), QStringLiteral("Kasse"));

    byText.setItemIndex(2);
    EXPECT_EQ(*byText.current(), 1001);
    byText.setItemIndex(3);  // outside the list: nothing chosen
    EXPECT_EQ(byText.ItemIndex(), -1);
    EXPECT_EQ(byText.current(), nullptr);
    EXPECT_EQ(byText.Text(), QString());
    // A text no item has gives -1, the same value as "nothing chosen".
    EXPECT_EQ(byText.IndexOf("Post"), -1);
}

struct AmountCase {
    const char* typed;
    // A null amount means the typed text must be refused.
    const char* amount;  // null: not an amount
};

class AmountReading : public testing::TestWithParam<AmountCase> {};

// The edit starts at 99, so an unreadable text must yield zero rather than the old amount.
TEST_P(AmountReading, ReadsSwissAmountsAndKeepsWhatIsNone)
{
    AmountEdit edit;
    edit.setValue(m("99"));
    const QString typed = QString::fromUtf8(GetParam().typed);
    edit.setText(typed);
    if (GetParam().amount) {
        EXPECT_TRUE(edit.isValid());
        EXPECT_EQ(edit.Value(), m(GetParam().amount));
        EXPECT_EQ(edit.Text(), edit.Value().toDisplayString());
    } else {
        EXPECT_FALSE(edit.isValid());
        EXPECT_FALSE(edit.isEmpty());
        EXPECT_EQ(edit.Text(), typed);  // kept as typed, neither cleared nor the old amount
        EXPECT_TRUE(edit.Value().isZero());
    }
}

// An apostrophe groups thousands and a single comma works as the decimal point, but "1.234,50" and
// "12,3,4" are refused. Spaces around a number are dropped, so " 7 " reads as 7.
INSTANTIATE_TEST_SUITE_P(Kit, AmountReading,
                         testing::Values(AmountCase{"1'234.50", "1234.50"}, AmountCase{"1234.5", "1234.50"},
                                         AmountCase{"-12.30", "-12.30"}, AmountCase{"1234,5", "1234.50"},
                                         AmountCase{" 7 ", "7"}, AmountCase{"12,3,4", nullptr},
                                         AmountCase{"1.234,50", nullptr}, AmountCase{"abc", nullptr},
                                         AmountCase{"12.5x", nullptr}, AmountCase{"-", nullptr}));

// Each amount's display text is fed back in to check that it reads as the same amount.
TEST(AmountEditTest, ItsShownTextReadsBackAsTheSameAmount)
{
    AmountEdit edit;
    for (const char* amount : {"1234567.89", "-1000", "0.05"}) {
        edit.setValue(m(amount));
        edit.setText(edit.Text());
        EXPECT_TRUE(edit.isValid()) << amount;
        EXPECT_EQ(edit.Value(), m(amount)) << amount;
    }
}

TEST(AmountEditTest, EmptyTextClearsAndAValueMakesAnUnreadableTextValidAgain)
{
    AmountEdit edit;
    edit.setText(QStringLiteral("abc"));
    ASSERT_FALSE(edit.isValid());
    // Setting a value after an unreadable text must make the edit valid again.
    edit.setValue(m("3.50"));
    EXPECT_TRUE(edit.isValid());
    EXPECT_EQ(edit.Value(), m("3.50"));
    // Text of only spaces counts as empty: the edit is cleared yet valid, and its text is empty.
    edit.setText(QStringLiteral("  "));
    EXPECT_TRUE(edit.isEmpty());
    EXPECT_TRUE(edit.isValid());
    EXPECT_EQ(edit.Text(), QString());
}

}  // namespace
