// The batch window says why it refuses, typed into as a bookkeeper types: two partners against each
// other, a voucher in "OPBeleg Nr" whose item is paid or not the partner's, and a split voucher
// whose lines go beyond its total.

#include "BatchWindowFixture.h"

#include "journal/NamedItemCheck.h"
#include "journal/split/SplitEntry.h"
#include "posting/BookingCheck.h"

#include <QCheckBox>
#include <QLabel>
#include <QTreeWidget>

namespace {

using testsupport::m;

using BatchWindowReasons = testsupport::BatchWindow;

// Two partners in one row are refused naming both accounts and how the booking is made instead;
// nothing is saved and the keyboard is back in "Soll".
TEST_F(BatchWindowReasons, TwoPartnersInOneRowAreRefusedNamingWhy)
{
    struct Case {
        const char* name;
        int soll;
        int haben;
        QString message;
    };
    const QString muster = QStringLiteral("100001 Muster AG");
    const Case cases[] = {
        {"debtor against creditor", 100001, 200001,
         posting::kDebitorGegenKreditorText.arg(muster, QStringLiteral("200001 Lieferant AG"))},
        {"creditor against debtor", 200001, 100001,
         posting::kDebitorGegenKreditorText.arg(muster, QStringLiteral("200001 Lieferant AG"))},
        {"two debtors", 45, 100001, posting::kZweiDebitorenText.arg(QStringLiteral("0045 Kleinkunde"), muster)},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts().clearMessages();
        typeBooking(c.soll, c.haben, "100.00");
        click("cxButton2");
        EXPECT_EQ(prompts().messages(), QStringList{c.message});
        EXPECT_TRUE(pendingRows().empty());
        EXPECT_EQ(focused(), field<QComboBox>("cbSoll"));
    }
}

// A voucher typed into "OPBeleg Nr" whose item the partner has paid, or of which it has none, is
// said so on leaving the field; the voucher stays there to be corrected, beside the partner's
// items, and "Speichern" refuses it in the same words rather than book the money on account.
TEST_F(BatchWindowReasons, AVoucherOfAPaidItemOrAnotherPartnersIsSaidAndKeptForCorrection)
{
    invoice(100001, QStringLiteral("R-7"), "100.00");
    posting::Booking payment = request(1020, 100001, "100.00");
    payment.OPBeleg_Nr = QStringLiteral("R-7");
    ASSERT_TRUE(post(payment).committed());
    invoice(100001, QStringLiteral("R-8"), "250.00");
    invoice(200001, QStringLiteral("E-5"), "80.00");
    stapel().Init();
    open();
    const QString paid = journal::kOPBezahltText.arg(QStringLiteral("R-7"), QStringLiteral("100001 Muster AG"))
        + QLatin1Char('\n') + journal::kOPBelegKorrigierenText;
    const QString none = journal::kKeinOPText.arg(QStringLiteral("E-5"), QStringLiteral("100001 Muster AG"))
        + QLatin1Char('\n') + journal::kOPBelegKorrigierenText;
    auto* reference = field<QLineEdit>("eOPBeleg_Nr");
    auto* panel = field<QTreeWidget>("gOP");
    typeBooking(1020, 100001, "100.00");
    for (const auto& [voucher, message] : {std::pair{QStringLiteral("R-7"), paid}, std::pair{QStringLiteral("E-5"), none}}) {
        SCOPED_TRACE(voucher.toStdString());
        prompts().clearMessages();
        type("eOPBeleg_Nr", voucher);
        EXPECT_EQ(prompts().messages(), QStringList{message});
        EXPECT_EQ(reference->text(), voucher);
        EXPECT_EQ(focused(), reference);
        ASSERT_EQ(panel->topLevelItemCount(), 1);
        EXPECT_EQ(panel->topLevelItem(0)->text(3), QStringLiteral("R-8"));
        prompts().clearMessages();
        click("cxButton2");
        EXPECT_EQ(prompts().messages(), QStringList{message});
        EXPECT_TRUE(pendingRows().empty());
        EXPECT_EQ(focused(), reference);
    }
    prompts().clearMessages();
    type("eOPBeleg_Nr", QStringLiteral("R-8"));
    click("cxButton2");
    const std::vector<books::CBuchungRow> rows = pendingRows();
    ASSERT_EQ(rows.size(), 1u) << prompts().lastMessage().toStdString();
    EXPECT_EQ(rows[0].OPBeleg_Nr, QStringLiteral("R-8"));
}

// A split voucher against a euro debtor takes its total in euros, and "Gesamtbetrag" says so. A
// franc total typed there anyway is passed by the second line: the warning names both sums in
// euros, and the next row shows no amount (no line has anything left).
TEST_F(BatchWindowReasons, ASplitTotalNamesItsCurrencyAndNoRowShowsWhatNoLineHolds)
{
    open();
    auto* caption = field<QLabel>("lTotalSplitBetrag");
    EXPECT_EQ(caption->text(), QStringLiteral("Gesamtbetrag CHF"));
    field<QCheckBox>("cHabenSplit")->click();
    type("cxDateEdit1", QStringLiteral("10.03.2025"));
    type("cbSoll", QStringLiteral("100002"));
    EXPECT_EQ(caption->text(), QStringLiteral("Gesamtbetrag EUR"));
    type("ceTotalSplitBetrag", QStringLiteral("1000.00"));
    type("cbHaben", QStringLiteral("3200"));
    type("eFWBetrag", QStringLiteral("500.00"));
    type("cbMwSt", QStringLiteral("0"));
    click("cxButton2");
    ASSERT_EQ(pendingRows().size(), 1u) << prompts().lastMessage().toStdString();
    EXPECT_EQ(shown("eFWBetrag"), m("500.00").toDisplayString());   // what the total has left

    type("eFWBetrag", QStringLiteral("579.70"));
    click("cxButton2");
    ASSERT_EQ(pendingRows().size(), 2u) << prompts().lastMessage().toStdString();
    EXPECT_EQ(prompts().lastMessage(),
              journal::split::kUebersteigtText + QLatin1Char('\n')
                  + journal::split::kUebersteigtSummenText.arg(QStringLiteral("EUR"), m("1079.70").toDisplayString(),
                                                               m("1000.00").toDisplayString()));
    EXPECT_TRUE(shown("eFWBetrag").isEmpty());
    EXPECT_TRUE(stapel().eFWBetrag.isEmpty());
    EXPECT_TRUE(stapel().eBasisBetrag.Value().isZero());
    EXPECT_EQ(caption->text(), QStringLiteral("Gesamtbetrag EUR"));
}

}  // namespace
