// A message belongs to the window the user works in, not to the main window: it is shown over that
// window, and after OK that window is active and the keyboard is in the field the message is about.

#include "platform/ui/QtPrompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using platform::MessageKind;
using platform::QtPrompts;

// A window with a date and an amount field.
struct EntryWindow {
    explicit EntryWindow(const QString& title)
    {
        window.setWindowTitle(title);
        auto* layout = new QVBoxLayout(&window);
        date = new QLineEdit(&window);
        amount = new QLineEdit(&window);
        layout->addWidget(date);
        layout->addWidget(amount);
    }
    void activate(QLineEdit* field)
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        field->setFocus();
    }
    QWidget window;
    QLineEdit* date;
    QLineEdit* amount;
};

// Shows a prompt, notes the window that owns the message box it opens, and presses `button` in it.
QWidget* ownerOfPrompt(const std::function<void()>& prompt, QMessageBox::StandardButton button = QMessageBox::Ok)
{
    QPointer<QWidget> owner;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        owner = box->parentWidget();
        box->button(button)->click();
    });
    answer.start(10);
    prompt();
    QApplication::processEvents();
    return owner;
}

class QtPromptsTest : public ::testing::Test {
protected:
    QtPromptsTest() { prompts.setParent(&main.window); }

    QWidget* focusAfterwards()
    {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&batch.window));
        QApplication::processEvents();
        return QApplication::focusWidget();
    }

    EntryWindow main{QStringLiteral("Hauptfenster")};
    EntryWindow batch{QStringLiteral("Buchungsstapel")};
    QtPrompts prompts;
};

TEST_F(QtPromptsTest, MessageBelongsToTheActiveWindowAndGivesTheKeyboardBackToItsField)
{
    main.activate(main.amount);
    batch.activate(batch.amount);
    batch.amount->setText(QStringLiteral("12x"));

    EXPECT_EQ(ownerOfPrompt([&] { prompts.message(QStringLiteral("Ungültiger Betrag!"), MessageKind::Warning); }),
              &batch.window);
    EXPECT_EQ(QApplication::activeWindow(), &batch.window);
    EXPECT_EQ(focusAfterwards(), batch.amount);

    // About another field of the same window: the keyboard goes there.
    EXPECT_EQ(ownerOfPrompt([&] {
                  prompts.messageAbout(batch.date, QStringLiteral("Ungültiges Datum!"), MessageKind::Warning);
              }),
              &batch.window);
    EXPECT_EQ(focusAfterwards(), batch.date);
    EXPECT_EQ(QApplication::activeWindow(), &batch.window);
}

TEST_F(QtPromptsTest, MessageAboutAFieldBelongsToThatFieldsWindow)
{
    batch.activate(batch.date);
    main.activate(main.date);

    EXPECT_EQ(ownerOfPrompt([&] { prompts.messageAbout(batch.amount, QStringLiteral("Betrag fehlt!"), MessageKind::Error); }),
              &batch.window);
    EXPECT_EQ(focusAfterwards(), batch.amount);
}

TEST_F(QtPromptsTest, QuestionOfAModalDialogBelongsToTheDialog)
{
    main.activate(main.amount);
    QDialog dialog(&main.window);
    auto* name = new QLineEdit(&dialog);
    bool yes = false;
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        name->setFocus();
        EXPECT_EQ(ownerOfPrompt([&] { yes = prompts.question(QStringLiteral("Wirklich löschen?")); }, QMessageBox::Yes),
                  &dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        EXPECT_EQ(QApplication::focusWidget(), name);
        dialog.accept();
    });
    dialog.exec();
    EXPECT_TRUE(yes);
}

TEST_F(QtPromptsTest, WithNoActiveWindowTheMainWindowOwnsTheMessage)
{
    EXPECT_EQ(ownerOfPrompt([&] { prompts.message(QStringLiteral("Fertig."), MessageKind::Information); }),
              &main.window);
}

}  // namespace
