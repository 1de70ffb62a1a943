#include "support/CurrentDirectoryGuard.h"
#include "support/TestSession.h"

#include "app/TDBLogin.h"
#include "app/ui/EnterKeyFilter.h"
#include "app/ui/LoginDialog.h"
#include "app/ui/MainWindow.h"

#include "platform/ui/EnterFieldTag.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using app::EnterField;

namespace {

// A window with three fields and a button, and the application's Enter filter installed.
class EnterKeyTest : public ::testing::Test {
protected:
    EnterKeyTest()
        : filter(shell.form())
    {
        auto* layout = new QVBoxLayout(&window);
        // Adding the widgets in this order reparents them to the window in this order, which gives
        // the focus chain that Enter is expected to follow.
        for (QWidget* widget : {static_cast<QWidget*>(first), static_cast<QWidget*>(second),
                                static_cast<QWidget*>(third), static_cast<QWidget*>(button)})
            layout->addWidget(widget);
        qApp->installEventFilter(&filter);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        first->setFocus();
    }
    // The filter is application-wide, so it is removed before it is destroyed and cannot reach
    // later tests.
    ~EnterKeyTest() override { qApp->removeEventFilter(&filter); }

    // Sends the key to the widget holding focus, as a real key press would, so the application's
    // filter sees it first.
    void pressEnter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }

    testsupport::TestSession shell;
    app::EnterKeyFilter filter;
    QWidget window;
    QLineEdit* first = new QLineEdit;
    QComboBox* second = new QComboBox;
    QLineEdit* third = new QLineEdit;
    QPushButton* button = new QPushButton(QStringLiteral("OK"));
};

}  // namespace

TEST_F(EnterKeyTest, EnterMovesOnLikeTabWhileTheSettingIsOn)
{
    // While TabEnter is on, the line edit never receives Return: focus goes to the combo box, then
    // to the next edit, and returnPressed stays at zero.
    QSignalSpy returnPressed(first, &QLineEdit::returnPressed);
    pressEnter();
    EXPECT_EQ(QApplication::focusWidget(), second);
    pressEnter();
    EXPECT_EQ(QApplication::focusWidget(), third);
    EXPECT_EQ(returnPressed.count(), 0);
}

TEST_F(EnterKeyTest, EnterIsDeliveredUnchangedWhileTheSettingIsOff)
{
    shell.state().TabEnter = false;
    // With the setting off, the filter lets Return through, so the edit emits returnPressed and
    // keeps focus.
    QSignalSpy returnPressed(first, &QLineEdit::returnPressed);
    pressEnter();
    EXPECT_EQ(QApplication::focusWidget(), first);
    EXPECT_EQ(returnPressed.count(), 1);
}

TEST_F(EnterKeyTest, AButtonKeepsItsEnter)
{
    // A focused button keeps its Return key instead of passing focus on.
    button->setFocus();
    pressEnter();
    EXPECT_EQ(QApplication::focusWidget(), button);
}

TEST_F(EnterKeyTest, ARegisteredFieldRunsItsActionBeforeTheFocusMovesOn)
{
    QStringList actions;
    // registerField ties a widget to one EnterField value and an action. Enter in that widget runs
    // the action, and only then does focus move.
    platform::EnterFieldTag::registerField(first, EnterField::BatchBookingText, [&] { actions << "save"; });
    platform::EnterFieldTag::registerField(second, EnterField::LoginPassword, [&] { actions << "login"; });

    pressEnter();
    EXPECT_EQ(actions, QStringList{"save"});
    EXPECT_EQ(QApplication::focusWidget(), second);

    shell.state().TabEnter = false;
    first->setFocus();
    pressEnter();
    EXPECT_EQ(actions, QStringList{"save"});
}

TEST_F(EnterKeyTest, AnActionThatMovesTheFocusLetsALaterFieldFireToo)
{
    QStringList actions;
    platform::EnterFieldTag::registerField(first, EnterField::BatchBookingText, [&] {
        actions << "save";
        // This action moves focus to third, whose own action then runs in the same key press. The
        // final move starts from third and lands on the button.
        third->setFocus();
    });
    platform::EnterFieldTag::registerField(third, EnterField::BatchAmount, [&] { actions << "insert"; });

    pressEnter();
    EXPECT_EQ(actions, (QStringList{"save", "insert"}));
    EXPECT_EQ(QApplication::focusWidget(), button);
}

TEST(EnterKey, TheLogicChecksTheFourFieldsInTheirOrderAndTurnsEnterIntoTab)
{
    // Each action hands the focus to the next field.
    struct Fields final : app::EnterFields {
        bool hasFocus(EnterField field) const override { return focused == field; }
        // Moves focus to the field whose value is one higher, except after LoginPassword. Four
        // fires from a single call therefore mean each check finds the field the previous action
        // focused, with the four values consecutive and LoginPassword last.
        void trigger(EnterField field) override
        {
            fired.push_back(field);
            if (field != EnterField::LoginPassword)
                focused = static_cast<EnterField>(static_cast<int>(field) + 1);
        }
        EnterField focused = EnterField::BatchBookingText;
        std::vector<EnterField> fired;
    } fields;

    testsupport::TestSession shell;
    // The flag marks a key press rather than its release. AppMessage rewrites the key in place, so
    // Return becomes Tab.
    app::KeyMessage message{true, Qt::Key_Return};
    shell.form().AppMessage(message, fields);
    EXPECT_EQ(message.key, Qt::Key_Tab);
    EXPECT_EQ(fields.fired.size(), 4u);

    app::KeyMessage keyUp{false, Qt::Key_Enter};
    app::KeyMessage other{true, Qt::Key_A};
    fields.fired.clear();
    // Focus is put back on the first field, so a wrongly fired action would show up in fired.
    fields.focused = EnterField::BatchBookingText;
    shell.form().AppMessage(keyUp, fields);
    shell.form().AppMessage(other, fields);
    EXPECT_EQ(keyUp.key, Qt::Key_Enter);
    EXPECT_EQ(other.key, Qt::Key_A);
    EXPECT_TRUE(fields.fired.empty());

    // In a dialog's last field Enter stays Enter, unless that field is one of the four.
    app::KeyMessage last{true, Qt::Key_Return, /*lastFieldOfDialog=*/true};
    // The focused field is one of the four, so all four fire again and Return still becomes Tab.
    // With focus on none of them (value -1), the key stays Return.
    shell.form().AppMessage(last, fields);
    EXPECT_EQ(last.key, Qt::Key_Tab);
    EXPECT_EQ(fields.fired.size(), 4u);
    fields.focused = static_cast<EnterField>(-1);
    last.key = Qt::Key_Return;
    shell.form().AppMessage(last, fields);
    EXPECT_EQ(last.key, Qt::Key_Return);
}

TEST(EnterKey, EnterInThePasswordFieldLogsIn)
{
    testsupport::TestSession shell;
    testsupport::CurrentDirectoryGuard cwd;
    QTemporaryDir scratch;
    // The login writes its files relative to the current directory, so that directory is a scratch
    // folder for as long as the guard lives.
    QDir::setCurrent(scratch.path());
    app::EnterKeyFilter filter(shell.form());
    qApp->installEventFilter(&filter);

    app::LoginDialog dialog(shell.session->DBLogin());
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* user = dialog.findChild<QLineEdit*>("eUserName");
    auto* password = dialog.findChild<QLineEdit*>("ePassword");
    user->setFocus();
    QTest::keyClicks(user, "buchhalter");
    // Enter in the user name moves on to the password. Enter in the password runs the login and
    // accepts the dialog instead of moving on.
    QTest::keyClick(user, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), password);
    QTest::keyClicks(password, "geheim");
    QTest::keyClick(password, Qt::Key_Return);
    qApp->removeEventFilter(&filter);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(shell.session->DBLogin().ExitApplication);
    EXPECT_EQ(shell.form().ActUserName, "buchhalter");
    EXPECT_EQ(shell.form().ActPassword, "geheim");
}

TEST(CtrlI, OnTheJournalPageEntersABookingAndNowhereElse)
{
    testsupport::TestSession shell;
    app::TForm1& form = shell.form();
    int bookings = 0;
    form.setCommand(app::Command::Button_NeueBuchung_Click, [&] { ++bookings; });

    form.ActivePage = app::TForm1::Page::TopBuchungen;
    form.FormKeyDown(Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    form.FormKeyDown(Qt::Key_I, Qt::ControlModifier | Qt::AltModifier);
    form.FormKeyDown(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(bookings, 0);
    form.FormKeyDown(Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(bookings, 1);

    form.ActivePage = app::TForm1::Page::Bilanz;
    form.FormKeyDown(Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(bookings, 1);

    // The window passes Ctrl+I from any of its controls.
    app::MainWindow window(*shell.session);
    form.ActivePage = app::TForm1::Page::TopBuchungen;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(bookings, 1);
    QTest::keyClick(&window, Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(bookings, 2);
}

// With Enter as Tab, Enter moves through a dialog's fields and confirms it in the last one, so a
// one-field prompt (the bookkeeping's name, the SYSDBA password) is confirmed by Enter at once.
TEST(EnterKey, EnterInADialogsLastFieldConfirmsIt)
{
    testsupport::TestSession shell;
    app::EnterKeyFilter filter(shell.form());
    qApp->installEventFilter(&filter);
    struct Case {
        const char* name;
        int fields;
    };
    // For n fields, n-1 presses of Enter move through the edits while the dialog stays open, and
    // the last press in the last edit reaches the default button and accepts. A one-field prompt
    // needs a single press.
    for (const Case& c : {Case{"one-field prompt", 1}, Case{"two fields", 2}, Case{"three fields", 3}}) {
        SCOPED_TRACE(c.name);
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        std::vector<QLineEdit*> edits;
        for (int i = 0; i < c.fields; ++i)
            layout->addWidget(edits.emplace_back(new QLineEdit(&dialog)));
        auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        layout->addWidget(ok);
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        edits.front()->setFocus();
        for (int i = 0; i + 1 < c.fields; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), edits[i + 1]);
            EXPECT_TRUE(dialog.isVisible());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }

    // Without a button for Enter the order wraps around to the first field.
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* first = new QLineEdit(&dialog);
    auto* last = new QLineEdit(&dialog);
    auto* post = new QPushButton(QStringLiteral("Buchen"), &dialog);
    // With auto-default off the dialog has no button for Enter, so Enter in the last edit moves
    // focus on to the button like Tab, and the dialog stays open.
    post->setAutoDefault(false);
    for (QWidget* widget : {static_cast<QWidget*>(first), static_cast<QWidget*>(last), static_cast<QWidget*>(post)})
        layout->addWidget(widget);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    last->setFocus();
    QTest::keyClick(last, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), post);
    EXPECT_TRUE(dialog.isVisible());
    qApp->removeEventFilter(&filter);
}
