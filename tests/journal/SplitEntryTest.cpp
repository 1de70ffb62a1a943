// The split group of the batch window: starting, switching and ending an entry, its lines with
// the running sum, and a voucher entered there posted whole by "Stapel buchen".

#include "support/BatchBookkeepingOn.h"
#include "support/BookInvariants.h"
#include "support/TempDatabase.h"

#include "journal/AccountPickerLists.h"
#include "journal/BatchPosting.h"
#include "journal/split/SplitEntry.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using journal::SaveResult;
using journal::split::SplitEntry;
using testsupport::m;

// The warning of a line that takes the voucher beyond its total, with both sums in its currency.
QString overTheTotal(const char* currency, const char* sum, const char* total)
{
    return journal::split::kUebersteigtText + QLatin1Char('\n')
        + journal::split::kUebersteigtSummenText.arg(QLatin1String(currency), m(sum).toDisplayString(),
                                                     m(total).toDisplayString());
}

class SplitEntryTest : public testsupport::BareBatchBookkeeping, public testing::Test {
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
    // The pending row saved last (the focused one after a save), and "Löschen" of a row.
    int savedNr() { return stapel().PendingRows.at(static_cast<std::size_t>(stapel().FocusedRow)).CBuchung_Nr; }
    void focusRow(int nr)
    {
        for (std::size_t i = 0; i < stapel().PendingRows.size(); ++i)
            if (stapel().PendingRows[i].CBuchung_Nr == nr)
                stapel().setFocusedRow(static_cast<int>(i));
    }
    void remove(int nr)
    {
        focusRow(nr);
        prompts().expectQuestion(true, journal::kBuchungLoeschenText);
        stapel().bDelClick();
    }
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
    // An account typed that the split leaves out is refused with what the split takes there.
    EXPECT_EQ(stapel().leftOutReason(stapel().cbSoll, QStringLiteral("3200")), journal::kSplitNurAufwandText.arg(label(3200)));
    EXPECT_EQ(stapel().leftOutReason(stapel().cbHaben, QStringLiteral("100001")),
              journal::kSplitGeldOderKreditorText.arg(label(100001)));

    split().cHabenSplit = true;  // the other kind: the voucher no line carries yet stays
    stapel().cHabenSplitClick();
    EXPECT_FALSE(split().cSollSplit);
    EXPECT_EQ(stapel().eBeleg_Nr, voucher);
    EXPECT_TRUE(offers(stapel().cbSoll, 100001));
    EXPECT_TRUE(offers(stapel().cbHaben, 3200));
    EXPECT_FALSE(offers(stapel().cbHaben, 4000));
    EXPECT_EQ(stapel().leftOutReason(stapel().cbSoll, QStringLiteral("200001")),
              journal::kSplitGeldOderDebitorText.arg(label(200001)));
    EXPECT_EQ(stapel().leftOutReason(stapel().cbHaben, QStringLiteral("4000")), journal::kSplitNurErtragText.arg(label(4000)));

    stapel().bExitSplitClick();  // "Abbrechen"
    EXPECT_EQ(stapel().eBeleg_Nr, voucher) << "a cancelled split leaves no gap";
    EXPECT_FALSE(split().active(stapel()));
    EXPECT_FALSE(split().eBeleg_NrReadOnly);
    EXPECT_TRUE(stapel().bBuchungUndo);
    EXPECT_TRUE(offers(stapel().cbSoll, 3200));
    EXPECT_TRUE(offers(stapel().cbHaben, 4000));
    EXPECT_TRUE(session().State().AutoBelegNr);

    split().cSollSplit = true;  // the window's Init ends an entry as well
    stapel().cSollSplitClick();
    ASSERT_TRUE(stapel().Init());
    EXPECT_FALSE(split().active(stapel()));
    EXPECT_FALSE(split().eBeleg_NrReadOnly);
    EXPECT_TRUE(split().cbSollTabStop && split().cbHabenTabStop);
    EXPECT_TRUE(offers(stapel().cbSoll, 3200));
    EXPECT_TRUE(offers(stapel().cbHaben, 100001));
    EXPECT_EQ(prompts().unexpected(), QStringList()) << "without a saved line nothing is asked";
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
    EXPECT_EQ(prompts().lastMessage(), overTheTotal("CHF", "1100.00", "1000.00"));
    EXPECT_TRUE(stapel().eBasisBetrag.Value().isZero());   // nothing is left for a next line
    EXPECT_TRUE(split().active(stapel()));
    EXPECT_EQ(split().ceCurrentSplitBetrag, m("1100.00"));
    EXPECT_EQ(rows("CBuchung"), 2);
}

// A box unchecked, or the other kind chosen, while the lines fall short of the total asks first:
// "Nein" keeps the entry as it was, "Ja" ends it and the lines stay pending with their voucher.
TEST_F(SplitEntryTest, LeavingAVoucherShortOfItsTotalAsksFirst)
{
    startHaben("1000.00");
    ASSERT_EQ(line("400.00"), SaveResult::Saved);
    const QString voucher = stapel().eBeleg_Nr;
    const QString question = journal::split::kSplitBeendenText.arg(m("400.00").toDisplayString(),
                                                                    m("1000.00").toDisplayString());

    prompts().expectQuestion(false, question);
    split().cHabenSplit = false;
    stapel().cHabenSplitClick();
    EXPECT_TRUE(split().cHabenSplit);
    prompts().expectQuestion(false, question);
    split().cSollSplit = true;
    stapel().cSollSplitClick();
    EXPECT_FALSE(split().cSollSplit);
    EXPECT_TRUE(split().cHabenSplit);
    EXPECT_EQ(stapel().eBeleg_Nr, voucher);
    EXPECT_TRUE(offers(stapel().cbHaben, 3200)) << "the pickers still hold the split's accounts";
    EXPECT_FALSE(offers(stapel().cbHaben, 4000));
    ASSERT_EQ(line("600.00"), SaveResult::Saved) << "the voucher goes on where it was";
    EXPECT_FALSE(split().active(stapel()));

    startHaben("500.00");
    ASSERT_EQ(line("100.00"), SaveResult::Saved);
    prompts().expectQuestion(true, journal::split::kSplitBeendenText.arg(m("100.00").toDisplayString(),
                                                                         m("500.00").toDisplayString()));
    split().cHabenSplit = false;
    stapel().cHabenSplitClick();
    EXPECT_FALSE(split().active(stapel()));
    EXPECT_TRUE(offers(stapel().cbHaben, 4000));
    EXPECT_EQ(rows("CBuchung"), 3);
    EXPECT_EQ(rows("SBookingInfo"), 2);
    EXPECT_EQ(prompts().unexpected(), QStringList());
    EXPECT_EQ(prompts().pendingExpectations(), QStringList());
}

TEST_F(SplitEntryTest, AVoucherEnteredInTheWindowIsPostedWhole)
{
    testsupport::BookInvariants books(connection());
    startHaben("323.10");
    ASSERT_EQ(line("107.70"), SaveResult::Saved);
    ASSERT_EQ(line("215.40"), SaveResult::Saved);
    prompts().clearMessages();
    batch().bBookingOutClick();
    EXPECT_TRUE(prompts().messages().isEmpty()) << prompts().lastMessage().toStdString();
    EXPECT_EQ(rows("CBuchung"), 0);
    EXPECT_EQ(rows("Buchung"), 1);
    EXPECT_EQ(rows("BookingPositions"), 2);
    EXPECT_EQ(rows("Debitoren_OP"), 1);
    EXPECT_EQ(books.violations(), QStringList());
}

// A payment lists the posted voucher's item under the text the voucher was entered with, and an
// invoice booked without a text without one: the stored "e" never shows, listed or named.
TEST_F(SplitEntryTest, APaymentListsThePostedVoucherUnderItsText)
{
    posting::Booking untexted = invoiceRequest(100001, QStringLiteral("R-9"), m("50.00"));
    untexted.Text = QString();
    ASSERT_TRUE(post(untexted).committed());
    startHaben("323.10");
    for (const char* amount : {"107.70", "215.40"}) {
        enter(QDate(2025, 3, 10), 100001, 3200, amount, QStringLiteral("V77"), QStringLiteral("Velo und Helm"));
        ASSERT_EQ(stapel().OKBtnClick(), SaveResult::Saved) << prompts().lastMessage().toStdString();
    }
    const QString voucher = stapel().PendingRows.back().Beleg_Nr;
    batch().bBookingOutClick();
    ASSERT_EQ(rows("CBuchung"), 0) << prompts().lastMessage().toStdString();

    enter(QDate(2025, 3, 20), 1020, 100001, "0.00");
    std::map<QString, QString> listed;
    for (const journal::OpenItemPanelRow& row : stapel().gOPView())
        listed[row.Beleg] = row.Text;
    EXPECT_EQ(listed, (std::map<QString, QString>{{QStringLiteral("R-9"), QString()},
                                                  {voucher, QStringLiteral("Velo und Helm")}}));
    stapel().eOPBeleg_Nr.Text = QStringLiteral("R-9");
    stapel().eOPBeleg_NrExit();
    ASSERT_EQ(stapel().gOPView().size(), 1u);
    EXPECT_EQ(stapel().gOPView()[0].Text, QString());
}

// The running sum through saves, a line over the total and deletes (of the voucher's lines only),
// on a sum account in the base
// currency, in a foreign currency (foreign amounts summed and proposed) and on a partner who
// carries the base currency's code (base amounts: its foreign amounts stay empty).
struct RunningSumCase {
    const char* name;
    int sumAccount;
    bool foreign;
};

class SplitRunningSum : public SplitEntryTest, public testing::WithParamInterface<RunningSumCase> {
protected:
    SaveResult sumLine(const char* amount)
    {
        enter(QDate(2025, 3, 10), GetParam().sumAccount, 3200, amount);
        if (GetParam().foreign) {
            stapel().eFWBetrag.setText(QString::fromLatin1(amount));
            EXPECT_TRUE(stapel().eFWBetragExit());
        }
        return stapel().OKBtnClick();
    }
    platform::Money proposal() { return GetParam().foreign ? stapel().eFWBetrag.Value() : stapel().eBasisBetrag.Value(); }
};

TEST_P(SplitRunningSum, SavesOverTheTotalAndDeletesCountTheVoucherAgain)
{
    for (const char* amount : {"80.00", "90.00"}) {
        enter(QDate(2025, 3, 9), 1020, 3200, amount);
        ASSERT_EQ(stapel().OKBtnClick(), SaveResult::Saved);
    }
    const int earlier = savedNr();
    startHaben("300.00");
    remove(earlier);  // another voucher's row: the entry goes on
    EXPECT_TRUE(split().active(stapel()));
    ASSERT_EQ(sumLine("100.00"), SaveResult::Saved) << prompts().lastMessage().toStdString();
    EXPECT_EQ(split().ceCurrentSplitBetrag, m("100.00"));
    EXPECT_EQ(proposal(), m("200.00"));
    EXPECT_EQ(testsupport::scalar(connection(), QStringLiteral("select FW from SBookingInfo")), GetParam().foreign ? 1 : 0);
    ASSERT_EQ(sumLine("150.00"), SaveResult::Saved);
    const int second = savedNr();
    EXPECT_EQ(split().ceCurrentSplitBetrag, m("250.00"));

    remove(second);
    EXPECT_TRUE(split().active(stapel()));
    EXPECT_EQ(split().ceCurrentSplitBetrag, m("100.00"));

    prompts().clearMessages();
    ASSERT_EQ(sumLine("250.00"), SaveResult::Saved);
    EXPECT_EQ(prompts().lastMessage(), overTheTotal(GetParam().foreign ? "EUR" : "CHF", "350.00", "300.00"));
    EXPECT_TRUE(proposal().isZero());
    EXPECT_EQ(split().ceCurrentSplitBetrag, m("350.00"));
    remove(savedNr());
    EXPECT_EQ(split().ceCurrentSplitBetrag, m("100.00"));
    EXPECT_TRUE(split().active(stapel()));

    ASSERT_EQ(sumLine("200.00"), SaveResult::Saved);
    EXPECT_FALSE(split().active(stapel()));
    EXPECT_EQ(rows("CBuchung"), 3);
}

INSTANTIATE_TEST_SUITE_P(SumAccounts, SplitRunningSum,
                         testing::Values(RunningSumCase{"base_currency_debtor", 100001, false},
                                         RunningSumCase{"foreign_debtor", 100002, true},
                                         RunningSumCase{"debtor_carrying_the_base_code", 45, false}),
                         [](const testing::TestParamInfo<RunningSumCase>& info) { return std::string(info.param.name); });

// A row changed in place while an entry runs joins the voucher as a line: the running sum counts
// it as written, no info row yet; deleting a row of another voucher leaves the entry alone, and the
// next line completes the voucher.
TEST_F(SplitEntryTest, ARowChangedInPlaceJoinsTheVoucherAndCountsAsWritten)
{
    enter(QDate(2025, 3, 10), 1020, 3200, "400.00");
    ASSERT_EQ(stapel().OKBtnClick(), SaveResult::Saved);
    const int changed = savedNr();
    enter(QDate(2025, 3, 11), 1020, 3200, "80.00");
    ASSERT_EQ(stapel().OKBtnClick(), SaveResult::Saved);
    const int other = savedNr();

    focusRow(changed);
    stapel().cxButton2Click();  // "Buchung ändern"
    startHaben("1000.00");
    const QString voucher = stapel().eBeleg_Nr;
    EXPECT_EQ(line("300.00"), SaveResult::Updated) << prompts().lastMessage().toStdString();
    EXPECT_EQ(split().ceCurrentSplitBetrag, m("300.00"));
    EXPECT_TRUE(split().active(stapel()));
    EXPECT_EQ(rows("SBookingInfo"), 0);
    for (const auto& row : pendingRows()) {
        if (row.CBuchung_Nr == changed) {
            EXPECT_EQ(row.Split, 1);
            EXPECT_EQ(row.Beleg_Nr, voucher);
            EXPECT_EQ(row.BasisBetrag, m("300.00"));
        }
    }

    remove(other);
    EXPECT_TRUE(split().active(stapel()));
    EXPECT_EQ(split().ceCurrentSplitBetrag, m("300.00"));

    ASSERT_EQ(line("700.00"), SaveResult::Saved);
    EXPECT_FALSE(split().active(stapel()));
    EXPECT_EQ(rows("SBookingInfo"), 1);
}

}  // namespace
