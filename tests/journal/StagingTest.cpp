// Staging through the posting engine ("Stapel-Buchung" checked): one pending row, the books
// untouched, the box still checked and the next voucher number proposed.

#include "support/BatchBookkeepingOn.h"

#include "books/generators/Generators.h"
#include "posting/Booking.h"
#include "posting/TBuchungsErfassung.h"

#include <gtest/gtest.h>

namespace {

using posting::PostingResult;
using testsupport::m;

// Each test starts with no pending rows and empty books, so `expectBooksUntouched` can demand zero
// rows and a zero balance.
class Staging : public testsupport::BareBatchBookkeeping, public testing::Test {
protected:
    Staging()
    {
        // The staging box is set before `reload()`, so the reloaded entry line starts in staging
        // mode; later tests check that it is still set afterwards.
        engine().cxCheckBox1 = true;
        reload();
    }
    // A staged row must leave no booking, ledger row or open item behind, and the balance and book
    // checks must stay clean.
    void expectBooksUntouched()
    {
        EXPECT_EQ(rows("Buchung"), 0);
        EXPECT_EQ(rows("KontoPosition"), 0);
        EXPECT_EQ(rows("Debitoren_OP"), 0);
        EXPECT_TRUE(balanceTotal().isZero());
        EXPECT_TRUE(bookViolations().isEmpty());
    }
};

TEST_F(Staging, ANetCodeStagesTheAmountAsEnteredWithItsVatParts)
{
    session().State().AutoBelegNr = true;
    reload();
    // The generator is read before staging. After staging it must equal this value, so staging
    // draws exactly one voucher number and that number goes on the row.
    const std::int64_t beleg = books::generatorValue(connection(), books::Generator::BelegNr) + 1;
    auto r = request(4000, 1020, "100.00", QStringLiteral("E77N"));
    // With no voucher number given, `AutoBelegNr` must supply one.
    r.Beleg_Nr.reset();
    ASSERT_EQ(stage(r).result, PostingResult::Staged) << prompts().lastMessage().toStdString();
    const auto stored = pendingRows();
    ASSERT_EQ(stored.size(), 1u);
    // The code is net, so the 100.00 entered is both base and net, and 7.7 % of it, 7.70, is
    // stored as the VAT part.
    EXPECT_EQ(stored[0].BasisBetrag, m("100.00"));
    EXPECT_EQ(stored[0].NettoBetrag, m("100.00"));
    EXPECT_EQ(stored[0].MwStBetrag, m("7.70"));
    EXPECT_EQ(stored[0].MwSt_Code, QStringLiteral("E77N"));
    EXPECT_EQ(stored[0].Soll, label(4000));
    // The row names no open item and is stored with "0".
    EXPECT_EQ(stored[0].OPBeleg_Nr, QStringLiteral("0"));
    EXPECT_EQ(stored[0].Beleg_Nr, QString::number(beleg));
    EXPECT_EQ(books::generatorValue(connection(), books::Generator::BelegNr), beleg) << "staging drew its number";
    EXPECT_TRUE(engine().cxCheckBox1);
    expectBooksUntouched();
}

TEST_F(Staging, APaymentNamesItsOpenItemAndCreatesNone)
{
    auto r = request(1020, 100001, "80.00", QString());
    // The payment names the item it pays. The empty-books check afterwards shows that staging
    // creates no item for it.
    r.OPBeleg_Nr = QStringLiteral("R-99");
    ASSERT_EQ(stage(r).result, PostingResult::Staged);
    EXPECT_EQ(pendingRows().at(0).OPBeleg_Nr, QStringLiteral("R-99"));
    expectBooksUntouched();
}

TEST_F(Staging, ARefusalStagesNothing)
{
    // The engine refuses this pair of partner accounts, and nothing reaches the pending rows.
    EXPECT_EQ(stage(request(200001, 100001, "80.00", QString())).result, PostingResult::Refused);
    EXPECT_TRUE(pendingRows().empty());
    expectBooksUntouched();
}

TEST_F(Staging, AnUnconvertedForeignAmountIsStagedAtTodaysRateOrWithoutBase)
{
    // The same entry is made for two foreign partners, 100002 in euros and 100003 in dollars.
    for (int partner : {100002, 100003}) {
        engine().cxDateEdit1 = QDate(2025, 3, 10);
        // Each combo is cleared to index -1 before its text is chosen, so no choice carries over
        // from the previous pass.
        engine().cbSoll.setItemIndex(-1);
        engine().cbSoll.selectText(label(partner));
        engine().cbHaben.setItemIndex(-1);
        engine().cbHaben.selectText(label(3200));
        engine().cbMwSt.setItemIndex(-1);
        // Only the foreign amount is entered, so any base amount must be derived: 100.00 at 1.08
        // gives 108.00. The dollar has no rate and stays at zero.
        engine().eBasisBetrag.setValue(testsupport::Money());
        engine().eFWBetrag.setValue(m("100.00"));
        ASSERT_EQ(engine().OKBtnClick().result, PostingResult::Staged) << prompts().lastMessage().toStdString();
    }
    const auto stored = pendingRows();
    ASSERT_EQ(stored.size(), 2u);
    // The euro at 1.08, then the dollar without a rate.
    EXPECT_EQ(stored[0].FremdWaehrung, QStringLiteral("EUR"));
    EXPECT_EQ(stored[0].BasisBetrag, m("108.00"));
    EXPECT_EQ(stored[1].Betrag, m("100.00"));
    EXPECT_EQ(stored[1].FremdWaehrung, QStringLiteral("USD"));
    EXPECT_TRUE(stored[1].BasisBetrag.isZero());
    expectBooksUntouched();
}

}  // namespace
