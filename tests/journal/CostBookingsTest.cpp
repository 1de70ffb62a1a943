// Free-standing cost bookings as the cost-booking import drives their capture.

#include "CostCaptureFixture.h"

#include "journal/costs/TKostenBuchungsErfassung.h"

#include <gtest/gtest.h>

namespace {

using journal::TKostenBuchungsErfassung;
using testsupport::m;

// Over a bare context the capture belongs to the fixture, and TearDown checks the cost tables and
// that nothing more was said.
class CostCapture : public testsupport::CostCaptureOn<testsupport::BareBatchBookkeeping> {};

TEST_F(CostCapture, OneImportLineIsOneFinishedCostBooking)
{
    // Expense accounts come first in the cost-type list, shown without padding, and revenue
    // accounts follow.
    EXPECT_EQ(capture().cbPKostenArt.texts().first(), QStringLiteral("4000 Materialaufwand")) << "expense first, unpadded";
    EXPECT_TRUE(capture().cbPKostenArt.texts().contains(QStringLiteral("3200 Warenertrag")));
    EXPECT_EQ(capture().cbKostenStelle.texts(), (QStringList{"10 Werkstatt", "20 Verkauf", "30 Verwaltung"}));
    const int k = importLine(10, "250.00");
    // Stapel 0 marks a free-standing booking outside any batch.
    EXPECT_EQ(amount(QStringLiteral("select GesamtBetrag from KostenBuchung where Stapel = 0")), m("250.00"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from KostenBuchung_Positionen")), 1);
    // The posting takes month 3, year 2025 and cost type 4000 from the header that importLine
    // fills.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Kosten_ST_Positionen where Kosten_ST_Nr = 10 and Betrag = 250 "
                                   "and Stapel = 0 and Monat = 3 and Jahr = 2025 and KostenArt_Nr = 4000")),
              1);
    // Once a booking is complete, the capture starts afresh: new, with no current number and a
    // zero running sum.
    EXPECT_TRUE(capture().New);
    EXPECT_TRUE(capture().KBuchung_OK);
    EXPECT_EQ(capture().AktKBuchungs_Nr, 0);
    EXPECT_EQ(capture().SumBetrag, platform::Money());
    // The next line is the next booking.
    EXPECT_EQ(importLine(20, "80.00"), k + 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Kosten_ST_Positionen")), 2);
}

TEST_F(CostCapture, ALineLeftAtZeroTakesTheRestAndTheBookingIsSavedOnce)
{
    head(QStringLiteral("4000 Materialaufwand"), QDate(2025, 3, 5), QStringLiteral("R-18"), "300.00");
    position(10, 0, "100.00");
    capture().bInsertClick();
    // 100.00 of 300.00 leaves the booking unfinished, so no postings are written yet.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Kosten_ST_Positionen")), 0);
    // A line left at 0 takes the rest, 300.00 − 100.00 = 200.00, and completes the booking.
    position(20, 500, "0");
    capture().bInsertClick();
    EXPECT_EQ(amount(QStringLiteral("select Betrag from KostenBuchung_Positionen where KostenStelle_Nr = 20")), m("200.00"));
    // Each posting carries its line's amount; the object gets its line's.
    EXPECT_EQ(amount(QStringLiteral("select sum(Betrag) from Kosten_ST_Positionen where Kosten_ST_Nr in (10, 20)")), m("300.00"));
    EXPECT_EQ(amount(QStringLiteral("select Betrag from Kosten_ST_Positionen where Kosten_ST_Nr = 500")), m("200.00"));
    // The three postings are 100.00 for centre 10, and 200.00 each for centre 20 and object 500.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Kosten_ST_Positionen")), 3);
}

// Each case fills the header and one 50.00 line, and names the message its refusal must show.
struct CaptureRefusal {
    const char* name;
    QString kostenArt;
    QDate date;
    QString beleg;
    const char* total;
    int centre, object;
    QString message;
};

class CaptureRefusals : public CostCapture, public testing::WithParamInterface<CaptureRefusal> {};

TEST_P(CaptureRefusals, WriteNothingAndCountNothing)
{
    const CaptureRefusal& c = GetParam();
    head(c.kostenArt, c.date, c.beleg, c.total);
    position(c.centre, c.object, "50.00");
    EXPECT_EQ(said([&] { capture().bInsertClick(); }), QStringList{c.message});
    EXPECT_EQ(rows("KostenBuchung"), 0);
    // A refused line must not be added to the running sum.
    EXPECT_EQ(capture().SumBetrag, platform::Money());
    // No phantom sum: the whole amount then completes the booking at once.
    EXPECT_GT(importLine(10, "50.00"), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Kosten_ST_Positionen")), 1);
}

const QDate kDate(2025, 3, 5);
const QString kArt = QStringLiteral("4000 Materialaufwand");

INSTANTIATE_TEST_SUITE_P(
    Inputs, CaptureRefusals,
    testing::Values(CaptureRefusal{"NoCentreNoObject", kArt, kDate, "R", "50.00", 0, 0, journal::kDatenVervollstaendigenText},
                    CaptureRefusal{"NoCostType", QStringLiteral("1020 Bank"), kDate, "R", "50.00", 10, 0,
                                   journal::kDatenVervollstaendigenText},
                    CaptureRefusal{"NoDate", kArt, QDate(), "R", "50.00", 10, 0, journal::kDatenVervollstaendigenText},
                    CaptureRefusal{"NoVoucher", kArt, kDate, "", "50.00", 10, 0, journal::kDatenVervollstaendigenText},
                    CaptureRefusal{"ZeroTotal", kArt, kDate, "R", "0", 10, 0, journal::kDatenVervollstaendigenText},
                    CaptureRefusal{"ObjectWithoutCentre", kArt, kDate, "R", "50.00", 0, 500, journal::kKostenstelleLeerText}),
    [](const auto& info) { return info.param.name; });

TEST_F(CostCapture, ClosingRemovesOnlyAnUnfinishedCostBooking)
{
    importLine(10, "40.00");
    // The second booking's header totals 90.00 but gets only a 30.00 line, so it stays unfinished.
    head(kArt, kDate, QStringLiteral("R-19"), "90.00");
    position(10, 0, "30.00");
    capture().bInsertClick();
    EXPECT_EQ(rows("KostenBuchung"), 2);
    // Closing the capture deletes the unfinished booking and its rows, and leaves the first,
    // complete booking with its line and posting.
    capture().FormClose();
    EXPECT_EQ(rows("KostenBuchung"), 1);
    EXPECT_EQ(rows("KostenBuchung_Positionen"), 1);
    EXPECT_EQ(rows("Kosten_ST_Positionen"), 1);
}

}  // namespace
