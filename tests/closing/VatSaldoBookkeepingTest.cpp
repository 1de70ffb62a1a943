// A bookkeeping made with "Saldo/Pauschal" in "Neue Buchhaltung", an account moved to the second
// rate in the account dialog, a year booked in the batch window and each quarter's return from
// "Saldosteuersätze": the figures a bookkeeper works out by hand.

#include "support/Amount.h"
#include "support/BookInvariants.h"
#include "support/CreationFixture.h"

#include "accounts/ChartOfAccounts.h"
#include "app/Session.h"
#include "books/collection/ContoCollectionLoader.h"
#include "books/datamodule/VatFigureStore.h"
#include "closing/MwStAbrechnung.h"
#include "closing/Statements.h"
#include "journal/BatchPosting.h"
#include "journal/TBookingStapel.h"
#include "platform/db/Statement.h"
#include "platform/ui/ModalDialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using platform::Money;
using testsupport::m;

class SaldoBookkeeping : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(fixture.create(QStringLiteral("Saldo"),
                                 [](app::TNewBH& dialog) {
                                     testsupport::fillValidInputs(dialog);
                                     dialog.cxRadioGroup2 = app::VersteuerungsMethode::SaldoPauschal;
                                     dialog.cxButton3Click();
                                 }),
                  app::BookkeepingCreation::Outcome::Created);
        fixture.prompts.clearMessages();
    }

    app::Session& session() { return *fixture.session; }
    platform::db::Connection& db() { return session().UniDBConnection1(); }
    QString kennzahl(int kontoNr)
    {
        platform::db::Statement read(db(), QStringLiteral("select Kennzahl from Konto where Konto_Nr = :Nr"));
        read.setInt(QStringLiteral("Nr"), kontoNr).execute();
        const QString figure = read.next() ? read.getString(0).trimmed() : QStringLiteral("(kein Konto)");
        read.close();
        return figure;
    }

    // The account dialog of the chart editor, for an account of the revenue tree.
    void changeRevenueAccount(int kontoNr, std::function<void(accounts::TKontoSet&)> fill)
    {
        accounts::TKontoPlan& editor = session().Accounts().KontoPlan();
        editor.Init();
        ASSERT_TRUE(editor.LoadInTree());
        std::function<accounts::ChartNode*(const std::vector<std::unique_ptr<accounts::ChartNode>>&)> findIn =
            [&](const std::vector<std::unique_ptr<accounts::ChartNode>>& level) -> accounts::ChartNode* {
            for (const auto& node : level) {
                if (node->data().ElementTyp == accounts::ChartElement::Konto && node->data().Nr == kontoNr)
                    return node.get();
                if (accounts::ChartNode* found = findIn(node->children()))
                    return found;
            }
            return nullptr;
        };
        accounts::ChartNode* node = findIn(editor.tree(4).roots());
        ASSERT_NE(node, nullptr);
        editor.cxTreeViewClick(4);
        editor.tree(4).Selected = node;
        session().dialogs().bind(session().Accounts().Konto(), [fill](accounts::TKontoSet& dialog) {
            fill(dialog);
            dialog.OKClick();
        });
        editor.UpdateInTreeViewClick(4);
        ASSERT_TRUE(fixture.prompts.messages().isEmpty()) << fixture.prompts.lastMessage().toStdString();
    }

    // One line of the batch window, saved as a pending row.
    void enter(const QDate& date, int soll, int haben, const char* amount)
    {
        journal::TBookingStapel& stapel = session().BookingStapel();
        const auto choose = [](posting::Picker<books::TKonto>& picker, int kontoNr) {
            for (int i = 0; i < picker.count(); ++i)
                if (picker.item(i).object.Konto_Nr == kontoNr)
                    picker.setItemIndex(i);
            ASSERT_TRUE(picker.current() && picker.current()->Konto_Nr == kontoNr) << kontoNr;
        };
        stapel.cxDateEdit1 = date;
        stapel.cxDateEdit1Exit();
        stapel.cbStammText.Text = QStringLiteral("Buchung");
        choose(stapel.cbSoll, soll);
        choose(stapel.cbHaben, haben);
        stapel.eBasisBetrag.setText(QString::fromLatin1(amount));
        ASSERT_EQ(stapel.OKBtnClick(), journal::SaveResult::Saved) << fixture.prompts.lastMessage().toStdString();
    }

    // "Saldosteuersätze" for a quarter of 2025 at the two rates; the result row it wrote.
    std::map<int, Money> quarterReturn(int quarter, const char* rate1, const char* rate2)
    {
        closing::TMwStSaldo& dialog = session().Statements().MwStSaldo();
        dialog.FormShow();
        dialog.Period.cxRadioGroup1 = closing::VatPeriodChoice::Kind::Quartal;
        dialog.Period.cxRadioGroup1PropertiesChange();
        dialog.Period.cxComboBox3 = quarter - 1;
        dialog.Period.Year.cbJahr = QStringLiteral("2025");
        dialog.ceFirstPercent.setValue(m(rate1));
        dialog.ceSecondPercent.setValue(m(rate2));
        EXPECT_TRUE(dialog.DatenAufbauen()) << fixture.prompts.lastMessage().toStdString();
        const std::vector<int>& figures = books::VatFigureStore::resultFigures(books::VatFigureStore::Method::Saldo);
        QStringList columns;
        for (int figure : figures)
            columns << QStringLiteral("Ziffer%1").arg(figure);
        platform::db::Statement read(db(), QStringLiteral("select ") + columns.join(QStringLiteral(", "))
                                               + QStringLiteral(" from Kennziffern_Wert2"));
        read.execute();
        std::map<int, Money> values;
        if (read.next())
            for (std::size_t i = 0; i < figures.size(); ++i)
                values[figures[i]] = read.getMoney(static_cast<int>(i));
        read.close();
        return values;
    }

    testsupport::CreationFixture fixture;
};

TEST_F(SaldoBookkeeping, TheTemplateChartTakesTheSaldoFormsFigures)
{
    EXPECT_TRUE(fixture.shell.saldoEntry);
    EXPECT_FALSE(fixture.shell.effektivEntry);
    struct Case { int kontoNr; const char* figure; };
    const Case cases[] = {
        {3000, "321"}, {3200, "321"}, {3210, "321"}, {3400, "321"}, {3450, "321"}, {3710, "321"}, {7000, "321"},
        {3280, "220"}, {3480, "221"}, {7500, "230"}, {3800, "235"}, {3805, "235"}, {3809, "0"}, {2209, "0"},
        {3690, "0"}, {2200, "(kein Konto)"}, {1170, "(kein Konto)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kennzahl(c.kontoNr), QString::fromLatin1(c.figure)) << c.kontoNr;
    // No account is left on a figure the saldo return does not read.
    EXPECT_EQ(testsupport::scalar(db(), QStringLiteral("select count(*) from Konto where Kennzahl <> '0' and Kennzahl "
                                                       "not in (select Kennziffer from Kennziffern2)")),
              0);
}

TEST_F(SaldoBookkeeping, AYearBookedInTheWindowsGivesTheReturnsWorkedOutByHand)
{
    // The account dialog offers the saldo form's figures with their descriptions; 3400 goes to
    // the second rate, and the dialog keeps the figure of an account it only renames.
    std::vector<accounts::KennzifferEntry> offered;
    changeRevenueAccount(3400, [&](accounts::TKontoSet& dialog) {
        offered = dialog.cxlupKennziffer_Items;
        EXPECT_TRUE(dialog.cxlupKennziffer_Enabled);
        EXPECT_EQ(dialog.eKennzahl, QStringLiteral("321"));
        for (std::size_t i = 0; i < dialog.cxlupKennziffer_Items.size(); ++i)
            if (dialog.cxlupKennziffer_Items[i].Kennzahl.trimmed() == QStringLiteral("331"))
                dialog.cxlupKennzifferPropertiesCloseUp(static_cast<int>(i));
    });
    changeRevenueAccount(3000, [](accounts::TKontoSet& dialog) { dialog.cxTextEdit1 = QStringLiteral("Verkauf"); });
    EXPECT_EQ(kennzahl(3400), QStringLiteral("331"));
    EXPECT_EQ(kennzahl(3000), QStringLiteral("321"));
    const auto described = [&](const char* figure, const char* description) {
        for (const accounts::KennzifferEntry& entry : offered)
            if (entry.Kennzahl.trimmed() == QLatin1String(figure))
                return entry.Bezeichnung == QString::fromUtf8(description);
        return false;
    };
    EXPECT_TRUE(described("321", "Leistungen zum 1. bewilligten Saldosteuersatz"));
    EXPECT_TRUE(described("331", "Leistungen zum 2. bewilligten Saldosteuersatz"));
    EXPECT_FALSE(described("303", "Leistungen zum Normalsatz 8.1 %"));

    // The year, every line through the batch window, then "Stapel buchen". Each quarter's tax
    // goes from 3809 to 2209 and is paid from the bank: no figure, no turnover.
    struct Line { QDate date; int soll, haben; const char* amount; };
    const Line lines[] = {
        {{2025, 1, 15}, 1020, 3000, "1080.00"},   // the cash sale of the example
        {{2025, 4, 10}, 3809, 2209, "65.88"},     // the first quarter's tax, and its payment
        {{2025, 4, 30}, 2209, 1020, "65.88"},
        {{2025, 5, 15}, 1020, 3000, "5400.00"},
        {{2025, 5, 20}, 1020, 3400, "2000.00"},   // a service at the second rate
        {{2025, 6, 10}, 3800, 1020, "270.00"},    // a discount granted
        {{2025, 7, 5}, 3809, 2209, "371.34"},
        {{2025, 7, 31}, 2209, 1020, "371.34"},
        {{2025, 8, 10}, 1020, 3000, "3240.00"},
        {{2025, 8, 12}, 1020, 3280, "1000.00"},   // an export
        {{2025, 9, 20}, 1020, 7500, "1200.00"},   // rent of a flat, exempt
        {{2025, 10, 5}, 3809, 2209, "197.64"},
        {{2025, 10, 30}, 2209, 1020, "197.64"},
        {{2025, 11, 15}, 1020, 3000, "2160.00"},
        {{2025, 11, 20}, 1020, 3400, "500.00"},
        {{2025, 12, 10}, 3800, 1020, "132.00"},
    };
    session().BookingStapel().Button_NeueBuchung_Click();
    for (const Line& line : lines)
        enter(line.date, line.soll, line.haben, line.amount);
    fixture.prompts.clearMessages();
    session().Batch().bBookingOutClick();
    EXPECT_TRUE(fixture.prompts.messages().isEmpty()) << fixture.prompts.messages().join(" | ").toStdString();
    EXPECT_EQ(testsupport::scalar(db(), QStringLiteral("select count(*) from CBuchung")), 0);
    EXPECT_EQ(testsupport::BookInvariants(db()).violations(), QStringList());

    // By hand, at 6.10 % and 2.80 %:
    //  Q1: 1'080.00 on 321; tax 65.88.
    //  Q2: 5'400.00 on 321 and 2'000.00 on 331, less 270.00 in proportion: 197.03 and 72.97.
    //  Q3: 3'240.00 on 321; the export (220) and the rent (230) are in 200 and deducted.
    //  Q4: 2'160.00 and 500.00, less 132.00: 107.19 and 24.81.
    struct Quarter { int quarter; std::initializer_list<std::pair<int, const char*>> figures; };
    const Quarter quarters[] = {
        {1, {{200, "1080.00"}, {289, "0"}, {299, "1080.00"}, {321, "1080.00"}, {331, "0"}, {3215, "65.88"},
             {3315, "0"}, {399, "65.88"}, {500, "65.88"}}},
        {2, {{200, "7400.00"}, {235, "270.00"}, {289, "270.00"}, {299, "7130.00"}, {321, "5202.97"}, {331, "1927.03"},
             {3215, "317.38"}, {3315, "53.96"}, {399, "371.34"}, {500, "371.34"}}},
        {3, {{200, "5440.00"}, {220, "1000.00"}, {230, "1200.00"}, {289, "2200.00"}, {299, "3240.00"}, {321, "3240.00"},
             {3215, "197.64"}, {399, "197.64"}, {500, "197.64"}}},
        {4, {{200, "2660.00"}, {235, "132.00"}, {289, "132.00"}, {299, "2528.00"}, {321, "2052.81"}, {331, "475.19"},
             {3215, "125.22"}, {3315, "13.31"}, {399, "138.53"}, {500, "138.53"}}},
    };
    for (const Quarter& q : quarters) {
        SCOPED_TRACE(q.quarter);
        std::map<int, Money> result = quarterReturn(q.quarter, "6.10", "2.80");
        for (const auto& [figure, amount] : q.figures)
            EXPECT_EQ(result[figure], m(amount)) << "Ziffer" << figure;
        EXPECT_EQ(result[321] + result[331], result[299]);
        EXPECT_EQ(result[299] + result[289], result[200]);
    }
}

}  // namespace
