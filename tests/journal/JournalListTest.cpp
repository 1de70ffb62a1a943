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
    journal::TJournalList& list() { return session().JournalList(); }
    void postPlain(const char* amount, const QDate& date, const QString& opBeleg = {})
    {
        auto r = request(1000, 1020, amount);
        r.BelegDatum = date;
        r.Beleg_Nr = QStringLiteral("J-%1").arg(QString::fromLatin1(amount));
        ASSERT_TRUE(post(r).committed()) << prompts().lastMessage().toStdString();
        if (!opBeleg.isEmpty())
            execute(QStringLiteral("update Buchung set OPBeleg_Nr = '%1' where BasisBetrag = %2")
                        .arg(opBeleg, QString::fromLatin1(amount)));
    }
};

struct OrderCase {
    const char* name;
    QString orderBy;
    bool reload;
    QString sql;
};

class JournalOrder : public JournalList, public testing::WithParamInterface<OrderCase> {};

TEST_P(JournalOrder, SendsOnlyTheJournalsOwnColumns)
{
    list().tvDataControllerSortingChanged(QStringLiteral("Beleg_Nr ASC"));
    EXPECT_EQ(list().tvDataControllerSortingChanged(GetParam().orderBy), GetParam().reload);
    EXPECT_EQ(list().SQL(), GetParam().sql);
}

const QString kSelect = journal::kJournalSelect;

INSTANTIATE_TEST_SUITE_P(
    Cases, JournalOrder,
    testing::Values(
        OrderCase{"TwoColumns", "BelegDatum ASC, Buchung_Nr DESC", true,
                  kSelect + "\norder by BelegDatum ASC, Buchung_Nr DESC"},
        OrderCase{"CaseOfTheGrid", "OPBELEG_NR DESC", true, kSelect + "\norder by OPBELEG_NR DESC"},
        OrderCase{"NoneRemovesTheLine", "", true, kSelect},
        OrderCase{"ForeignColumnIgnored", "Passwort ASC", false, kSelect + "\norder by Beleg_Nr ASC"},
        OrderCase{"InjectionIgnored", "Buchung_Nr; delete from Buchung", false, kSelect + "\norder by Beleg_Nr ASC"},
        OrderCase{"BadDirectionIgnored", "Buchung_Nr SIDEWAYS", false, kSelect + "\norder by Beleg_Nr ASC"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JournalList, RestoringALayoutSendsNoOrder)
{
    list().BookingGridSet = true;
    EXPECT_FALSE(list().tvDataControllerSortingChanged(QStringLiteral("BelegDatum ASC")));
    EXPECT_EQ(list().SQL(), journal::kJournalSelect);
}

TEST_F(JournalList, ShowingThePageSortsByJournalNumberDescending)
{
    list().tvDataControllerSortingChanged(QStringLiteral("BelegDatum ASC"));
    session().Form1().run(books::Command::sbBuchungClick);
    EXPECT_EQ(list().SQL(), journal::kJournalSelect + "\norder by Buchung_Nr DESC");
    EXPECT_EQ(session().Form1().StatusText, journal::kJournalStatusText);
}

TEST_F(JournalList, ValueListsCoverTheWholeJournalAscendingWithoutEmptyValues)
{
    postPlain("30.00", QDate(2025, 3, 10), QStringLiteral("R-9"));
    postPlain("10.00", QDate(2025, 3, 3), QStringLiteral("R-1"));
    postPlain("20.00", QDate(2025, 3, 3));
    execute(QStringLiteral("update Buchung set BuchungsTyp = null"));
    const auto dates = list().tvDataControllerFilterGetValueList(QStringLiteral("BelegDatum"));
    ASSERT_EQ(dates.size(), 2u);
    EXPECT_EQ(std::get<QDate>(dates[0]), QDate(2025, 3, 3));
    EXPECT_EQ(list().tvDataControllerFilterGetValueList(QStringLiteral("BuchungsTyp")).size(), 0u);
    EXPECT_TRUE(list().tvDataControllerFilterGetValueList(QStringLiteral("rdb$relation_name")).empty());
    // The page's filter row narrows the grid, never the value list.
    journal::JournalListPage page(list(), stapel(), [this](books::Command c) { session().Form1().run(c); },
                                  session().Form1().Layouts(), session().Form1().cxLocalizer1);
    session().Form1().run(books::Command::sbBuchungClick);
    page.grid().master().setFilterText(QStringLiteral("Buchung_Nr"), QStringLiteral("1"));
    const auto opBelege = list().tvDataControllerFilterGetValueList(QStringLiteral("OPBELEG_NR"));
    ASSERT_EQ(opBelege.size(), 3u);  // "" is a value; null is not
    EXPECT_EQ(std::get<QString>(opBelege[1]), QStringLiteral("R-1"));
    EXPECT_EQ(std::get<QString>(opBelege[2]), QStringLiteral("R-9"));
}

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
    ASSERT_EQ(master.displayedRowCount(), 2);
    EXPECT_EQ(master.column(QStringLiteral("Text1"))->caption, QStringLiteral("Text "));
    EXPECT_FALSE(master.chooserColumnKeys().contains(QStringLiteral("SollInfo"), Qt::CaseInsensitive));
    const int newest = master.displayedRows().front();
    EXPECT_EQ(std::get<platform::Money>(master.value(newest, QStringLiteral("BasisBetrag"))), m("20.00"));
    EXPECT_EQ(page.grid().detailRowsOf(newest).size(), 1u);
    EXPECT_TRUE(page.grid().detailRowsOf(master.displayedRows().back()).empty());
    // The positions are lines under the merged booking, behind its expand button; a plain
    // booking has none.
    const auto* model = static_cast<const platform::grid::GridModel*>(master.treeView().model());
    const QModelIndex merged = model->indexOfRow(newest);
    ASSERT_EQ(model->rowCount(merged), 1);
    EXPECT_FALSE(model->flags(merged) & Qt::ItemNeverHasChildren);
    EXPECT_EQ(model->index(0, master.columnIndex(QStringLiteral("Text1")), merged).data().toString(), QStringLiteral("Teil"));
    EXPECT_EQ(model->index(0, master.columnIndex(QStringLiteral("Haben")), merged).data().toString(), QStringLiteral("Bank"));
    EXPECT_EQ(model->index(0, master.columnIndex(QStringLiteral("BasisBetrag")), merged).data().toString(),
              m("20.00").toDisplayString());
    const QModelIndex plain = model->indexOfRow(master.displayedRows().back());
    EXPECT_EQ(model->rowCount(plain), 0);
    EXPECT_TRUE(model->flags(plain) & Qt::ItemNeverHasChildren);
    EXPECT_FALSE(page.grid().detail().isVisibleTo(&page));

    auto* b1Buchung = page.findChild<QPushButton*>(QStringLiteral("b1Buchung"));
    ASSERT_NE(b1Buchung, nullptr);
    b1Buchung->click();
    EXPECT_TRUE(stapel().Showing);
    EXPECT_FALSE(b1Buchung->isEnabled());

    session().Form1().run(books::Command::sbBuchungClick);
    list().clear();
    EXPECT_EQ(master.displayedRowCount(), 0);
}

// A long journal is read as far as it is shown; a filter, the find panel and an export see it whole.
TEST_F(JournalList, ALongJournalIsReadOnDemand)
{
    {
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
    EXPECT_EQ(master.displayedRowCount(), platform::grid::GridView::kFetchRows);
    ASSERT_TRUE(model->canFetchMore({}));
    model->fetchMore({});
    EXPECT_EQ(model->rowCount(), 2 * platform::grid::GridView::kFetchRows);
    EXPECT_EQ(std::get<std::int64_t>(master.value(master.displayedRows().back(), QStringLiteral("Buchung_Nr"))), 501);

    master.setFilterText(QStringLiteral("Beleg_Nr"), QStringLiteral("L-7"));  // L-7, L-70.., L-700.., not yet read
    EXPECT_EQ(master.displayedRowCount(), 1 + 10 + 100);
    EXPECT_FALSE(model->canFetchMore({}));
    master.clearFilter();
    EXPECT_EQ(master.displayedRowCount(), 2500);

    session().Form1().run(books::Command::sbBuchungClick);  // read again from the start
    EXPECT_EQ(master.displayedRowCount(), platform::grid::GridView::kFetchRows);
    EXPECT_EQ(page.grid().snapshot(platform::grid::DetailRows::Included).rows.size(), 2500u);
}

}  // namespace

namespace {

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
