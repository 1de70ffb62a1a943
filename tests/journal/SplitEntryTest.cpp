// The split group of the batch window: starting, switching and ending an entry, its lines with
// the running sum, and a voucher entered there posted whole by "Stapel buchen".

#include "support/BatchBookkeeping.h"
#include "support/BookInvariants.h"

#include "journal/BatchPosting.h"
#include "journal/split/SplitEntry.h"

#include <gtest/gtest.h>

namespace {

using journal::SaveResult;
using journal::split::SplitEntry;
using testsupport::m;

class SplitEntryTest : public testsupport::BatchBookkeeping, public testing::Test {
protected:
    SplitEntryTest() { stapel().Button_NeueBuchung_Click(); }
    SplitEntry& split() { return stapel().Split(); }
    void startHaben(const char* total)
    {
        split().ceTotalSplitBetrag.setText(QString::fromLatin1(total));
        split().cHabenSplit = true;
        stapel().cHabenSplitClick();
    }
    // A credit line: the debtor 100001 debited, 3200 credited.
    SaveResult line(const char* amount)
    {
        enter(QDate(2025, 3, 10), 100001, 3200, amount, QStringLiteral("V77"));
        return stapel().OKBtnClick();
    }
    bool offers(const posting::Picker<books::TKonto>& picker, int kontoNr) { return picker.IndexOf(label(kontoNr)) >= 0; }
};

TEST_F(SplitEntryTest, TheBoxesLockAVoucherAndOfferTheSplitsAccounts)
{
    session().State().AutoBelegNr = true;
    split().cSollSplit = true;
    stapel().cSollSplitClick();
    const QString voucher = stapel().eBeleg_Nr;
    EXPECT_TRUE(split().eBeleg_NrReadOnly);
    EXPECT_FALSE(stapel().bBuchungUndo);
    EXPECT_TRUE(offers(stapel().cbSoll, 4000));
    EXPECT_FALSE(offers(stapel().cbSoll, 3200));
    EXPECT_TRUE(offers(stapel().cbHaben, 200001));
    EXPECT_FALSE(offers(stapel().cbHaben, 100001));

    split().cHabenSplit = true;  // the other kind: a new voucher
    stapel().cHabenSplitClick();
    EXPECT_FALSE(split().cSollSplit);
    EXPECT_NE(stapel().eBeleg_Nr, voucher);
    EXPECT_TRUE(offers(stapel().cbSoll, 100001));
    EXPECT_TRUE(offers(stapel().cbHaben, 3200));
    EXPECT_FALSE(offers(stapel().cbHaben, 4000));

    stapel().bExitSplitClick();  // "Abbrechen"
    EXPECT_FALSE(split().active(stapel()));
    EXPECT_FALSE(split().eBeleg_NrReadOnly);
    EXPECT_TRUE(stapel().bBuchungUndo);
    EXPECT_TRUE(offers(stapel().cbSoll, 3200));
    EXPECT_TRUE(offers(stapel().cbHaben, 4000));
    EXPECT_TRUE(session().State().AutoBelegNr);
}

TEST_F(SplitEntryTest, LinesRunUpToTheTotalAndTheEntryEndsThere)
{
    startHaben("0");
    EXPECT_EQ(line("400.00"), SaveResult::Refused);
    EXPECT_EQ(prompts().lastMessage(), journal::split::kGesamtbetragFehltText);
    split().ceTotalSplitBetrag.setText(QStringLiteral("1000.00"));
    EXPECT_EQ(line("-5.00"), SaveResult::Refused);
    EXPECT_EQ(prompts().lastMessage(), journal::split::kBetragGroesserNullText);
    EXPECT_EQ(rows("CBuchung"), 0);
    EXPECT_EQ(rows("SBookingInfo"), 0);

    const QString voucher = stapel().eBeleg_Nr;
    ASSERT_EQ(line("400.00"), SaveResult::Saved) << prompts().lastMessage().toStdString();
    EXPECT_EQ(split().ceCurrentSplitBetrag, m("400.00"));
    EXPECT_EQ(stapel().eBasisBetrag.Value(), m("600.00"));
    EXPECT_EQ(stapel().eBeleg_Nr, voucher);
    EXPECT_FALSE(split().cbSollTabStop);  // the debtor stays; the cursor passes over it
    ASSERT_EQ(line("600.00"), SaveResult::Saved);
    EXPECT_FALSE(split().active(stapel()));
    EXPECT_EQ(split().ceTotalSplitBetrag.Value(), m("0"));
    EXPECT_EQ(rows("SBookingInfo"), 1);
    for (const auto& row : pendingRows()) {
        EXPECT_EQ(row.Split, 1);
        EXPECT_EQ(row.Beleg_Nr, voucher);
    }
}

TEST_F(SplitEntryTest, ALineOverTheTotalIsKeptWithAWarning)
{
    startHaben("1000.00");
    ASSERT_EQ(line("400.00"), SaveResult::Saved);
    ASSERT_EQ(line("700.00"), SaveResult::Saved);
    EXPECT_EQ(prompts().lastMessage(), journal::split::kUebersteigtText);
    EXPECT_TRUE(split().active(stapel()));
    EXPECT_EQ(split().ceCurrentSplitBetrag, m("1100.00"));
    EXPECT_EQ(rows("CBuchung"), 2);
}

TEST_F(SplitEntryTest, AVoucherEnteredInTheWindowIsPostedWhole)
{
    testsupport::BookInvariants books(connection());
    startHaben("323.10");
    ASSERT_EQ(line("107.70"), SaveResult::Saved);
    ASSERT_EQ(line("215.40"), SaveResult::Saved);
    prompts().clearMessages();
    session().Batch().bBookingOutClick();
    EXPECT_TRUE(prompts().messages().isEmpty()) << prompts().lastMessage().toStdString();
    EXPECT_EQ(rows("CBuchung"), 0);
    EXPECT_EQ(rows("Buchung"), 1);
    EXPECT_EQ(rows("BookingPositions"), 2);
    EXPECT_EQ(rows("Debitoren_OP"), 1);
    EXPECT_EQ(books.violations(), QStringList());
}

}  // namespace
