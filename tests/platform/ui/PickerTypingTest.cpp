// Typing into a pick list chooses by what was typed, wherever the list stood: an account's exact
// number chooses that account, a beginning the first item from the top that begins so. The choice
// is taken when the typing ends, and a text the list's owner names a reason for is refused whole.
// Every key a person presses to type the text belongs to it (Shift, AltGr, Caps Lock, Backspace),
// with the list closed or open.

#include "platform/ui/FormBinder.h"
#include "platform/ui/Picker.h"
#include "platform/ui/PickerBox.h"
#include "platform/ui/ScriptedPrompts.h"
#include "support/PersonTyping.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using platform::ItemOrder;
using platform::Picker;
using testsupport::keyboardWidget;
using testsupport::typeAsAPerson;

// As the program's windows do (the batch window's keys, Enter as Tab): a picker's typing is ended
// before the window acts on a key, unless the key types on.
class WindowKeys : public QObject {
public:
    WindowKeys() { qApp->installEventFilter(this); }
    ~WindowKeys() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* picker = dynamic_cast<platform::PickerBox*>(watched);
        return event->type() == QEvent::KeyPress && picker && !picker->endTypingBefore(*static_cast<QKeyEvent*>(event));
    }
};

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
    const char* chosen;     // null: no item fits, the choice stays as it was and the text is said unknown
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

    // The owner leaves out "1100", a collective account; its reason lands in `told`.
    void leaveOutTheCollectiveAccount()
    {
        accountBox->refuseLeftOut(
            [](const QString& typed) { return typed == QStringLiteral("1100") ? QStringLiteral("Sammelkonto") : QString(); },
            [this](const QString& reason) { told << reason; });
    }

    // The account chosen, the keyboard in its picker, no change counted yet.
    void startOn(const char* account)
    {
        accounts.selectText(QString::fromLatin1(account));
        binder.refresh();
        changes = 0;
        accountBox->setFocus();
    }

    WindowKeys windowKeys;
    QWidget window;
    platform::FormBinder binder;
    AccountPicker accounts;
    Picker<int> vat;
    int changes = 0;
    platform::PickerBox* accountBox = nullptr;
    platform::PickerBox* vatBox = nullptr;
    QLineEdit* next = nullptr;
    QStringList told;
    platform::ScriptedPrompts prompts;
};

TEST_F(PickerWidgetTyping, AnAccountsNumberAndTabChooseItFromAnyStart)
{
    binder.tellThrough(prompts);
    for (const TypingCase& c : kTypingCases) {
        SCOPED_TRACE(traceOf(c));
        prompts.clearMessages();
        accounts.setItemIndex(c.startsOn ? accounts.IndexOf(textOf(c.startsOn)) : -1);
        binder.refresh();
        typeInto(accountBox, c.typed);
        EXPECT_EQ(accounts.Text(), textOf(c.chosen ? c.chosen : c.startsOn));
        EXPECT_EQ(accountBox->currentText(), accounts.Text());
        // A text no item fits is said, and the keyboard stays for the one meant.
        EXPECT_EQ(prompts.messages(), c.chosen ? QStringList() : QStringList{platform::PickerBox::kNichtInListeText.arg(textOf(c.typed))});
        EXPECT_EQ(QApplication::focusWidget(), c.chosen ? static_cast<QWidget*>(vatBox) : accountBox);
    }
}

// The list's owner names what a typed text no item fits is (an account number no account has); said
// through the window's prompts, the choice as it was and the keyboard in the list, where the number
// meant is typed next.
TEST_F(PickerWidgetTyping, ANumberNoAccountHasIsSaidInTheOwnersWords)
{
    binder.tellThrough(prompts);
    accountBox->nameUnknown([](const QString& typed) { return QStringLiteral("Das Konto %1 ist nicht vorhanden!").arg(typed); });
    startOn("1000 Kasse");
    QTest::keyClicks(accountBox, QStringLiteral("100009"));
    QTest::keyClick(accountBox, Qt::Key_Tab);
    EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("Das Konto 100009 ist nicht vorhanden!")});
    EXPECT_EQ(accounts.Text(), QStringLiteral("1000 Kasse"));
    EXPECT_EQ(QApplication::focusWidget(), accountBox);
    EXPECT_EQ(changes, 0);
    QTest::keyClicks(accountBox, QStringLiteral("100001"));
    QTest::keyClick(accountBox, Qt::Key_Tab);
    EXPECT_EQ(accounts.Text(), QStringLiteral("100001 Alpen Treuhand AG"));
    EXPECT_EQ(QApplication::focusWidget(), vatBox);
    EXPECT_EQ(prompts.messages().size(), 1);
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
    leaveOutTheCollectiveAccount();
    startOn("1000 Kasse");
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

// With the list open the typed choice is the item marked in it: the arrows go on from there, Enter
// takes the typed text by the same rules as Tab with the list closed (a text left out is refused
// with its reason), and Escape drops it.
TEST_F(PickerWidgetTyping, TheOpenListMarksTheTypedChoice)
{
    leaveOutTheCollectiveAccount();
    startOn("4500 Energie");
    const auto openList = [this] {
        QTest::keyClick(accountBox, Qt::Key_F4);
        ASSERT_EQ(QApplication::activePopupWidget(), accountBox->view()->window());
    };
    openList();
    typeAsAPerson(QStringLiteral("1000"));
    EXPECT_EQ(accountBox->view()->currentIndex().data().toString(), QStringLiteral("1000 Kasse"));
    EXPECT_EQ(accounts.Text(), QStringLiteral("4500 Energie"));
    QTest::keyClick(keyboardWidget(), Qt::Key_Down);
    QTest::keyClick(keyboardWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(accounts.Text(), QStringLiteral("100001 Alpen Treuhand AG"));
    EXPECT_EQ(changes, 1);

    openList();
    typeAsAPerson(QStringLiteral("1010"));
    QTest::keyClick(keyboardWidget(), Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(accountBox->currentText(), QStringLiteral("100001 Alpen Treuhand AG"));

    openList();
    typeAsAPerson(QStringLiteral("1100"));
    QTest::keyClick(keyboardWidget(), Qt::Key_Return);
    EXPECT_EQ(told, QStringList{QStringLiteral("Sammelkonto")});
    EXPECT_EQ(accountBox->currentText(), QStringLiteral("100001 Alpen Treuhand AG"));
    EXPECT_EQ(QApplication::focusWidget(), accountBox);
    EXPECT_EQ(changes, 1);
}

// The lists the walks typed into, as their windows show them; an item's key, where it has one, is
// its data ("VM81" of "VM81  8.1 % (Saldo)").
struct ListItem {
    const char* text;
    const char* key = nullptr;
};

struct PickList {
    const char* name;
    std::vector<ListItem> items;
};

const PickList kPickLists[] = {
    {"Land", {{"CA Kanada"}, {"CH Schweiz"}, {"CN China"}, {"DE Deutschland"}, {"HK Hongkong"}}},
    {"Währung", {{"CHF"}, {"ESP"}, {"EUR"}, {"FIM"}, {"ROL"}, {"USD"}}},
    {"MwSt-Code", {{"VI26  2.6 % (inkl.)", "VI26"}, {"VM81  8.1 % (Saldo)", "VM81"}, {"V81  8.1 % (inkl.)", "V81"}}},
    {"Konto", {{"1000 Kasse"}, {"1010 Post"}, {"1020 Bank"}, {"200001 Lieferant AG"}}},
    {"Kategorie", {{"Aufwand (111)", "111"}, {"Warenerlöse (301)", "301"}, {"Dienstleistungserlöse (302)", "302"}}},
};

// Keys as typeAsAPerson takes them: capitals with Shift, "\b" Backspace, keys in brackets.
struct KeysCase {
    const char* list;
    const char* keys;
    const char* chosen;   // null: no item fits in full, the list keeps the choice it started on
    const char* said = nullptr;   // ... and says of this text that it is not in the list
};

const KeysCase kKeysCases[] = {
    {"Land", "CH", "CH Schweiz"},                  // Shift ended the typing: "H" gave HK Hongkong
    {"Währung", "EUR", "EUR"},
    {"Währung", "CHF", "CHF"},
    {"MwSt-Code", "VM81", "VM81  8.1 % (Saldo)"},
    {"Konto", "101\b20", "1020 Bank"},              // Backspace ended it: "20" gave 200001
    {"Konto", "1010\b\b20", "1020 Bank"},
    {"Konto", "1010\b20", nullptr, "10120"},        // fits no account
    {"Kategorie", "302\b1", "Warenerlöse (301)"},
    {"Währung", "[CapsLock]chf[CapsLock]", "CHF"},
    {"MwSt-Code", "VM[AltGr]81", "VM81  8.1 % (Saldo)"},
    {"MwSt-Code", "V[ModeSwitch]M81", "VM81  8.1 % (Saldo)"},
    {"Konto", "10[Ctrl]20", "1020 Bank"},
    {"Konto", "1[Meta]020", "1020 Bank"},
    {"Konto", "101\b[Pause]20", "1020 Bank"},       // the text goes on after Backspace, pause or not
    {"Konto", "9\b1000", "1000 Kasse"},
    {"Konto", "1030", nullptr, "1030"},
    {"Konto", "10\b\b\b", nullptr},
};

std::string traceOf(const KeysCase& c)
{
    return std::string(c.list) + ": " + QString::fromLatin1(c.keys).replace(QLatin1Char('\b'), QStringLiteral("<Backspace>")).toStdString();
}

// One picker for each list, each on its last item, in a window that ends a picker's typing before
// it acts on a key.
class PickerKeys : public testing::Test {
protected:
    PickerKeys()
    {
        auto* layout = new QVBoxLayout(&window);
        for (const PickList& list : kPickLists) {
            auto* box = new platform::PickerBox(&window);
            for (const ListItem& item : list.items)
                box->addItem(QString::fromUtf8(item.text), item.key ? QVariant(QString::fromLatin1(item.key)) : QVariant());
            QObject::connect(box, &QComboBox::activated, [this] { ++activations; });
            layout->addWidget(box);
            boxes.emplace(list.name, box);
        }
        layout->addWidget(new QLineEdit(&window));
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The case's picker on its last item, with the keyboard.
    platform::PickerBox* start(const KeysCase& c)
    {
        platform::PickerBox* box = boxes.at(c.list);
        box->setCurrentIndex(box->count() - 1);
        box->setFocus();
        activations = 0;
        return box;
    }

    static QString expected(const KeysCase& c, const platform::PickerBox* box)
    {
        return c.chosen ? QString::fromUtf8(c.chosen) : box->itemText(box->count() - 1);
    }

    WindowKeys windowKeys;
    QWidget window;
    std::map<std::string, platform::PickerBox*> boxes;
    int activations = 0;
};

TEST_F(PickerKeys, EveryKeyTypedBelongsToTheTextWithTheListClosed)
{
    for (const KeysCase& c : kKeysCases) {
        SCOPED_TRACE(traceOf(c));
        platform::PickerBox* box = start(c);
        typeAsAPerson(QString::fromLatin1(c.keys));
        QTest::keyClick(keyboardWidget(), Qt::Key_Tab);
        EXPECT_EQ(box->currentText(), expected(c, box));
        EXPECT_EQ(activations, c.chosen ? 1 : 0);
        // Without an owner to say it, a text no item fits is said beside the list, which keeps the
        // keyboard; all of it taken back is no text.
        if (c.said) {
            EXPECT_EQ(QToolTip::text(), platform::PickerBox::kNichtInListeText.arg(QString::fromLatin1(c.said)));
            EXPECT_EQ(QApplication::focusWidget(), box);
            QTest::keyClick(box, Qt::Key_Escape);
            box->clearFocus();
        } else {
            EXPECT_NE(QApplication::focusWidget(), box);
        }
    }
}

TEST_F(PickerKeys, EveryKeyTypedBelongsToTheTextWithTheListOpen)
{
    for (const KeysCase& c : kKeysCases) {
        SCOPED_TRACE(traceOf(c));
        platform::PickerBox* box = start(c);
        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
        ASSERT_EQ(QApplication::activePopupWidget(), box->view()->window());
        typeAsAPerson(QString::fromLatin1(c.keys));
        if (c.chosen) {
            EXPECT_EQ(box->view()->currentIndex().data().toString(), expected(c, box));
        }
        QTest::keyClick(keyboardWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(box->currentText(), expected(c, box));
        EXPECT_EQ(activations, c.chosen ? 1 : 0);
        EXPECT_EQ(QApplication::focusWidget(), box);
    }
}

}  // namespace
