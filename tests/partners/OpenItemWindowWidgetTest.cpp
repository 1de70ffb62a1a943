// The open-item windows on the offscreen platform, bound to their logic as the program binds
// them: after its own payment a window shows the next free voucher number, which the next payment
// takes; brought to the front after a booking elsewhere it lists the items as they are now; and
// "Zahlen" prepares the chosen items of one partner as one payment.

#include "MergedPaymentFixture.h"

#include "app/Session.h"
#include "app/TForm1.h"
#include "partners/MergedPaymentPoster.h"
#include "partners/ui/OpenItemWindowWidget.h"
#include "platform/grid/GridView.h"
#include "platform/grid/MasterDetailGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using partners::OpenItemWindowWidget;
using platform::Money;
using platform::db::Value;
using testsupport::m;

class OpenItemWindowWidgetTest : public partnertests::MergedPaymentBook, public testing::Test {
protected:
    // The side's window, bound as the program binds it, opened from its entry point and active.
    OpenItemWindowWidget& open(int partnerNr)
    {
        partners::OpenItemWindow& logic = window(partnerNr);
        widget = std::make_unique<OpenItemWindowWidget>(logic, session().Form1().Layouts(), session().Form1().cxLocalizer1);
        OpenItemWindowWidget* shown = widget.get();
        OpenItemWindowWidget::bind(logic, shown, [shown] { shown->show(); }, [shown] { shown->close(); });
        logic.entryClick();
        bringToFront();
        return *widget;
    }
    // Another window is worked in, then this one comes to the front again.
    void bringToFront()
    {
        elsewhere.show();
        elsewhere.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
        widget->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(widget.get()));
    }
    platform::grid::GridView& items() { return widget->grid().detail(); }
    // The partner's items shown, these chosen as the bookkeeper clicks them.
    void choose(int partnerNr, const std::vector<int>& opNrs)
    {
        platform::grid::GridView& partners = widget->grid().master();
        const auto partnerRow = partners.findRow(QStringLiteral("Nr"), Value(std::int64_t{partnerNr}));
        ASSERT_TRUE(partnerRow);
        partners.setFocusedRow(*partnerRow);
        std::vector<int> rows;
        for (const int opNr : opNrs) {
            const auto row = items().findRow(QStringLiteral("OP_Nr"), Value(std::int64_t{opNr}));
            ASSERT_TRUE(row) << opNr;
            rows.push_back(*row);
        }
        items().setFocusedRow(rows.front());
        items().selectRows(rows);
        ASSERT_EQ(window(partnerNr).countedOpNrs().size(), opNrs.size());
    }
    Money openAmountShown(int opNr)
    {
        const auto row = items().findRow(QStringLiteral("OP_Nr"), Value(std::int64_t{opNr}));
        return row ? std::get<Money>(items().value(*row, QStringLiteral("OffenerBetrag"))) : Money();
    }
    template <typename Widget>
    Widget* field(const char* name)
    {
        auto* found = widget->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    // "Buchen" of the lead chosen, dated 20.03.2025, under the voucher the window shows.
    void postShown(int partnerNr, int lead)
    {
        choose(partnerNr, {lead});
        auto* date = field<QLineEdit>("cxDateEdit1");
        date->clear();
        QTest::keyClicks(date, QStringLiteral("20.03.2025"));
        if (!isDebtor(partnerNr))
            prompts().expectQuestion(true, partners::kKeinCreditTransferText);
        auto* buchen = field<QPushButton>("bBuchen");
        ASSERT_TRUE(buchen->isEnabled());
        buchen->click();
    }

    QWidget elsewhere;
    std::unique_ptr<OpenItemWindowWidget> widget;
};

// 30 after 30, as the walk saw it: the field kept the number its payment had just taken, and the
// next payment took another one than the field showed.
TEST_F(OpenItemWindowWidgetTest, AfterItsOwnPaymentTheWindowShowsTheNumberTheNextPaymentTakes)
{
    for (const int partnerNr : {100001, 200001}) {
        SCOPED_TRACE(partnerNr);
        const int first = invoice(partnerNr, QStringLiteral("R-%1-1").arg(partnerNr), "1000.00");
        const int second = invoice(partnerNr, QStringLiteral("R-%1-2").arg(partnerNr), "500.00");
        merge(partnerNr, first, 1020);
        merge(partnerNr, second, 1020);
        open(partnerNr);
        auto* voucher = field<QLineEdit>("eBeleg_Nr");
        const QString shownFirst = voucher->text();
        EXPECT_EQ(shownFirst, QString::number(belegGenerator() + 1));

        postShown(partnerNr, first);
        ASSERT_FALSE(openItem(partnerNr, first)) << prompts().lastMessage().toStdString();
        EXPECT_EQ(QString::number(belegGenerator()), shownFirst);
        const QString shownNext = voucher->text();
        EXPECT_EQ(shownNext, QString::number(shownFirst.toInt() + 1)) << "the next free number, not the one taken";

        postShown(partnerNr, second);
        ASSERT_FALSE(openItem(partnerNr, second)) << prompts().lastMessage().toStdString();
        EXPECT_EQ(journal(shownNext).size(), 2) << "discount and payment under the number shown";
        EXPECT_EQ(voucher->text(), QString::number(shownNext.toInt() + 1));
        widget->close();
    }
    EXPECT_EQ(bookViolations(), QStringList());
}

// A payment booked in another window (the batch posts through the engine) while the debtor window
// shows the invoice: back at the front the window lists what is still open, and the choice made
// of that debtor's items before, now out of date, starts over.
TEST_F(OpenItemWindowWidgetTest, BroughtToTheFrontTheWindowListsTheItemsAsTheyAreNow)
{
    const int r1 = invoice(100001, QStringLiteral("R-1"), "1000.00");
    const int r2 = invoice(100001, QStringLiteral("R-2"), "300.00");
    invoice(200001, QStringLiteral("E-1"), "800.00");
    open(100001);
    choose(100001, {r1, r2});
    EXPECT_EQ(openAmountShown(r1), m("1000.00"));

    ASSERT_TRUE(post(payment(100001, QStringLiteral("R-1"), "400.00")).committed());
    ASSERT_TRUE(post(payment(200001, QStringLiteral("E-1"), "800.00")).committed());
    EXPECT_EQ(openAmountShown(r1), m("1000.00")) << "read only when the window comes to the front";
    bringToFront();
    QApplication::processEvents();
    EXPECT_EQ(openAmountShown(r1), m("600.00"));
    EXPECT_EQ(openAmountShown(r2), m("300.00"));
    EXPECT_TRUE(window(100001).countedOpNrs().empty());
    EXPECT_TRUE(items().selectedRows().empty());
    EXPECT_EQ(field<QLineEdit>("eOffenerB")->text(), m("0.00").toDisplayString());

    // Back again with nothing booked meanwhile, the choice stays.
    choose(100001, {r2});
    bringToFront();
    EXPECT_EQ(window(100001).countedOpNrs(), std::vector<int>{r2});
}

// Two items of one debtor chosen: "Zahlen" prepares one payment of both, and "Buchen" posts it.
TEST_F(OpenItemWindowWidgetTest, ZahlenPreparesTheChosenItemsOfOnePartnerAsOnePayment)
{
    const int r1 = invoice(100001, QStringLiteral("R-1"), "1000.00");
    const int r2 = invoice(100001, QStringLiteral("R-2"), "500.00");
    const int r3 = invoice(100001, QStringLiteral("R-3"), "200.00");
    open(100001);
    auto* zahlen = field<QPushButton>("bZahlen");
    choose(100001, {r1});
    EXPECT_TRUE(zahlen->isEnabled());
    choose(100001, {r1, r2});
    EXPECT_TRUE(zahlen->isEnabled()) << "two items of one debtor";
    auto* bank = field<QComboBox>("cbBank");
    ASSERT_TRUE(bank->isEnabled());
    bank->setCurrentIndex(bank->findText(QStringLiteral("1020"), Qt::MatchStartsWith));
    zahlen->click();

    // One lead carries both, with the discount of 2 % on each.
    const std::optional<partners::OpenItemSnapshot> lead = openItem(100001, r1);
    ASSERT_TRUE(lead) << prompts().lastMessage().toStdString();
    EXPECT_EQ(lead->item.Status_Sign, QStringLiteral("B"));
    EXPECT_EQ(lead->item.OffenerBetrag, m("1500.00"));
    EXPECT_EQ(lead->item.ZahlBetrag, m("1470.00"));
    EXPECT_FALSE(openItem(100001, r2));
    EXPECT_EQ(count(QStringLiteral("select count(*) from DOP_Positionen where SelectedPoint_Nr = %1").arg(r1)), 2);
    EXPECT_EQ(window(100001).countedOpNrs(), std::vector<int>{r1}) << "the payment is chosen to be posted";

    postShown(100001, r1);
    EXPECT_FALSE(openItem(100001, r1)) << prompts().lastMessage().toStdString();
    EXPECT_EQ(openAmountShown(r3), m("200.00"));
    const QString beleg = QString::number(belegGenerator());
    EXPECT_EQ(journal(beleg),
              (QStringList{QStringLiteral("3800 100001 20.00 Debitor: 100001"), QStringLiteral("1020 100001 980.00 Debitor: 100001"),
                           QStringLiteral("3800 100001 10.00 Debitor: 100001"), QStringLiteral("1020 100001 490.00 Debitor: 100001")}));
    EXPECT_EQ(bookViolations(), QStringList());

    // A credit note among the chosen items is offset, not paid.
    ASSERT_TRUE(post(payment(100001, QStringLiteral("R-3"), "250.00")).committed());   // overpaid: -50.00
    window(100001).bRefreshClick();
    const std::vector<const books::OpenItemRow*> left = window(100001).itemsOf(100001);
    ASSERT_EQ(left.size(), 1u);
    const int credit = left.front()->OP_Nr;
    const int r4 = invoice(100001, QStringLiteral("R-4"), "100.00");
    window(100001).bRefreshClick();
    choose(100001, {r4, credit});
    EXPECT_FALSE(zahlen->isEnabled());
    EXPECT_TRUE(field<QPushButton>("bVerrechnen")->isEnabled());
}

}  // namespace
