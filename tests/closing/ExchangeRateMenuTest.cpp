#include "RevaluationShellFixture.h"

#include "app/TForm1.h"
#include "platform/grid/GridData.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using closing::KursTablePage;
using closing::WechselkursRow;

namespace {

const QString EUR = QStringLiteral("EUR");
const QString CHF = QStringLiteral("CHF");

// The exchange rate pages reached from the main window's menu and toolbar.
class ExchangeRateTableTest : public ::testing::Test {
protected:
    closingtest::ShellRevaluationBook book{false};
    KursTablePage& page() { return book.rates().KursTable(); }
};

TEST_F(ExchangeRateTableTest, TheEntryShowsThePageReadAgain)
{
    app::TForm1& form = book.session().Form1();
    form.run(books::Command::sbKursClick);
    EXPECT_EQ(form.ActivePage, app::TForm1::Page::Kurs_Table);
    EXPECT_EQ(form.LastTS, QStringLiteral("Kurs_Table"));
    EXPECT_EQ(form.StatusText, QStringLiteral("   Hilfe=F1   Kontenplan=Strg+P   Buchungen erfassen=Strg+E   "
                                              "Kontopositionen=Strg+K   Bilanz=Strg+B   ER=Strg+R   BWA=Strg+A   "
                                              "Debitoren=Strg+D   Kreditoren=Strg+L   Zahlbuchungen=Strg+Z"));
    EXPECT_EQ(page().Course, (std::vector<WechselkursRow>{{EUR, CHF, QStringLiteral("Euro"), 1.08}}));

    // "Reports" > "Wechselkurs-Tabelle" opens the grid's print.
    int printed = 0;
    page().printPreview = [&printed] { ++printed; };
    form.run(books::Command::WechselkursTabelle2Click);
    EXPECT_EQ(printed, 1);
    EXPECT_TRUE(book.prompts().messages().isEmpty());
}

class RevaluationTest : public ::testing::Test {
protected:
    closingtest::ShellRevaluationBook book;
};

TEST_F(RevaluationTest, TheMenuEntryRunsAndShowsTheBookingsPage)
{
    book.setExchangeRate(1.10);
    app::TForm1& form = book.session().Form1();
    form.run(books::Command::Wechselkursdifferenzenerstellen1Click);
    EXPECT_EQ(form.ActivePage, app::TForm1::Page::KursBuchungen);
    const closing::KursBuchungenPage& page = book.rates().KursBuchungen();
    ASSERT_TRUE(page.cxGrid6 && page.cxGrid7);
    // The bookings on the euro bank and the euro loan; the expense account's is no "Kursbuchung".
    EXPECT_EQ(page.cxGrid6->rowCount(), 2);
    EXPECT_EQ(page.cxGrid7->rowCount(), 2);
    // Foreign bookings by currency, the newest first.
    EXPECT_EQ(page.cxGrid6->value(0, QStringLiteral("FremdWaehrung")), platform::db::Value(EUR));
    const auto nr = [&](int row) { return std::get<std::int64_t>(page.cxGrid6->value(row, QStringLiteral("Buchung_Nr"))); };
    EXPECT_GT(nr(0), nr(1));

    // The print dispatch on this page opens the grid print of the revaluation bookings.
    int printed = 0;
    book.rates().KursBuchungen().printPreview = [&printed] { ++printed; };
    form.run(books::Command::PrintClick);
    EXPECT_EQ(printed, 1);
}

}  // namespace
