// Typing into a pick list chooses by what was typed, wherever the list stood: an account's exact
// number chooses that account, a beginning the first item from the top that begins so. The choice
// is taken when the typing ends, and a text the list's owner names a reason for is refused whole.

#include "platform/ui/FormBinder.h"
#include "platform/ui/Picker.h"
#include "platform/ui/PickerBox.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using platform::ItemOrder;
using platform::Picker;

// An account picker as the batch window fills it: partners among the accounts, in text order.
using AccountPicker = Picker<int, ItemOrder::ByText>;

void fillAccounts(AccountPicker& picker)
{
    picker.addItems({{"1000 Kasse", 1000},
                     {"100001 Alpen Treuhand AG", 100001},
                     {"100002 Wellness Aare GmbH", 100002},
                     {"1010 Post", 1010},
                     {"0045 Kleinkunde", 45},
                     {"1109 Delkredere", 1109},
                     {"4500 Energie", 4500}});
}

struct TypingCase {
    const char* typed;
    const char* startsOn;   // null: nothing chosen before
    const char* chosen;     // null: no item fits, the choice stays as it was
};

QString textOf(const char* text)
{
    return text ? QString::fromLatin1(text) : QString();
}

const TypingCase kTypingCases[] = {
    {"1000", "100002 Wellness Aare GmbH", "1000 Kasse"},
    {"1000", nullptr, "1000 Kasse"},
    {"1000", "1000 Kasse", "1000 Kasse"},
    {"100002", "1000 Kasse", "100002 Wellness Aare GmbH"},
    {"100001", "100002 Wellness Aare GmbH", "100001 Alpen Treuhand AG"},
    {"10000", "1010 Post", "100001 Alpen Treuhand AG"},   // a beginning: the first from the top
    {"1", "1010 Post", "1000 Kasse"},
    {"101", "100002 Wellness Aare GmbH", "1010 Post"},
    {"45", "4500 Energie", "0045 Kleinkunde"},            // the number, though shown with zeros
    {"0045", nullptr, "0045 Kleinkunde"},
    {"450", "0045 Kleinkunde", "4500 Energie"},
    {"9", "1010 Post", nullptr},
    {"1100", "1010 Post", nullptr},                       // "110" begins 1109, "1100" nothing: no neighbour
    {"9", nullptr, nullptr},
};

std::string traceOf(const TypingCase& c)
{
    return std::string(c.typed) + " on " + (c.startsOn ? c.startsOn : "(none)");
}

TEST(PickerTyping, ChoosesByTheTypedTextWhereverThePickerStood)
{
    AccountPicker picker;
    fillAccounts(picker);
    for (const TypingCase& c : kTypingCases) {
        SCOPED_TRACE(traceOf(c));
        EXPECT_EQ(picker.IndexOfTyped(QString::fromLatin1(c.typed)), c.chosen ? picker.IndexOf(textOf(c.chosen)) : -1);
    }
}

// The same typed into the picker's widget and left with Tab, as the bookkeeper enters a booking.
class PickerWidgetTyping : public testing::Test {
protected:
    PickerWidgetTyping()
        : binder(&window)
    {
        fillAccounts(accounts);
        accounts.onChange([this] { ++changes; });
        vat.addItems({{"U81", 81, "U81  8.1 % (inkl.)"}, {"U81N", 82, "U81N  8.1 % (exkl.)"}, {"U26", 26, "U26  2.6 %"}});
        accountBox = binder.picker(accounts);
        vatBox = binder.picker(vat);
        next = new QLineEdit(&window);
        platform::FormBinder::setTabOrder({accountBox, vatBox, next});
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Focus, type, Tab: what the field held before plays no part.
    void typeInto(QComboBox* box, const char* typed)
    {
        box->setFocus();
        QTest::keyClicks(box, QString::fromLatin1(typed));
        QTest::keyClick(box, Qt::Key_Tab);
    }

    QWidget window;
    platform::FormBinder binder;
    AccountPicker accounts;
    Picker<int> vat;
    int changes = 0;
    platform::PickerBox* accountBox = nullptr;
    platform::PickerBox* vatBox = nullptr;
    QLineEdit* next = nullptr;
};

TEST_F(PickerWidgetTyping, AnAccountsNumberAndTabChooseItFromAnyStart)
{
    for (const TypingCase& c : kTypingCases) {
        SCOPED_TRACE(traceOf(c));
        accounts.setItemIndex(c.startsOn ? accounts.IndexOf(textOf(c.startsOn)) : -1);
        binder.refresh();
        typeInto(accountBox, c.typed);
        EXPECT_EQ(accounts.Text(), textOf(c.chosen ? c.chosen : c.startsOn));
        EXPECT_EQ(accountBox->currentText(), accounts.Text());
        EXPECT_EQ(QApplication::focusWidget(), vatBox);
    }
}

// The booking: the line before left the debtor chosen; "1000" and Tab give the cash
// account, and the account's change handling runs for it.
TEST_F(PickerWidgetTyping, TheCashAccountTypedOverADebtorIsTheCashAccount)
{
    accounts.selectText(QStringLiteral("100002 Wellness Aare GmbH"));
    binder.refresh();
    changes = 0;
    typeInto(accountBox, "1000");
    ASSERT_NE(accounts.current(), nullptr);
    EXPECT_EQ(*accounts.current(), 1000);
    EXPECT_GE(changes, 1);
}

// A code is typed by its key, also where a longer code begins the same; a pause starts anew.
TEST_F(PickerWidgetTyping, ACodeIsChosenByItsKey)
{
    vat.selectText(QStringLiteral("U81N"));
    binder.refresh();
    typeInto(vatBox, "u81");
    EXPECT_EQ(vat.Text(), QStringLiteral("U81"));
    typeInto(vatBox, "U81N");
    EXPECT_EQ(vat.Text(), QStringLiteral("U81N"));
    vatBox->setFocus();
    QTest::keyClicks(vatBox, QStringLiteral("U8"));
    QTest::qWait(QApplication::keyboardInputInterval() + 100);
    QTest::keyClicks(vatBox, QStringLiteral("U2"));
    QTest::keyClick(vatBox, Qt::Key_Tab);
    EXPECT_EQ(vat.Text(), QStringLiteral("U26"));
}

// The typed choice shows at once but is taken when the typing ends: the change handling runs
// once, for the account typed in full, not for "1000" on the way to "1010". Backspace takes back a
// key, Escape drops the typing.
TEST_F(PickerWidgetTyping, TheTypedChoiceIsTakenWhenTheTypingEnds)
{
    accounts.selectText(QStringLiteral("4500 Energie"));
    binder.refresh();
    changes = 0;
    accountBox->setFocus();
    QTest::keyClicks(accountBox, QStringLiteral("1010"));
    EXPECT_EQ(accountBox->currentText(), QStringLiteral("1010 Post"));
    EXPECT_EQ(accounts.Text(), QStringLiteral("4500 Energie"));
    EXPECT_EQ(changes, 0);
    QTest::keyClick(accountBox, Qt::Key_Tab);
    EXPECT_EQ(accounts.Text(), QStringLiteral("1010 Post"));
    EXPECT_EQ(changes, 1);

    // Backspace takes back a key typed wrong.
    accountBox->setFocus();
    QTest::keyClicks(accountBox, QStringLiteral("1009"));
    QTest::keyClick(accountBox, Qt::Key_Backspace);
    QTest::keyClicks(accountBox, QStringLiteral("0"));
    QTest::keyClick(accountBox, Qt::Key_Tab);
    EXPECT_EQ(accounts.Text(), QStringLiteral("1000 Kasse"));
    EXPECT_EQ(changes, 2);

    accountBox->setFocus();
    QTest::keyClicks(accountBox, QStringLiteral("45"));
    QTest::keyClick(accountBox, Qt::Key_Escape);
    EXPECT_EQ(accountBox->currentText(), QStringLiteral("1000 Kasse"));
    EXPECT_EQ(accounts.Text(), QStringLiteral("1000 Kasse"));
    EXPECT_EQ(changes, 2);
}

// A text the list's owner gives a reason for is refused whole: the choice stays as it was, not on
// the neighbour shown on the way ("110" is "1109 Delkredere"), the reason is told, and the
// keyboard stays in the list. A beginning without a reason still chooses.
TEST_F(PickerWidgetTyping, ATextTheOwnerLeftOutIsRefusedWholeWithTheReason)
{
    QStringList told;
    accountBox->refuseLeftOut(
        [](const QString& typed) { return typed == QStringLiteral("1100") ? QStringLiteral("Sammelkonto") : QString(); },
        [&told](const QString& reason) { told << reason; });
    accounts.selectText(QStringLiteral("1000 Kasse"));
    binder.refresh();
    changes = 0;
    accountBox->setFocus();
    QTest::keyClicks(accountBox, QStringLiteral("110"));
    EXPECT_EQ(accountBox->currentText(), QStringLiteral("1109 Delkredere"));
    QTest::keyClicks(accountBox, QStringLiteral("0"));
    QTest::keyClick(accountBox, Qt::Key_Tab);
    EXPECT_EQ(told, QStringList{QStringLiteral("Sammelkonto")});
    EXPECT_EQ(accounts.Text(), QStringLiteral("1000 Kasse"));
    EXPECT_EQ(accountBox->currentText(), QStringLiteral("1000 Kasse"));
    EXPECT_EQ(QApplication::focusWidget(), accountBox);
    EXPECT_EQ(changes, 0);

    typeInto(accountBox, "10000");
    EXPECT_EQ(accounts.Text(), QStringLiteral("100001 Alpen Treuhand AG"));
    EXPECT_EQ(told.size(), 1);
}

}  // namespace
