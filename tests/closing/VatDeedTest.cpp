#include "VatFixture.h"

#include "closing/VatStatement.h"
#include "journal/BatchPosting.h"
#include "journal/TBookingStapel.h"
#include "support/Amount.h"
#include "support/BatchBookkeepingOn.h"
#include "support/TestSession.h"

#include <gtest/gtest.h>

namespace {

// A deed is one document: the building taxed on a 303 account with U81N and the land on a 280
// account, both under one voucher, whether as two bookings or as one split voucher of the batch
// window (merged into one booking). The land stays an untaxed share and the return passes the
// form's checks as with a voucher per line.
TEST(VatDeedTest, APropertyDeedAsOneVoucherFilesLikeOneVoucherPerLine)
{
    closingtest::VatBookOn<testsupport::BatchWindowsOn<testsupport::InSession<testsupport::PostingBookkeeping>>> book;
    book.addKonto(3400, QStringLiteral("Verkauf Gebäude"), 4);
    book.addKonto(3420, QStringLiteral("Verkauf Boden"), 4);
    book.setKennzahl(3400, QStringLiteral("303"));
    book.setKennzahl(3420, QStringLiteral("280"));
    ASSERT_TRUE(book.reload());
    ASSERT_TRUE(book.reloadCollection());

    const auto post = [&](int haben, const char* amount, const QDate& date, const QString& code, const QString& beleg) {
        posting::Booking r = book.request(1020, haben, amount, code);
        r.BelegDatum = r.BuchungsDatum = date;
        r.Beleg_Nr = beleg;
        ASSERT_EQ(book.post(r).result, posting::PostingResult::Posted) << beleg.toStdString();
    };
    const auto enterSplitLine = [&](int haben, const char* amount, const QString& code) {
        journal::TBookingStapel& s = book.stapel();
        s.cxDateEdit1 = QDate(2025, 9, 10);
        s.cxDateEdit1Exit();
        s.cbStammText.Text = QStringLiteral("Kaufvertrag");
        s.cbSoll.selectText(book.label(1020));
        s.cbHaben.selectText(book.label(haben));
        s.eBasisBetrag.setText(QString::fromLatin1(amount));
        code.isEmpty() ? s.cbMwSt.setItemIndex(-1) : s.cbMwSt.selectText(code);
        return s.OKBtnClick();
    };
    // July: a voucher per line; August: two bookings under one voucher; September: a split voucher.
    post(3400, "500000.00", QDate(2025, 7, 15), QStringLiteral("U81N"), QStringLiteral("KV-1"));
    post(3420, "200000.00", QDate(2025, 7, 15), QString(), QStringLiteral("KV-2"));
    post(3400, "500000.00", QDate(2025, 8, 15), QStringLiteral("U81N"), QStringLiteral("KV-3"));
    post(3420, "200000.00", QDate(2025, 8, 15), QString(), QStringLiteral("KV-3"));
    book.stapel().Button_NeueBuchung_Click();
    book.stapel().Split().ceTotalSplitBetrag.setText(QStringLiteral("740500.00"));
    book.stapel().Split().cHabenSplit = true;
    book.stapel().cHabenSplitClick();
    ASSERT_EQ(enterSplitLine(3400, "500000.00", QStringLiteral("U81N")), journal::SaveResult::Saved)
        << book.prompts().lastMessage().toStdString();
    ASSERT_EQ(enterSplitLine(3420, "200000.00", QString()), journal::SaveResult::Saved)
        << book.prompts().lastMessage().toStdString();
    book.prompts().clearMessages();
    book.batch().bBookingOutClick();
    ASSERT_TRUE(book.prompts().messages().isEmpty()) << book.prompts().lastMessage().toStdString();
    EXPECT_EQ(book.bookViolations(), QStringList());

    const std::pair<const char*, int> months[] = {
        {"a voucher per line", 7}, {"two bookings under one voucher", 8}, {"one split voucher", 9}};
    const std::pair<int, const char*> figures[] = {
        {200, "700000.00"}, {280, "200000.00"}, {289, "200000.00"}, {299, "500000.00"},
        {303, "500000.00"}, {3035, "40500.00"}, {399, "40500.00"}, {500, "40500.00"}};
    for (const auto& [name, month] : months) {
        SCOPED_TRACE(name);
        closing::VatStatementCore core(book.session());
        const QDate von(2025, month, 1);
        const auto result = core.compute(closing::VatMethod::Effektiv, {von, von.addMonths(1).addDays(-1), QString()});
        ASSERT_TRUE(result);
        EXPECT_EQ(result->disagreements, QStringList());
        for (const auto& [figure, amount] : figures)
            EXPECT_EQ(result->figures.count(figure) ? result->figures.at(figure) : platform::Money(), testsupport::m(amount))
                << "Ziffer" << figure;
    }
}

}  // namespace
