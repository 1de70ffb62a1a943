// The batch window from the main window: its key on the journal page and closing the books.

#include "support/BatchBookkeeping.h"

#include "app/TForm1.h"
#include "journal/TBookingStapel.h"

#include <gtest/gtest.h>

namespace {

class BatchEntry : public testsupport::BatchBookkeeping, public testing::Test {};

TEST_F(BatchEntry, CtrlIOnTheJournalPageOpensItAndClosingTheBooksClosesIt)
{
    // Starts with the window closed, whatever the fixture left open.
    stapel().closeWindow();
    app::TForm1& form = session().Form1();
    form.FormKeyDown(Qt::Key_I, Qt::ControlModifier);
    EXPECT_FALSE(stapel().Showing);
    form.run(books::Command::sbBuchungClick);
    form.FormKeyDown(Qt::Key_I, Qt::ControlModifier);
    EXPECT_TRUE(stapel().Showing);
    EXPECT_FALSE(stapel().b1Buchung);
    EXPECT_FALSE(form.canUse(app::MenuEntry::mBuchungErfassen)) << "off while the window shows";
    stapel().closeWindow();
    EXPECT_TRUE(form.canUse(app::MenuEntry::mBuchungErfassen));
    // Reopened so that closing the books has an open window to close.
    form.FormKeyDown(Qt::Key_I, Qt::ControlModifier);
    // ASSERT because the checks after it only make sense once the books were closed.
    ASSERT_TRUE(form.Lifecycle().sbCloseClick());
    EXPECT_FALSE(stapel().Showing);
    EXPECT_TRUE(stapel().b1Buchung);
}

}  // namespace
