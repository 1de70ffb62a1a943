// The lock date ("Buchungen sperren", "Buchungen freigeben") and the booking master texts.

#include "support/BatchBookkeeping.h"

#include "journal/BookingLock.h"
#include "journal/BookingTexts.h"
#include "journal/TBookingStapel.h"

#include "books/ShellHooks.h"
#include "app/TForm1.h"
#include "books/datamodule/TDataModule1.h"
#include "platform/ui/ModalDialogs.h"

#include <gtest/gtest.h>

namespace {

// The support base supplies session(), prompts(), stapel() and rows(), so each test drives the
// real dialogs and checks the database through the same session.
class LockAndTexts : public testsupport::BatchBookkeeping, public testing::Test {
protected:
    // Reads the lock from the stored settings row, so a test can check it beside the in-memory
    // State().DatumSperre and show that both change together.
    QString storedLock() { return session().DataModule1().readBuchhaltung()->SperrDatum; }
};

TEST_F(LockAndTexts, LockingAndReleasingChangeStateAndSettingsRowTogether)
{
    journal::TSperr& sperr = session().Sperr();
    // The bound callback runs when the menu command opens the dialog. Clicking OK before a date is
    // entered must show kDatumEingebenText and leave the dialog open.
    session().dialogs().bind(sperr, [this](journal::TSperr& dialog) {
        dialog.cxButton1Click();
        EXPECT_EQ(prompts().lastMessage(), journal::kDatumEingebenText);
        EXPECT_FALSE(dialog.Closed);
        dialog.cxDateEdit1 = QDate(2025, 3, 31);
        dialog.cxButton1Click();
        EXPECT_TRUE(dialog.Closed);
    });
    session().Form1().run(books::Command::Buchungensperren1Click);
    EXPECT_EQ(session().State().DatumSperre, QStringLiteral("31.03.2025"));
    EXPECT_EQ(storedLock(), QStringLiteral("31.03.2025"));
    // Locked up to 31.03.2025, the batch refuses the lock day itself and accepts 01.04.2025, so
    // the lock date is inside the lock.
    stapel().cxDateEdit1 = QDate(2025, 3, 31);
    EXPECT_FALSE(stapel().cxDateEdit1Exit());
    stapel().cxDateEdit1 = QDate(2025, 4, 1);
    EXPECT_TRUE(stapel().cxDateEdit1Exit());

    session().Form1().run(books::Command::Buchungenfreigeben1Click);
    EXPECT_EQ(prompts().lastMessage(), journal::kFreigegebenText);
    // "e" is the value written on release, in State and in the settings row alike, and it is also
    // the starting value seen in the cancel test.
    EXPECT_EQ(session().State().DatumSperre, QStringLiteral("e"));
    EXPECT_EQ(storedLock(), QStringLiteral("e"));
    stapel().cxDateEdit1 = QDate(2025, 3, 31);
    EXPECT_TRUE(stapel().cxDateEdit1Exit());
}

TEST_F(LockAndTexts, CancelLeavesTheLockAsItWas)
{
    // A date is set and then Cancel is pressed, so nothing may be written even though the field
    // holds 30.06.2025.
    session().dialogs().bind(session().Sperr(), [](journal::TSperr& dialog) {
        dialog.cxDateEdit1 = QDate(2025, 6, 30);
        dialog.cxButton2Click();
    });
    session().Form1().run(books::Command::Buchungensperren1Click);
    EXPECT_EQ(session().State().DatumSperre, QStringLiteral("e"));
    EXPECT_EQ(storedLock(), QStringLiteral("e"));
}

TEST_F(LockAndTexts, TextsAreKeptAscendingAndOfferedAfterTheNextOpening)
{
    journal::TBTexte& texte = session().BTexte();
    session().dialogs().bind(texte, [this](journal::TBTexte& dialog) {
        EXPECT_TRUE(dialog.insertText(QStringLiteral("Miete")));
        EXPECT_TRUE(dialog.insertText(QStringLiteral("Bankspesen")));
        EXPECT_TRUE(dialog.insertText(QStringLiteral("Zins")));
        ASSERT_EQ(dialog.Rows.size(), 3u);
        EXPECT_EQ(dialog.Rows[0].Text, QStringLiteral("Bankspesen"));
        // "Zins" was inserted last and sorts after "Bankspesen" and "Miete", so the focus follows
        // it to index 2.
        EXPECT_EQ(dialog.FocusedRow, 2);
        // The rename re-sorts the list, moving "Abschreibung" from index 2 to index 0.
        EXPECT_TRUE(dialog.changeText(2, QStringLiteral("Abschreibung")));
        EXPECT_EQ(dialog.Rows[0].Text, QStringLiteral("Abschreibung"));
        // The rows are now Abschreibung, Bankspesen and Miete, so index 1 deletes "Bankspesen"
        // once the question containing "löschen" is answered yes.
        dialog.FocusedRow = 1;
        prompts().expectQuestion(true, QStringLiteral("löschen"));
        EXPECT_TRUE(dialog.deleteFocused());
        dialog.cxButton1Click();
    });
    session().Form1().run(books::Command::StammtexteClick);
    EXPECT_EQ(rows("Buchungstext"), 2);
    // The batch's picker keeps its old list until a new booking is started, which reloads the
    // texts.
    EXPECT_FALSE(stapel().cbStammText.Items.contains(QStringLiteral("Miete")));
    stapel().Button_NeueBuchung_Click();
    EXPECT_EQ(stapel().cbStammText.Items, (QStringList{QStringLiteral("Abschreibung"), QStringLiteral("Miete")}));
}

}  // namespace
