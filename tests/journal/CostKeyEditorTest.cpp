// Cost distribution by a key that the bookkeeper keeps in the key editor of cost accounting.

#include "CostDistributionFixture.h"
#include "support/BatchBookkeeping.h"
#include "support/CostKeyLines.h"

#include "accounts/costs/CostAccounting.h"
#include "journal/SaveChecks.h"
#include "journal/TBookingStapel.h"

#include <gtest/gtest.h>

namespace {

using journal::CostTint;
using journal::SaveResult;
using testsupport::m;

class CostDistributionTest : public testsupport::CostDistributionOn<testsupport::BatchBookkeeping> {};

TEST_F(CostDistributionTest, AKeyKeptInTheKeyEditorDistributesThePendingBooking)
{
    // The key as a bookkeeper keeps it in "Kostenverteilungs-Erfassung": total 4, Werkstatt 3, Verwaltung 1
    // with Auftrag B.
    accounts::TKostenVerteilungsErfassung& editor = session().Costs().KostenVerteilungsErfassung();
    editor.FormShow();
    editor.eBezeichnung = QStringLiteral("Personal");
    editor.ceGesamtMenge.setText(QStringLiteral("4"));
    ASSERT_TRUE(testsupport::insertKeyLine(editor, 10, 0, "3"));
    ASSERT_TRUE(testsupport::insertKeyLine(editor, 30, 600, "1"));
    ASSERT_TRUE(editor.cxButton1Click());
    const int keyNr = editor.AktKostenVerteilungs_Nr;
    ASSERT_NE(keyNr, 0);

    carryCosts(4000, 0, keyNr);
    enter(QDate(2025, 3, 10), 4000, 1020, "1'077.00", QStringLiteral("E77"));
    ASSERT_EQ(stapel().OKBtnClick(), SaveResult::Saved);
    const int k = lastRow().KostenBuchung_Nr;
    EXPECT_EQ(header(k), m("1000.00"));
    EXPECT_EQ(postings(k, 10), m("750.00"));
    EXPECT_EQ(postings(k, 30), m("250.00"));
    EXPECT_EQ(postings(k, 600), m("250.00"));
    EXPECT_EQ(costs().Tint, CostTint::Complete);
}

}  // namespace
