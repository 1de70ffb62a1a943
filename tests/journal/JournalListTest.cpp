// The journal list: the order the database sorts by, the value lists of the column filters, and
// the page as the bookkeeper sees it.

#include "support/BatchBookkeeping.h"

#include "journal/TJournalList.h"
#include "journal/ui/JournalListPage.h"
#include "platform/grid/GridLayouts.h"
#include "platform/grid/GridModel.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"
#include "platform/grid/MasterDetailGrid.h"

#include <QPushButton>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

using testsupport::m;

class JournalList : public testsupport::BatchBookkeeping, public testing::Test {
protected:
    // Each call reaches the list through the session, so every test in this file works on the
    // session's one journal list.
    journal::TJournalList& list() { return session().JournalList(); }
    // Posts a plain 1000 against 1020 booking for `amount` on `date`. A non-empty `opBeleg` is
    // then written into OPBeleg_Nr by SQL; when `opBeleg` is empty the column keeps whatever
    // posting left in it.
    void postPlain(const char* amount, const QDate& date, const QString& opBeleg = {})
    {
        auto r = request(1000, 1020, amount);
        r.BelegDatum = date;
        // The voucher carries the amount text, for example "10.00" gives "J-10.00", so each amount
        // posted in a test has its own voucher number.
        r.Beleg_Nr = QStringLiteral("J-%1").arg(QString::fromLatin1(amount));
        ASSERT_TRUE(post(r).committed()) << prompts().lastMessage().toStdString();
        // The update matches every booking with that BasisBetrag, for example "30.00" gives `where
        // BasisBetrag = 30.00`. A test must therefore post distinct amounts for the reference to
        // land on one row.
        if (!opBeleg.isEmpty())
            execute(QStringLiteral("update Buchung set OPBeleg_Nr = '%1' where BasisBetrag = %2")
                        .arg(opBeleg, QString::fromLatin1(amount)));
    }
};

// One sorting request as the grid sends it, with what the list should answer and leave in its
// statement.
struct OrderCase {
    const char* name;
    QString orderBy;
    // What tvDataControllerSortingChanged is expected to return, that is, whether the grid must
    // read again.
    bool reload;
    QString orderLine;   // the statement's second line, empty for none
};

class JournalOrder : public JournalList, public testing::WithParamInterface<OrderCase> {};

// The earlier "Beleg_Nr ASC" lets a refused request show that it keeps the order line already in
// force rather than dropping it. The expected SQL is select() alone, or select() plus a newline
// and the order line.
TEST_P(JournalOrder, SendsOnlyTheJournalsOwnColumns)
{
    list().tvDataControllerSortingChanged(QStringLiteral("Beleg_Nr ASC"));
    EXPECT_EQ(list().tvDataControllerSortingChanged(GetParam().orderBy), GetParam().reload);
    const QString& line = GetParam().orderLine;
    EXPECT_EQ(list().SQL(), line.isEmpty() ? list().select() : list().select() + "\n" + line);
}

// Two columns with directions and an upper-case column name are each taken as sent, and an empty
// request removes the line but still reloads. An unknown column, a statement after a semicolon and
// an unknown direction are each refused with false, and the earlier order line stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, JournalOrder,
    testing::Values(
        OrderCase{"TwoColumns", "BelegDatum ASC, Buchung_Nr DESC", true, "order by BelegDatum ASC, Buchung_Nr DESC"},
        OrderCase{"CaseOfTheGrid", "OPBELEG_NR DESC", true, "order by OPBELEG_NR DESC"},
        OrderCase{"NoneRemovesTheLine", "", true, ""},
        OrderCase{"ForeignColumnIgnored", "Passwort ASC", false, "order by Beleg_Nr ASC"},
        OrderCase{"InjectionIgnored", "Buchung_Nr; delete from Buchung", false, "order by Beleg_Nr ASC"},
        OrderCase{"BadDirectionIgnored", "Buchung_Nr SIDEWAYS", false, "order by Beleg_Nr ASC"}),
    [](const auto& info) { return std::string(info.param.name); });

// With BookingGridSet true, the sorting change counts as one coming from a restored layout, so it
// neither reloads nor puts an order line into the statement.
TEST_F(JournalList, RestoringALayoutSendsNoOrder)
{
    list().BookingGridSet = true;
    EXPECT_FALSE(list().tvDataControllerSortingChanged(QStringLiteral("BelegDatum ASC")));
    EXPECT_EQ(list().SQL(), list().select());
}

// The page's command replaces the order set just before with Buchung_Nr descending and sets the
// journal's status text.
TEST_F(JournalList, ShowingThePageSortsByJournalNumberDescending)
{
    list().tvDataControllerSortingChanged(QStringLiteral("BelegDatum ASC"));
    session().Form1().run(books::Command::sbBuchungClick);
    EXPECT_EQ(list().SQL(), list().select() + "\norder by Buchung_Nr DESC");
    EXPECT_EQ(session().Form1().StatusText, journal::kJournalStatusText);
}

// Two postings share 3 March and one falls on 10 March. BuchungsTyp is nulled on all three to show
// that null values are left out of a value list.
TEST_F(JournalList, ValueListsCoverTheWholeJournalAscendingWithoutEmptyValues)
{
    postPlain("30.00", QDate(2025, 3, 10), QStringLiteral("R-9"));
    postPlain("10.00", QDate(2025, 3, 3), QStringLiteral("R-1"));
    postPlain("20.00", QDate(2025, 3, 3));
    execute(QStringLiteral("update Buchung set BuchungsTyp = null"));
    // Two distinct dates come back, and ascending order puts 3 March first.
    const auto dates = list().tvDataControllerFilterGetValueList(QStringLiteral("BelegDatum"));
    ASSERT_EQ(dates.size(), 2u);
    EXPECT_EQ(std::get<QDate>(dates[0]), QDate(2025, 3, 3));
    EXPECT_EQ(list().tvDataControllerFilterGetValueList(QStringLiteral("BuchungsTyp")).size(), 0u);
    // A name that is no column of the journal yields an empty list.
    EXPECT_TRUE(list().tvDataControllerFilterGetValueList(QStringLiteral("rdb$relation_name")).empty());
    // The page's filter row narrows the grid, never the value list.
    journal::JournalListPage page(list(), stapel(), [this](books::Command c) { session().Form1().run(c); },
                                  session().Form1().Layouts(), session().Form1().cxLocalizer1);
    session().Form1().run(books::Command::sbBuchungClick);
    // Even with the grid narrowed to Buchung_Nr "1", the value list still reads all three
    // bookings. In ascending order "R-1" comes before "R-9".
    page.grid().master().setFilterText(QStringLiteral("Buchung_Nr"), QStringLiteral("1"));
    const auto opBelege = list().tvDataControllerFilterGetValueList(QStringLiteral("OPBELEG_NR"));
    ASSERT_EQ(opBelege.size(), 3u);  // "" is a value; null is not
    EXPECT_EQ(std::get<QString>(opBelege[1]), QStringLiteral("R-1"));
    EXPECT_EQ(std::get<QString>(opBelege[2]), QStringLiteral("R-9"));
}

// The 20.00 booking is marked Split and gets position 1. Position 2 hangs under the 10.00 booking,
// which is not marked Split, so it must not be shown.
TEST_F(JournalList, ThePageShowsTheJournalNewestFirstWithSplitPositionsOnly)
{
    postPlain("10.00", QDate(2025, 3, 3));
    postPlain("20.00", QDate(2025, 3, 4));
    execute(QStringLiteral("update Buchung set Split = 1 where BasisBetrag = 20"));
    execute(QStringLiteral("insert into BookingPositions (ID, Booking_Nr, GegenKonto_Nr, GegenKonto, BasisBetrag, Text) "
                           "select 1, Buchung_Nr, 1020, 'Bank', 20, 'Teil' from Buchung where BasisBetrag = 20"));
    execute(QStringLiteral("insert into BookingPositions (ID, Booking_Nr, GegenKonto_Nr, GegenKonto, BasisBetrag, Text) "
                           "select 2, Buchung_Nr, 1020, 'Bank', 10, 'Fremd' from Buchung where BasisBetrag = 10"));
    journal::JournalListPage page(list(), stapel(), [this](books::Command c) { session().Form1().run(c); },
                                  session().Form1().Layouts(), session().Form1().cxLocalizer1);
    session().Form1().run(books::Command::sbBuchungClick);
    platform::grid::GridView& master = page.grid().master();
    // Positions are not rows of their own; the master holds just the two bookings.
    ASSERT_EQ(master.displayedRowCount(), 2);
    // The caption is expected with its trailing space.
    EXPECT_EQ(master.column(QStringLiteral("Text1"))->caption, QStringLiteral("Text "));
    EXPECT_FALSE(master.chooserColumnKeys().contains(QStringLiteral("SollInfo"), Qt::CaseInsensitive));
    // With the page sorted by Buchung_Nr descending, the booking posted second, 20.00, is the
    // first displayed row.
    const int newest = master.displayedRows().front();
    EXPECT_EQ(std::get<platform::Money>(master.value(newest, QStringLiteral("BasisBetrag"))), m("20.00"));
    EXPECT_EQ(page.grid().detailRowsOf(newest).size(), 1u);
    EXPECT_TRUE(page.grid().detailRowsOf(master.displayedRows().back()).empty());
    // The positions are lines under the merged booking, behind its expand button; a plain
    // booking has none.
    const auto* model = static_cast<const platform::grid::GridModel*>(master.treeView().model());
    const QModelIndex merged = model->indexOfRow(newest);
    ASSERT_EQ(model->rowCount(merged), 1);
    // The tree draws an expand button only while ItemNeverHasChildren is clear.
    EXPECT_FALSE(model->flags(merged) & Qt::ItemNeverHasChildren);
    EXPECT_EQ(model->index(0, master.columnIndex(QStringLiteral("Text1")), merged).data().toString(), QStringLiteral("Teil"));
    // The position's Haben cell shows the GegenKonto text 'Bank' inserted above.
    EXPECT_EQ(model->index(0, master.columnIndex(QStringLiteral("Haben")), merged).data().toString(), QStringLiteral("Bank"));
    EXPECT_EQ(model->index(0, master.columnIndex(QStringLiteral("BasisBetrag")), merged).data().toString(),
              m("20.00").toDisplayString());
    const QModelIndex plain = model->indexOfRow(master.displayedRows().back());
    EXPECT_EQ(model->rowCount(plain), 0);
    EXPECT_TRUE(model->flags(plain) & Qt::ItemNeverHasChildren);
    // The positions appear under the master rows, so the separate detail grid stays hidden.
    EXPECT_FALSE(page.grid().detail().isVisibleTo(&page));

    auto* b1Buchung = page.findChild<QPushButton*>(QStringLiteral("b1Buchung"));
    ASSERT_NE(b1Buchung, nullptr);
    // The button opens the batch window, and it stays disabled while that window is showing.
    b1Buchung->click();
    EXPECT_TRUE(stapel().Showing);
    EXPECT_FALSE(b1Buchung->isEnabled());

    session().Form1().run(books::Command::sbBuchungClick);
    // Clearing the list empties the grid that shows it.
    list().clear();
    EXPECT_EQ(master.displayedRowCount(), 0);
}

// "Betrag" is what the booking moved, beside its net and VAT: the gross of a credit note with the
// discount code naming both tax accounts (stored as its net), the gross of an invoice, the net of
// acquisition tax (its tax goes between the tax accounts); sorting by "Betrag" follows what is shown.
TEST_F(JournalList, BetragShowsWhatTheBookingMoved)
{
    struct Case {
        const char* name;
        int soll;
        int haben;
        const char* amount;
        const char* code;
        const char* betrag;
        const char* netto;
        const char* mwst;
    };
    // Credit note: 300.00 net plus 23.10 VAT gives 323.10 shown. Invoice: 1000.00 plus 77.00 gives
    // 1077.00. Acquisition tax: 107.70 entered, but Betrag shows the 100.00 net, with 7.70 VAT.
    // Without a code, net and VAT are 0.00.
    const Case cases[] = {
        {"credit note", 3200, 100001, "323.10", "S77", "323.10", "300.00", "23.10"},
        {"invoice", 100001, 3200, "1077.00", "V77", "1077.00", "1000.00", "77.00"},
        {"acquisition tax", 4000, 200001, "107.70", "B77", "100.00", "100.00", "7.70"},
        {"no code", 1000, 1020, "310.00", "", "310.00", "0.00", "0.00"},
    };
    for (const Case& c : cases) {
        auto r = request(c.soll, c.haben, c.amount, QString::fromLatin1(c.code));
        // The case name goes into the text so that each booking can be found again in the grid.
        r.Text = QString::fromLatin1(c.name);
        ASSERT_TRUE(post(r).committed()) << c.name << ": " << prompts().lastMessage().toStdString();
    }
    journal::JournalListPage page(list(), stapel(), [this](books::Command c) { session().Form1().run(c); },
                                  session().Form1().Layouts(), session().Form1().cxLocalizer1);
    session().Form1().run(books::Command::sbBuchungClick);
    platform::grid::GridView& master = page.grid().master();
    const auto money = [&](int row, const char* key) {
        return std::get<platform::Money>(master.value(row, QString::fromLatin1(key)));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto row = master.findRow(QStringLiteral("Text1"), QString::fromLatin1(c.name));
        ASSERT_TRUE(row);
        EXPECT_EQ(money(*row, "BasisBetrag"), m(c.betrag));
        EXPECT_EQ(money(*row, "NETTO"), m(c.netto));
        EXPECT_EQ(money(*row, "MWST"), m(c.mwst));
    }
    // Ascending by the shown Betrag gives 100.00, 310.00, 323.10 and 1077.00, which is the order
    // expected below.
    ASSERT_TRUE(list().tvDataControllerSortingChanged(QStringLiteral("BasisBetrag ASC")));
    page.reload();
    QStringList order;
    for (int row : master.displayedRows())
        order << std::get<QString>(master.value(row, QStringLiteral("Text1")));
    EXPECT_EQ(order, (QStringList{"acquisition tax", "no code", "credit note", "invoice"}));
    const auto amounts = list().tvDataControllerFilterGetValueList(QStringLiteral("BasisBetrag"));
    EXPECT_NE(std::find(amounts.begin(), amounts.end(), platform::db::Value(m("323.10"))), amounts.end());
}

// A long journal is read as far as it is shown; a filter, the find panel and an export see it whole.
TEST_F(JournalList, ALongJournalIsReadOnDemand)
{
    {
        // All 2500 rows go in under one transaction through one prepared statement, with
        // Buchung_Nr 1 to 2500 and vouchers "L-1" to "L-2500".
        platform::db::TransactionGuard transaction(connection());
        platform::db::Statement insert(connection(),
                                       QStringLiteral("insert into Buchung (Buchung_Nr, Beleg_Nr, BelegDatum, BuchungsDatum, "
                                                      "Text1, BasisBetrag) values (:Nr, :Beleg, '2025-03-01', '2025-03-01', "
                                                      "'Zeile', 1)"));
        for (int nr = 1; nr <= 2500; ++nr)
            insert.setInt(QStringLiteral("Nr"), nr).setString(QStringLiteral("Beleg"), QStringLiteral("L-%1").arg(nr)).execute();
        transaction.commit();
    }
    journal::JournalListPage page(list(), stapel(), [this](books::Command c) { session().Form1().run(c); },
                                  session().Form1().Layouts(), session().Form1().cxLocalizer1);
    session().Form1().run(books::Command::sbBuchungClick);
    platform::grid::GridView& master = page.grid().master();
    auto* model = master.treeView().model();
    // Only the first kFetchRows rows are read when the page is shown.
    EXPECT_EQ(master.displayedRowCount(), platform::grid::GridView::kFetchRows);
    ASSERT_TRUE(model->canFetchMore({}));
    model->fetchMore({});
    EXPECT_EQ(model->rowCount(), 2 * platform::grid::GridView::kFetchRows);
    // Newest first from 2500, the last of 2 × kFetchRows rows is 2500 − 2 × kFetchRows + 1. The
    // assertion pins that at 501, which means kFetchRows is 1000.
    EXPECT_EQ(std::get<std::int64_t>(master.value(master.displayedRows().back(), QStringLiteral("Buchung_Nr"))), 501);

    // The filter matches "L-7", "L-70" to "L-79" and "L-700" to "L-799", which is 111 rows, and
    // there is no "L-7000" below 2500. Several of these lie below Buchung_Nr 501, so the filter
    // has to read the whole journal, after which nothing is left to fetch.
    master.setFilterText(QStringLiteral("Beleg_Nr"), QStringLiteral("L-7"));  // L-7, L-70.., L-700.., not yet read
    EXPECT_EQ(master.displayedRowCount(), 1 + 10 + 100);
    EXPECT_FALSE(model->canFetchMore({}));
    master.clearFilter();
    // Once everything has been read, clearing the filter shows all 2500 rows without fetching
    // more.
    EXPECT_EQ(master.displayedRowCount(), 2500);

    session().Form1().run(books::Command::sbBuchungClick);  // read again from the start
    EXPECT_EQ(master.displayedRowCount(), platform::grid::GridView::kFetchRows);
    // The grid shows one page again, but the snapshot used for an export still takes all 2500
    // rows.
    EXPECT_EQ(page.grid().snapshot(platform::grid::DetailRows::Included).rows.size(), 2500u);
}

}  // namespace

namespace {

// noteRead marks the point of reading; any booking written after it makes changedSinceRead true
// until noteRead is called again.
TEST_F(JournalList, KnowsWhetherABookingWasWrittenSinceItWasRead)
{
    postPlain("10.00", QDate(2025, 3, 1));
    list().noteRead();
    EXPECT_FALSE(list().changedSinceRead());
    postPlain("20.00", QDate(2025, 3, 2));   // by this user or another one on the server
    EXPECT_TRUE(list().changedSinceRead());
    list().noteRead();
    EXPECT_FALSE(list().changedSinceRead());
}

}  // namespace
