// The list "Kostenbuchungen" from the main window's menu, with its delete.

#include "CostCaptureFixture.h"
#include "support/BatchBookkeeping.h"

#include "app/Session.h"
#include "books/ShellHooks.h"
#include "journal/costs/TKostenBookings.h"

#include <gtest/gtest.h>

namespace {

// The list comes only with the session, so this fixture runs over the program's session and not a
// bare context.
class CostCapture : public testsupport::CostCaptureOn<testsupport::BatchBookkeeping> {};

// --- The list ------------------------------------------------------------------------------

TEST_F(CostCapture, TheListShowsPostedCostBookingsAndDeletesOneWhole)
{
    const int first = importLine(10, "40.00");
    importLine(20, "60.00");
    // Header 900 has Stapel 1 and so still belongs to a batch; the list leaves it out, which is
    // why it shows two headers.
    execute(QStringLiteral("insert into KostenBuchung (KBuchung_Nr, Stapel) values (900, 1)"));  // still in a batch
    session().Form1().run(books::Command::KostenbuchungenClick);
    ASSERT_EQ(list().Headers.size(), 2u);
    EXPECT_EQ(list().Lines.size(), 2u);

    list().FocusedRow = 0;
    // "Nein" leaves both headers in place.
    prompts().expectQuestion(false, journal::kKostenbuchungLoeschenText);
    list().cxButton1Click();
    EXPECT_EQ(list().Headers.size(), 2u);

    prompts().expectQuestion(true, journal::kKostenbuchungLoeschenText);
    list().cxButton1Click();
    ASSERT_EQ(list().Headers.size(), 1u);
    // "Ja" deletes the focused booking with its lines and postings.
    EXPECT_NE(list().Headers[0].KBuchung_Nr, first);
    EXPECT_EQ(count(QStringLiteral("select count(*) from KostenBuchung_Positionen where KBuchung_Nr = %1").arg(first)), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Kosten_ST_Positionen where KBuchung_Nr = %1").arg(first)), 0);

    // With no focused row, delete only asks for a booking to be chosen.
    list().FocusedRow = -1;
    EXPECT_EQ(said([&] { list().cxButton1Click(); }), QStringList{journal::kKostenbuchungWaehlenText});
    execute(QStringLiteral("delete from KostenBuchung where KBuchung_Nr = 900"));
    EXPECT_EQ(prompts().unexpected(), QStringList());
}

}  // namespace
