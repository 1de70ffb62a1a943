// Cost distribution of pending bookings: who distributes, the net amount, distribution by key
// and by hand, reversals, changing the lines of a saved row, "Keine Verteilung" and a changed
// row that needs a new distribution. The cost tables' invariants hold after every step.

#include "CostDistributionFixture.h"

#include "journal/SaveChecks.h"
#include "journal/TBookingStapel.h"

#include <gtest/gtest.h>

namespace {

using journal::CostTint;
using journal::SaveResult;
using platform::Money;
using testsupport::m;
using testsupport::CostDistributionOn;
using CostBook = testsupport::BareCostBook;

// The shared fixture for this file; its TearDown checks the cost-table invariants and that no
// message or unexpected question is left after each test.
class CostDistributionTest : public CostDistributionOn<testsupport::BareBatchBookkeeping> {};

// --- The net amount and who distributes ----------------------------------------------------

struct NetCase {
    // Test-name suffix, the VAT code entered with the booking, the gross amount typed in and the
    // net that the header and postings must carry.
    const char* name;
    QString code;
    const char* amount;
    const char* net;
};

// Runs the same save once for each NetCase.
class NetAmount : public CostDistributionTest, public testing::WithParamInterface<NetCase> {};

TEST_P(NetAmount, TheKeyDistributesTheNetOfTheBooking)
{
    // Account 4000 carries both the flag and key 1, yet the save returns Saved, so the key
    // distributes at once and no hand capture starts.
    carryCosts(4000, 1, 1);
    const NetCase& c = GetParam();
    // Arguments are voucher date, debit account, credit account, amount and VAT code.
    enter(QDate(2025, 3, 10), 4000, 1020, c.amount, c.code);
    ASSERT_EQ(stapel().OKBtnClick(), SaveResult::Saved);
    const int k = lastRow().KostenBuchung_Nr;
    ASSERT_NE(k, 0);
    // The header holds the net, not the typed amount: with E77 the typed 107.70 becomes 100.00.
    EXPECT_EQ(header(k), m(c.net));
    // Key 1 spreads the net over centres 10 and 20, so their two sums together must equal the
    // header.
    EXPECT_EQ(postings(k, 10) + postings(k, 20), m(c.net));
}

// "-" and "0" leave the amount as typed, E77 reduces 107.70 to 100.00, and E77N takes 100.00 as
// already net; the case name becomes the test name.
INSTANTIATE_TEST_SUITE_P(Codes, NetAmount,
                         testing::Values(NetCase{"NoCode", "-", "107.70", "107.70"},
                                         NetCase{"ZeroCode", "0", "107.70", "107.70"},
                                         NetCase{"GrossCode", "E77", "107.70", "100.00"},
                                         NetCase{"NetCode", "E77N", "100.00", "100.00"}),
                         [](const auto& info) { return info.param.name; });

// Both accounts of the booking, the flag and key each side carries costs with, the expected save
// result, the KostenArt_Nr the header must record and the sign of the 200.00 in the header.
struct CarrierCase {
    const char* name;
    int soll, haben;
    int sollFlag, sollKey, habenFlag, habenKey;
    SaveResult result;
    int kostenArt;
    int sign;
};

class WhoDistributes : public CostDistributionTest, public testing::WithParamInterface<CarrierCase> {};

TEST_P(WhoDistributes, OneDistributionOnTheFirstAccountThatCarriesCosts)
{
    const CarrierCase& c = GetParam();
    // Both sides are set up, and a side with flag 0 and key 0 is passed like any other.
    carryCosts(c.soll, c.sollFlag, c.sollKey);
    carryCosts(c.haben, c.habenFlag, c.habenKey);
    enter(QDate(2025, 3, 10), c.soll, c.haben, "200.00", QStringLiteral("-"));
    ASSERT_EQ(stapel().OKBtnClick(), c.result);
    int k = 0;
    // A flag without a key starts a hand capture instead of storing the row.
    if (c.result == SaveResult::DistributionStarted) {
        // During the capture the booking fields are locked, the pending grid is off and the net to
        // distribute is 200.00.
        EXPECT_TRUE(costs().BookingFieldsLocked);
        EXPECT_FALSE(stapel().cxGrid1);
        EXPECT_EQ(costs().ceNettoKostenBetrag, m("200.00"));
        // A single line on centre 10 with amount "0" takes the whole net and completes the
        // capture, which then stores the row.
        line(10, 0, "0");
        costs().bInsertClick();
        ASSERT_EQ(pendingRows().size(), 1u);
        // The stored row is read from pendingRows() because the capture, not OKBtnClick, added it.
        k = pendingRows()[0].KostenBuchung_Nr;
    } else {
        k = lastRow().KostenBuchung_Nr;
    }
    ASSERT_NE(k, 0);
    // count returns the single value its query yields; a second header would mean the row was
    // distributed twice.
    EXPECT_EQ(count(QStringLiteral("select count(*) from KostenBuchung")), 1) << "one distribution per row";
    // The same helper reads KostenArt_Nr, which must be the account that distributed.
    EXPECT_EQ(count(QStringLiteral("select KostenArt_Nr from KostenBuchung")), c.kostenArt);
    // The header is 200.00 times the case's sign, so it is negative when the cost account stands
    // on its unusual side.
    EXPECT_EQ(header(k), m("200.00") * c.sign);
}

// An expense account (4000) is positive on the debit side and negative on the credit side; a
// revenue account (3200) is positive on the credit side and negative on the debit side. When both
// sides carry costs, the debit side wins: in FlagOnDebitBeatsKeyOnCredit, 4000 starts a hand
// capture and 3200's key is ignored. Balance account 1500 on the debit side stores +200.00.
INSTANTIATE_TEST_SUITE_P(
    Accounts, WhoDistributes,
    testing::Values(CarrierCase{"FlagOnDebit", 4000, 1020, 1, 0, 0, 0, SaveResult::DistributionStarted, 4000, 1},
                    CarrierCase{"KeyOnDebit", 4000, 1020, 0, 1, 0, 0, SaveResult::Saved, 4000, 1},
                    CarrierCase{"KeyOnCredit", 1020, 3200, 0, 0, 0, 2, SaveResult::Saved, 3200, 1},
                    CarrierCase{"RevenueOnDebit", 3200, 1020, 0, 2, 0, 0, SaveResult::Saved, 3200, -1},
                    CarrierCase{"ExpenseOnCredit", 1020, 4000, 0, 0, 1, 0, SaveResult::DistributionStarted, 4000, -1},
                    CarrierCase{"FlagOnDebitBeatsKeyOnCredit", 4000, 3200, 1, 0, 0, 2, SaveResult::DistributionStarted, 4000, 1},
                    CarrierCase{"BalanceAccountStoresThePlusNet", 1500, 1020, 0, 1, 0, 0, SaveResult::Saved, 1500, 1}),
    [](const auto& info) { return info.param.name; });

// --- By hand -------------------------------------------------------------------------------

TEST_F(CostDistributionTest, AHandCaptureStoresTheRowWithItsPostingsWhenTheLinesReachTheNet)
{
    // Flag only, no key: every save of this account needs a hand capture.
    carryCosts(4000, 1, 0);
    // 107.70 with E77 leaves 100.00 to distribute, while the row keeps the gross.
    enter(QDate(2025, 3, 10), 4000, 1020, "107.70", QStringLiteral("E77"));
    ASSERT_EQ(stapel().OKBtnClick(), SaveResult::DistributionStarted);
    EXPECT_EQ(costs().ceNettoKostenBetrag, m("100.00"));
    EXPECT_EQ(costs().Tint, CostTint::Incomplete);
    // The row is not stored until the capture is complete.
    EXPECT_TRUE(pendingRows().empty());

    // A line is centre 10, object 500 and 60.00.
    line(10, 500, "60");
    costs().bInsertClick();
    // The first line already writes the header, but postings wait until the lines reach the net.
    EXPECT_EQ(tableRows("KostenBuchung"), 1);
    EXPECT_EQ(tableRows("Kosten_ST_Positionen"), 0) << "postings only when complete";
    EXPECT_TRUE(costs().BookingFieldsLocked);
    EXPECT_TRUE(pendingRows().empty());

    // With amount "0", this line gets the rest: 100.00 − 60.00 = 40.00.
    line(20, 0, "0");  // takes the rest
    costs().bInsertClick();
    const auto rows = pendingRows();
    ASSERT_EQ(rows.size(), 1u);
    const int k = rows[0].KostenBuchung_Nr;
    ASSERT_NE(k, 0);
    // The row keeps the gross 107.70, while the cost booking carries the net 100.00.
    EXPECT_EQ(rows[0].BasisBetrag, m("107.70"));
    EXPECT_EQ(postings(k, 10), m("60.00"));
    // The object gets its own posting with its line's 60.00, besides the posting for centre 10.
    EXPECT_EQ(postings(k, 500), m("60.00"));
    EXPECT_EQ(postings(k, 20), m("40.00"));
    // The three postings (10, 500, 20) take month and year from the voucher date 10.03.2025 and
    // are marked Stapel = 1.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Kosten_ST_Positionen where Monat = 3 and Jahr = 2025 and Stapel = 1")), 3);
    // Once complete, the booking fields and grid are released and the capture state is reset, with
    // the new header as the current one.
    EXPECT_FALSE(costs().BookingFieldsLocked);
    EXPECT_TRUE(stapel().cxGrid1);
    EXPECT_FALSE(stapel().KostenManuellVerteilt);
    EXPECT_TRUE(costs().KBuchung_OK);
    EXPECT_EQ(costs().Tint, CostTint::Complete);
    EXPECT_EQ(costs().AktKBuchungs_Nr, k);

    // The next booking without costs is stored unlinked.
    enter(QDate(2025, 3, 11), 1000, 1020, "5.00");
    ASSERT_EQ(stapel().OKBtnClick(), SaveResult::Saved);
    EXPECT_EQ(lastRow().KostenBuchung_Nr, 0);
    EXPECT_EQ(costs().Tint, CostTint::None);
}

TEST_F(CostDistributionTest, ALineNeedsACostCentreAndWritesNothingWithout)
{
    carryCosts(4000, 1, 0);
    enter(QDate(2025, 3, 10), 4000, 1020, "100.00", QStringLiteral("-"));
    ASSERT_EQ(stapel().OKBtnClick(), SaveResult::DistributionStarted);
    // A line with neither centre nor object is refused as incomplete.
    line(0, 0, "50");
    EXPECT_EQ(said([&] { costs().bInsertClick(); }), QStringList{journal::kDatenVervollstaendigenText});
    // An object without a centre gets a separate message.
    line(0, 500, "50");
    EXPECT_EQ(said([&] { costs().bInsertClick(); }), QStringList{journal::kKostenstelleLeerText});
    // Neither refused line wrote a header or added to SumBetrag.
    EXPECT_EQ(tableRows("KostenBuchung"), 0);
    EXPECT_EQ(costs().SumBetrag, Money());
    // Nothing was counted: a line of the whole net completes.
    line(10, 0, "100");
    costs().bInsertClick();
    EXPECT_EQ(pendingRows().size(), 1u);
}

TEST_F(CostDistributionTest, AnAbandonedCaptureLeavesNothingAndTheRowIsNotStored)
{
    carryCosts(4000, 1, 0);
    // Two ways of giving up a capture: Init on the first pass, and closing the window then
    // starting a new booking on the second. Each must undo the same partial state.
    for (const bool byClose : {false, true}) {
        enter(QDate(2025, 3, 10), 4000, 1020, "100.00", QStringLiteral("-"));
        ASSERT_EQ(stapel().OKBtnClick(), SaveResult::DistributionStarted);
        // 30 of 100 leaves the capture incomplete, but its one line is already in
        // KostenBuchung_Positionen.
        line(10, 0, "30");
        costs().bInsertClick();
        EXPECT_EQ(tableRows("KostenBuchung_Positionen"), 1);
        if (byClose) {
            stapel().closeWindow();
            stapel().Button_NeueBuchung_Click();
        } else {
            ASSERT_TRUE(stapel().Init());
        }
        // Giving up removes the header and the line and restores the unlocked, grid-enabled state.
        EXPECT_EQ(tableRows("KostenBuchung"), 0);
        EXPECT_EQ(tableRows("KostenBuchung_Positionen"), 0);
        EXPECT_TRUE(pendingRows().empty());
        EXPECT_FALSE(costs().BookingFieldsLocked);
        EXPECT_FALSE(stapel().KostenManuellVerteilt);
        EXPECT_TRUE(stapel().cxGrid1);
    }
}

TEST_F(CostDistributionTest, AnIncompleteCaptureCannotBeSavedAround)
{
    carryCosts(4000, 1, 0);
    enter(QDate(2025, 3, 10), 4000, 1020, "100.00", QStringLiteral("-"));
    ASSERT_EQ(stapel().OKBtnClick(), SaveResult::DistributionStarted);
    // 30 of 100 is incomplete.
    line(10, 0, "30");
    costs().bInsertClick();
    // A second OKBtnClick cannot store the row while the capture is open; it is refused with the
    // same message.
    EXPECT_EQ(said([&] { EXPECT_EQ(stapel().OKBtnClick(), SaveResult::Refused); }), QStringList{journal::kDatenVervollstaendigenText});
    EXPECT_TRUE(pendingRows().empty());
    EXPECT_EQ(tableRows("Kosten_ST_Positionen"), 0);
}

// --- By key --------------------------------------------------------------------------------

TEST_F(CostDistributionTest, KeySharesAddUpToTheNetAndObjectsGetTheirLinesAmount)
{
    // Key 2 splits equally over centres 10, 20 and 30: 100.00 / 3 = 33.33 each, and the last line
    // takes the rest, 33.34.
    carryCosts(4000, 0, 2);
    enter(QDate(2025, 3, 10), 4000, 1020, "100.00", QStringLiteral("-"));
    ASSERT_EQ(stapel().OKBtnClick(), SaveResult::Saved);
    int k = lastRow().KostenBuchung_Nr;
    EXPECT_EQ(postings(k, 10), m("33.33"));
    EXPECT_EQ(postings(k, 20), m("33.33"));
    EXPECT_EQ(postings(k, 30), m("33.34"));
    EXPECT_EQ(costs().Tint, CostTint::Complete);
    // Positions holds one line per key line.
    EXPECT_EQ(costs().Positions.size(), 3u);

    // The same account now uses key 1, which splits 60 : 40 between centres 10 and 20, with object
    // 500 on the second line.
    carryCosts(4000, 0, 1);
    enter(QDate(2025, 3, 10), 4000, 1020, "250.00", QStringLiteral("-"));
    ASSERT_EQ(stapel().OKBtnClick(), SaveResult::Saved);
    k = lastRow().KostenBuchung_Nr;
    // 250.00 × 60 % = 150.00 and 250.00 × 40 % = 100.00.
    EXPECT_EQ(postings(k, 10), m("150.00"));
    EXPECT_EQ(postings(k, 20), m("100.00"));
    // The object receives the amount of the line it sits on, 100.00.
    EXPECT_EQ(postings(k, 500), m("100.00"));
    // The line row stores the centre and object by name.
    EXPECT_EQ(count(QStringLiteral("select count(*) from KostenBuchung_Positionen where KBuchung_Nr = %1 and "
                                   "KostenStelle = 'Verkauf' and KostenTraeger = 'Auftrag A'").arg(k)), 1)
        << "names come from the cost centres";
}

struct KeyRefusal {
    const char* name;
    // Sets up the key and the account before the booking is entered; it is given the fixture
    // itself as the book.
    std::function<void(CostBook&)> arrange;
    int soll, haben;
    const char* amount;
    QString message;
};

class KeyRefusals : public CostDistributionTest, public testing::WithParamInterface<KeyRefusal> {};

TEST_P(KeyRefusals, RefuseTheSaveAndWriteNothing)
{
    const KeyRefusal& c = GetParam();
    // The fixture converts to CostBook&, so arrange works on this test's own database.
    c.arrange(*this);
    enter(QDate(2025, 3, 10), c.soll, c.haben, c.amount, QStringLiteral("-"));
    EXPECT_EQ(said([&] { EXPECT_EQ(stapel().OKBtnClick(), SaveResult::Refused); }), QStringList{c.message});
    // A refused key rolls back everything, including the booking row in CBuchung.
    for (const char* table : {"CBuchung", "KostenBuchung", "KostenBuchung_Positionen", "Kosten_ST_Positionen"})
        EXPECT_EQ(tableRows(table), 0) << table;
}

// Five of the six cases expect the same message, with key number 7 filled in.
const QString kKey7 = books::kKeyNotPossibleText.arg(7);

// Refusal causes: key 7 never added, a total of 0, quantities of 60 against a total of 100, a line
// on unknown centre 99, a line on unknown object 999, and a key-distributed 1020 paid out at
// −50.00 to debtor 100001, which is refused with kImPlusText.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyRefusals,
    testing::Values(
        KeyRefusal{"MissingKey", [](auto& b) { b.carryCosts(4000, 0, 7); }, 4000, 1020, "100.00", kKey7},
        KeyRefusal{"TotalZero", [](auto& b) { b.addKey(7, "0", {{10, 0, "1"}}); b.carryCosts(4000, 0, 7); }, 4000, 1020,
                   "100.00", kKey7},
        KeyRefusal{"QuantitiesShort", [](auto& b) { b.addKey(7, "100", {{10, 0, "60"}}); b.carryCosts(4000, 0, 7); }, 4000,
                   1020, "100.00", kKey7},
        KeyRefusal{"UnknownCentre", [](auto& b) { b.addKey(7, "1", {{99, 0, "1"}}); b.carryCosts(4000, 0, 7); }, 4000, 1020,
                   "100.00", kKey7},
        KeyRefusal{"UnknownObject", [](auto& b) { b.addKey(7, "1", {{10, 999, "1"}}); b.carryCosts(4000, 0, 7); }, 4000,
                   1020, "100.00", kKey7},
        KeyRefusal{"NegativePayment", [](auto& b) { b.carryCosts(1020, 0, 1); }, 1020, 100001, "-50.00",
                   journal::kImPlusText}),
    [](const auto& info) { return info.param.name; });

// 4000 on the credit side with key 1 is a reversal: the header is −80.00, and the 60 : 40 split
// gives −48.00 and −32.00, with object 500 also at −32.00.
TEST_F(CostDistributionTest, AReversalStoresTheNegatedNetAndNegatedPostings)
{
    carryCosts(4000, 0, 1);
    enter(QDate(2025, 3, 10), 1020, 4000, "80.00", QStringLiteral("-"));
    ASSERT_EQ(stapel().OKBtnClick(), SaveResult::Saved);
    const int k = lastRow().KostenBuchung_Nr;
    EXPECT_EQ(header(k), m("-80.00"));
    EXPECT_EQ(postings(k, 10), m("-48.00"));
    EXPECT_EQ(postings(k, 20), m("-32.00"));
    EXPECT_EQ(postings(k, 500), m("-32.00"));
    EXPECT_EQ(costs().Tint, CostTint::Complete);
}

// --- Changing a saved row's lines ----------------------------------------------------------

TEST_F(CostDistributionTest, ChangedLinesRewriteThePostingsOnlyWhenComplete)
{
    carryCosts(4000, 0, 1);
    enter(QDate(2025, 3, 10), 4000, 1020, "100.00", QStringLiteral("-"));
    ASSERT_EQ(stapel().OKBtnClick(), SaveResult::Saved);
    const int k = lastRow().KostenBuchung_Nr;
    // Key 1 gives two lines: 60.00 on centre 10 and 40.00 on centre 20 with object 500.
    ASSERT_EQ(costs().Positions.size(), 2u);

    // "Kosten ändern": the line back into the fields, the postings gone until complete.
    costs().FocusedLine = 0;
    // Loading the line back into the fields removes the postings, marks the capture incomplete and
    // disables the pending grid.
    costs().cxButton77Click();
    EXPECT_EQ(costs().cbKostenstelle.current()->KostenKonto_Nr, 10);
    EXPECT_EQ(costs().ceBetrag.Value(), m("60.00"));
    EXPECT_EQ(tableRows("Kosten_ST_Positionen"), 0);
    EXPECT_EQ(costs().Tint, CostTint::Incomplete);
    EXPECT_FALSE(stapel().cxGrid1);
    // The line comes back as 20.00 on centre 30, so 20 + 40 = 60 of 100 and it stays incomplete.
    costs().ceBetrag.setValue(m("20.00"));
    costs().cbKostenstelle.setItemIndex(journal::indexOfCostNumber(costs().cbKostenstelle, 30));
    costs().bInsertClick();
    EXPECT_EQ(costs().Tint, CostTint::Incomplete);
    // "0" takes the rest, 100 − 20 − 40 = 40, on centre 10; this completes the capture and
    // rewrites the postings.
    line(10, 0, "0");
    costs().bInsertClick();
    EXPECT_EQ(costs().Tint, CostTint::Complete);
    EXPECT_TRUE(stapel().cxGrid1);
    EXPECT_EQ(postings(k, 30), m("20.00"));
    EXPECT_EQ(postings(k, 10), m("40.00"));

    // An amount edited in the grid: zero is refused, another amount leaves it incomplete.
    EXPECT_EQ(said([&] { costs().cxGridDBTableView1DataControllerDataChanged(0, Money()); }), QStringList{journal::kBetragNichtNullText});
    EXPECT_EQ(costs().Tint, CostTint::Complete);
    // 50.00 in place of the first line's amount breaks the sum, and the postings are removed
    // again.
    costs().cxGridDBTableView1DataControllerDataChanged(0, m("50.00"));
    EXPECT_EQ(costs().Tint, CostTint::Incomplete);
    EXPECT_EQ(tableRows("Kosten_ST_Positionen"), 0);

    // "Kosten löschen" down to no line: nothing to post, still incomplete.
    for (std::size_t i = costs().Positions.size(); i > 0; --i) {
        costs().FocusedLine = 0;
        costs().cxButton3Click();
    }
    EXPECT_TRUE(costs().Positions.empty());
    EXPECT_EQ(costs().Tint, CostTint::Incomplete);
    // With FocusedLine −1, both buttons refuse because no line is chosen.
    costs().FocusedLine = -1;
    EXPECT_EQ(said([&] { costs().cxButton3Click(); }), QStringList{journal::kKostenbuchungWaehlenText});
    EXPECT_EQ(said([&] { costs().cxButton77Click(); }), QStringList{journal::kKostenbuchungWaehlenText});
}

TEST_F(CostDistributionTest, KeineVerteilungRemovesTheWholeCostBookingFromTheRow)
{
    carryCosts(4000, 0, 1);
    enter(QDate(2025, 3, 10), 4000, 1020, "100.00", QStringLiteral("-"));
    ASSERT_EQ(stapel().OKBtnClick(), SaveResult::Saved);
    // Acts on the row just saved, its only row.
    costs().bNoVerteilungClick();
    // The first and the last pending row are the same here; both lose the link, and the header,
    // lines and postings are deleted.
    EXPECT_EQ(pendingRows()[0].KostenBuchung_Nr, 0);
    EXPECT_EQ(lastRow().KostenBuchung_Nr, 0);
    for (const char* table : {"KostenBuchung", "KostenBuchung_Positionen", "Kosten_ST_Positionen"})
        EXPECT_EQ(tableRows(table), 0) << table;
    EXPECT_EQ(costs().Tint, CostTint::None);
}

// --- A changed pending row -----------------------------------------------------------------

TEST_F(CostDistributionTest, AChangedAmountDistributesAfreshUnderTheSameNumber)
{
    carryCosts(4000, 0, 1);
    enter(QDate(2025, 3, 10), 4000, 1020, "100.00", QStringLiteral("-"));
    ASSERT_EQ(stapel().OKBtnClick(), SaveResult::Saved);
    const int nr = lastRow().CBuchung_Nr;
    const int old = lastRow().KostenBuchung_Nr;
    // cxButton2Click opens the saved row for change before its amount is set to 300.00.
    stapel().cxButton2Click();
    stapel().eBasisBetrag.setValue(m("300.00"));
    // A changed amount saves as Saved, not Updated, because the key distributes again.
    ASSERT_EQ(stapel().OKBtnClick(), SaveResult::Saved);
    const auto rows = pendingRows();
    ASSERT_EQ(rows.size(), 1u);
    // The row keeps its CBuchung_Nr, gets a new cost booking for 300.00, and the old header is
    // gone.
    EXPECT_EQ(rows[0].CBuchung_Nr, nr);
    EXPECT_NE(rows[0].KostenBuchung_Nr, old);
    EXPECT_EQ(header(rows[0].KostenBuchung_Nr), m("300.00"));
    EXPECT_EQ(tableRows("KostenBuchung"), 1);

    // Only the text changed: the row keeps its cost booking.
    const int kept = rows[0].KostenBuchung_Nr;
    // A change of text alone gives Updated and leaves KostenBuchung_Nr as it was.
    stapel().cxButton2Click();
    stapel().cbStammText.Text = QStringLiteral("Neuer Text");
    ASSERT_EQ(stapel().OKBtnClick(), SaveResult::Updated);
    EXPECT_EQ(pendingRows()[0].KostenBuchung_Nr, kept);
}

TEST_F(CostDistributionTest, AChangedHandRowKeepsTheOldRowUntilTheNewCaptureIsComplete)
{
    carryCosts(4000, 1, 0);
    enter(QDate(2025, 3, 10), 4000, 1020, "100.00", QStringLiteral("-"));
    ASSERT_EQ(stapel().OKBtnClick(), SaveResult::DistributionStarted);
    // With "0", one line on centre 10 takes all 100.00 and stores the row.
    line(10, 0, "0");
    costs().bInsertClick();
    const auto before = pendingRows();
    ASSERT_EQ(before.size(), 1u);

    stapel().setFocusedRow(0);
    stapel().cxButton2Click();
    stapel().eBasisBetrag.setValue(m("120.00"));
    // Changing a hand-distributed row to 120.00 starts a fresh capture.
    ASSERT_EQ(stapel().OKBtnClick(), SaveResult::DistributionStarted);
    // Until the new capture completes, the row stays linked to its old cost booking.
    EXPECT_EQ(pendingRows()[0].KostenBuchung_Nr, before[0].KostenBuchung_Nr) << "the old row stays meanwhile";
    // This line takes all 120.00 and completes it.
    line(20, 0, "0");
    costs().bInsertClick();
    const auto after = pendingRows();
    ASSERT_EQ(after.size(), 1u);
    // The completed change replaces the row in place: same CBuchung_Nr, new amount and header, one
    // header and one pending row.
    EXPECT_EQ(after[0].CBuchung_Nr, before[0].CBuchung_Nr);
    EXPECT_EQ(after[0].BasisBetrag, m("120.00"));
    EXPECT_EQ(header(after[0].KostenBuchung_Nr), m("120.00"));
    EXPECT_EQ(tableRows("KostenBuchung"), 1);
    EXPECT_EQ(stapel().PendingRows.size(), 1u);
    EXPECT_TRUE(stapel().bDel);

    // A change whose new capture is given up leaves the row as it was.
    stapel().setFocusedRow(0);
    stapel().cxButton2Click();
    stapel().eBasisBetrag.setValue(m("90.00"));
    ASSERT_EQ(stapel().OKBtnClick(), SaveResult::DistributionStarted);
    // 50 of 90 leaves the new capture incomplete, and Init then gives it up.
    line(10, 0, "50");
    costs().bInsertClick();
    ASSERT_TRUE(stapel().Init());
    // The row is back at 120.00 with its earlier cost booking, still deletable and not marked
    // reversed.
    EXPECT_EQ(pendingRows()[0].BasisBetrag, m("120.00"));
    EXPECT_EQ(pendingRows()[0].KostenBuchung_Nr, after[0].KostenBuchung_Nr);
    EXPECT_EQ(tableRows("KostenBuchung"), 1);
    EXPECT_TRUE(stapel().bDel);
    EXPECT_FALSE(stapel().StapelBuchung_Reversed);
}

}  // namespace
