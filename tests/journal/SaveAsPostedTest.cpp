// "Speichern" refuses what "Stapel buchen" would refuse, by the posting's own rules and words, so
// that a batch never stops in its middle: the VAT code, the accounts and the item a row names or
// adds to, among the items of the books and those the batch makes.

#include "support/BatchBookkeepingOn.h"

#include "journal/TBookingStapel.h"
#include "posting/FittingVatCode.h"
#include "posting/InvoiceItems.h"

#include <gtest/gtest.h>

namespace {

using journal::SaveResult;
using testsupport::m;
using Focus = journal::TBookingStapel::Focus;

class SaveAsPosted : public testsupport::BareBatchBookkeeping, public testing::Test {
protected:
    const QDate date{2025, 3, 10};

    SaveResult save(const QString& beleg)
    {
        stapel().eBeleg_Nr = beleg;
        prompts().clearMessages();
        return stapel().OKBtnClick();
    }
    void expectWholeRun(std::size_t rows)
    {
        const auto run = batch().bBookingOutClick();
        ASSERT_EQ(run.size(), rows);
        for (const auto& row : run)
            EXPECT_TRUE(row.outcome.committed()) << row.outcome.message.toStdString();
        EXPECT_TRUE(stapel().RefusedRows.empty());
        EXPECT_TRUE(pendingRows().empty());
        EXPECT_TRUE(bookViolations().isEmpty()) << bookViolations().join(QLatin1Char('\n')).toStdString();
    }
};

// A credit note at 2.6 % naming its invoice, with the output-tax code U26 that no rule splits for
// revenue debited against a debtor: refused when it is saved, with the engine's message naming
// SK26; saved with SK26, the batch posts whole.
TEST_F(SaveAsPosted, ACreditNoteWhoseCodeThePostingRefusesIsRefusedAtSaving)
{
    ASSERT_TRUE(useKmuRevenueAccounts());
    posting::Booking sale = request(100001, 3210, "1026.00", QStringLiteral("U26"));
    sale.Beleg_Nr = QStringLiteral("R-1");
    ASSERT_TRUE(post(sale).committed()) << prompts().lastMessage().toStdString();
    stapel().Init();
    auto& s = stapel();

    enter(date, 1020, 3210, "102.60", QStringLiteral("U26"));
    ASSERT_EQ(save(QStringLiteral("V-1")), SaveResult::Saved) << prompts().lastMessage().toStdString();
    enter(date, 3210, 100001, "102.60", QStringLiteral("U26"));
    ASSERT_TRUE(s.eOPBeleg_Nr.Enabled);
    s.eOPBeleg_Nr.Text = QStringLiteral("R-1");
    s.eOPBeleg_NrExit();
    EXPECT_EQ(save(QStringLiteral("G-1")), SaveResult::Refused);
    EXPECT_EQ(prompts().messages(), QStringList{posting::VatCombinationRefusal(QStringLiteral("SK26"))});
    EXPECT_EQ(s.FocusRequest, Focus::VatCode);
    EXPECT_EQ(pendingRows().size(), 1u);
    EXPECT_FALSE(connection().inTransaction());

    s.cbMwSt.selectText(QStringLiteral("SK26"));
    ASSERT_EQ(save(QStringLiteral("G-1")), SaveResult::Saved) << prompts().lastMessage().toStdString();
    expectWholeRun(2);
    EXPECT_EQ(item(100001, QStringLiteral("R-1"))->OffenerBasisBetrag, m("923.40"));
    EXPECT_EQ(saldo(3210), m("1000.00"));
    EXPECT_EQ(saldo(2201), m("26.00"));
}

// An invoice adds to the item of its voucher, posted or made by a row of the batch: with a code
// naming both tax accounts it may not, and a negative one needs that item. Each is judged as
// "Stapel buchen" will meet it.
TEST_F(SaveAsPosted, AnInvoiceIsJudgedByTheItemItWillMeetInTheBatch)
{
    invoice(100001, QStringLiteral("R-1"), "100.00");
    stapel().Init();
    enter(date, 100001, 3200, "100.00");
    ASSERT_EQ(save(QStringLiteral("R-9")), SaveResult::Saved) << prompts().lastMessage().toStdString();

    struct Case {
        const char* name;
        const char* amount;
        const char* code;
        const char* beleg;
        QString refusal;   // empty: saved
    };
    const Case cases[] = {
        {"acquisition tax onto a posted item", "50.00", "B77", "R-1", posting::kNeueRechnungDebitorText},
        {"acquisition tax onto the batch's item", "50.00", "B77", "R-9", posting::kNeueRechnungDebitorText},
        {"negative onto no item", "-20.00", "", "R-10", posting::kMinusbetragOhneOPText},
        {"negative onto the batch's item", "-20.00", "", "R-9", {}},
        {"acquisition tax on a voucher of its own", "50.00", "B77", "R-11", {}},
    };
    std::size_t saved = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enter(date, 100001, 3200, c.amount, QString::fromLatin1(c.code));
        const SaveResult result = save(QString::fromLatin1(c.beleg));
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(result, SaveResult::Saved) << prompts().lastMessage().toStdString();
            ++saved;
        } else {
            EXPECT_EQ(result, SaveResult::Refused);
            EXPECT_EQ(prompts().messages(), QStringList{c.refusal});
        }
        EXPECT_EQ(pendingRows().size(), saved);
    }
    expectWholeRun(saved);
    EXPECT_EQ(item(100001, QStringLiteral("R-9"))->OffenerBasisBetrag, m("80.00"));
    EXPECT_EQ(item(100001, QStringLiteral("R-1"))->OffenerBasisBetrag, m("100.00"));
}

}  // namespace
