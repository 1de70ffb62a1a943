/*
 * Checks the grid's presentation model with no widget involved. Each test loads the six ledger
 * rows and columns, sets filter, find text, sorting, grouping or scope, and calls refresh() before
 * reading shown rows, sums or groups. Shown rows are compared by their journal numbers in shown
 * order. Filters and the find panel match cell texts as shown, sums are exact Money values, and
 * CellTextTest checks the formatting both depend on.
 */
#include "GridTestData.h"

#include "platform/grid/CellText.h"
#include "platform/grid/GridPresentation.h"

#include <gtest/gtest.h>

using namespace platform::grid;
using namespace gridtest;

namespace {

class GridPresentationTest : public ::testing::Test {
protected:
    GridPresentationTest()
    {
        grid.setData(ledgerRows());
        grid.setColumns(ledgerColumns());
    }

    // Journal numbers of the shown rows, in order.
    std::vector<std::int64_t> shownJournalNumbers() const
    {
        std::vector<std::int64_t> numbers;
        // displayedRows() yields data row indices in shown order, and column 0 is Buchung_Nr,
        // whose cells hold int64, so the list reads back as journal numbers.
        for (const int row : grid.displayedRows())
            numbers.push_back(std::get<std::int64_t>(grid.value(row, 0)));
        return numbers;
    }

    GridPresentation grid;
};

// One filter case: the text goes into the named column's filter, journalNumbers are the rows
// expected, footerSum is the exact BasisBetrag sum of those rows or nullopt when none is shown,
// and valid is what isFilterTextValid must report.
struct FilterCase {
    const char* name;
    const char* column;
    const char* text;
    std::vector<std::int64_t> journalNumbers;
    std::optional<const char*> footerSum;  // exact sum of the amounts shown
    bool valid = true;
};

class FilterAndFooter : public GridPresentationTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(FilterAndFooter, ShowsTheMatchingRowsAndSumsThemExactly)
{
    const FilterCase& c = GetParam();
    const int column = grid.columnIndex(c.column);
    ASSERT_GE(column, 0);
    grid.setFilterText(column, c.text);
    grid.refresh();

    EXPECT_EQ(shownJournalNumbers(), c.journalNumbers);
    EXPECT_EQ(grid.isFilterTextValid(column), c.valid);
    // The sum is always read from BasisBetrag, whichever column is filtered, since it is the
    // column whose footer sum ledgerColumns turns on.
    const auto sum = grid.footerSum(grid.columnIndex("BasisBetrag"));
    // No shown row gives nullopt, not a zero sum, as NothingMatches expects.
    if (c.footerSum)
        EXPECT_EQ(sum, money(*c.footerSum));
    else
        EXPECT_EQ(sum, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FilterAndFooter,
    ::testing::Values(
        FilterCase{"NoFilter", "Text1", "", {1, 2, 3, 4, 5, 6}, "1001249.7401"},
        FilterCase{"TextBeginsWithAnyCase", "Text1", "ban", {1, 3}, "1249.7549"},
        FilterCase{"TextEqual", "Text1", "=bank miete", {1}, "1234.5049"},
        FilterCase{"TextNotEqualLeavesNull", "Text1", "<>Kasse", {1, 3, 4, 6}, "1001249.7551"},
        FilterCase{"Wildcards", "Text1", "*spesen*", {3}, "15.25"},
        FilterCase{"UmlautText", "Text1", "ärz", {4}, "1000000.0001"},
        FilterCase{"IntegerEqual", "Konto_Nr", "1020", {1, 3, 6}, "1249.7550"},
        FilterCase{"IntegerNotEqualLeavesNull", "Konto_Nr", "<>1020", {2, 4}, "999999.9851"},
        FilterCase{"IntegerWildcardOnShownText", "Konto_Nr", "10*", {1, 2, 3, 6}, "1249.7400"},
        FilterCase{"MoneyEqualByShownCents", "BasisBetrag", "1'234.50", {1}, "1234.5049"},
        FilterCase{"MoneyToTheCent", "BasisBetrag", "-0.02", {2}, "-0.0150"},
        FilterCase{"MoneyZeroAsShown", "BasisBetrag", "0", {6}, "0.0001"},
        FilterCase{"MoneyGreaterOrEqual", "BasisBetrag", ">=1000", {1, 4}, "1001234.5050"},
        FilterCase{"MoneyLessThanZero", "BasisBetrag", "<0", {2}, "-0.0150"},
        FilterCase{"DateDay", "BelegDatum", "05.03.2026", {1, 6}, "1234.5050"},
        FilterCase{"DateMonth", "BelegDatum", "03.2026", {1, 2, 6}, "1234.4900"},
        FilterCase{"DateYear", "BelegDatum", "2025", {4}, "1000000.0001"},
        FilterCase{"DateAfterMonth", "BelegDatum", ">03.2026", {3}, "15.25"},
        FilterCase{"RateEqualToShownDecimals", "Kurs", "1.08123456", {3}, "15.25"},
        FilterCase{"RateGreater", "Kurs", ">1", {3}, "15.25"},
        FilterCase{"NothingMatches", "Text1", "xyz", {}, std::nullopt},
        FilterCase{"InvalidFiltersNothing", "BasisBetrag", ">abc", {1, 2, 3, 4, 5, 6}, "1001249.7401", false},
        FilterCase{"OperatorAloneFiltersNothing", "BelegDatum", ">=", {1, 2, 3, 4, 5, 6}, "1001249.7401", false}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

TEST_F(GridPresentationTest, FilterConditionsOfSeveralColumnsAndTheFindPanelAllApply)
{
    grid.setFilterText(grid.columnIndex("Konto_Nr"), "1020");
    // A term with + must appear and one with - must not, so of the three 1020 rows only "Bank
    // Miete" stays; the column filter still applies as well.
    grid.setFindText("+bank -spesen");
    grid.refresh();
    EXPECT_EQ(shownJournalNumbers(), (std::vector<std::int64_t>{1}));

    // Terms without a sign are alternatives and a quoted phrase is one term: "Zins" and "Bank
    // Miete" match, "bankspesen" matches neither.
    grid.setFindText("zins \"bank miete\"");
    grid.refresh();
    EXPECT_EQ(shownJournalNumbers(), (std::vector<std::int64_t>{1, 6}));

    // All six rows return, so clearFilter also drops the find text, not only the column filter.
    grid.clearFilter();
    grid.refresh();
    EXPECT_EQ(grid.displayedRows().size(), 6u);
}

TEST_F(GridPresentationTest, FindPanelSearchesOnlyShownColumnsAsTheyAreShown)
{
    // 1234.5049 is found by its shown text, with the grouping mark and two decimals; hidden, the
    // column no longer takes part.
    grid.setFindText("1'234.50");
    grid.refresh();
    EXPECT_EQ(shownJournalNumbers(), (std::vector<std::int64_t>{1}));

    grid.column(grid.columnIndex("BasisBetrag")).visible = false;
    grid.refresh();
    EXPECT_TRUE(shownJournalNumbers().empty());
}

TEST_F(GridPresentationTest, FooterSumIsOnlyReadForColumnsWhoseSumIsOn)
{
    grid.refresh();
    EXPECT_EQ(grid.footerSum(grid.columnIndex("Kurs")), std::nullopt);
    EXPECT_EQ(grid.footerText(grid.columnIndex("BasisBetrag")), "1'001'249.74");

    grid.column(grid.columnIndex("BasisBetrag")).footerSum = false;
    grid.column(grid.columnIndex("Konto_Nr")).footerSum = true;
    grid.refresh();
    EXPECT_EQ(grid.footerSum(grid.columnIndex("BasisBetrag")), std::nullopt);
    // Row 5's null account is skipped; an Integer column shows the sum 7260 with no grouping mark,
    // unlike money.
    EXPECT_EQ(grid.footerSum(grid.columnIndex("Konto_Nr")), Money::fromWhole(1020 + 1000 + 1020 + 3200 + 1020));
    EXPECT_EQ(grid.footerText(grid.columnIndex("Konto_Nr")), "7260");
}

TEST_F(GridPresentationTest, SortsByOneKeyAfterAnotherWithNullsFirstAndGermanOrder)
{
    // Worked order: the null account first, then 1000, then the 1020 rows by journal descending
    // (6, 3, 1), then 3200.
    grid.setSorting({{"Konto_Nr", SortDirection::Ascending}, {"Buchung_Nr", SortDirection::Descending}});
    grid.refresh();
    EXPECT_EQ(shownJournalNumbers(), (std::vector<std::int64_t>{5, 2, 6, 3, 1, 4}));

    grid.setSorting({{"Text1", SortDirection::Ascending}});
    grid.refresh();
    // "Ärzte" belongs with the A, not after "Zins"; case does not count.
    EXPECT_EQ(shownJournalNumbers(), (std::vector<std::int64_t>{5, 4, 1, 3, 2, 6}));

    // Descending puts the null amount last: 1000000.0001, 1234.5049, 15.25, 0.0001, -0.0150, then
    // journal 5.
    grid.setSorting({{"BasisBetrag", SortDirection::Descending}});
    grid.refresh();
    EXPECT_EQ(shownJournalNumbers(), (std::vector<std::int64_t>{4, 1, 3, 6, 2, 5}));
}

TEST_F(GridPresentationTest, ServerSideSortingKeepsTheOrderOfTheData)
{
    // The sort keys are kept, but the rows stay in the order the data holds them.
    grid.setServerSideSorting(true);
    grid.setSorting({{"BasisBetrag", SortDirection::Descending}});
    grid.refresh();
    EXPECT_EQ(shownJournalNumbers(), (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6}));
}

TEST_F(GridPresentationTest, GroupsRowsWithTheirOwnSums)
{
    grid.setGrouping({"Konto_Nr"});
    // Sorting orders rows within each group, so the 1020 group lists data rows 5, 2, 0.
    grid.setSorting({{"Buchung_Nr", SortDirection::Descending}});
    grid.refresh();

    const GroupNode& root = grid.root();
    ASSERT_EQ(root.groups.size(), 4u);  // no account, 1000, 1020, 3200
    const GroupNode& bank = *root.groups[2];
    // 1234.5049 + 15.25 + 0.0001 = 1249.7550 shows as 1'249.76, and the null group shows 0.00
    // although its only row has no amount.
    EXPECT_EQ(bank.text, "Konto Nr: 1020  (Betrag: 1'249.76)");
    EXPECT_EQ(bank.rowCount, 3);
    EXPECT_EQ(bank.rows, (std::vector<int>{5, 2, 0}));
    EXPECT_EQ(root.groups[0]->text, "Konto Nr:   (Betrag: 0.00)");
    // The footer still sums every shown row, whatever the groups.
    EXPECT_EQ(grid.footerSum(grid.columnIndex("BasisBetrag")), money("1001249.7401"));
    EXPECT_EQ(shownJournalNumbers(), (std::vector<std::int64_t>{5, 2, 6, 3, 1, 4}));

    // A group-only sum stays out of the footer.
    const int amount = grid.columnIndex("BasisBetrag");
    grid.column(amount).footerSum = false;
    // With only groupSum on, the group caption keeps its sum while the footer gives nullopt.
    grid.column(amount).groupSum = true;
    grid.refresh();
    EXPECT_EQ(grid.root().groups[2]->text, "Konto Nr: 1020  (Betrag: 1'249.76)");
    EXPECT_EQ(grid.footerSum(amount), std::nullopt);
}

TEST_F(GridPresentationTest, ScopeLimitsTheRowsBeforeEverythingElse)
{
    // Scope takes data row indices; the filter then narrows rows 0, 2 and 3 to journals 1 and 3.
    grid.setScope(std::vector<int>{0, 2, 3});
    grid.setFilterText(grid.columnIndex("Text1"), "ban");
    grid.refresh();
    EXPECT_EQ(shownJournalNumbers(), (std::vector<std::int64_t>{1, 3}));
    // 3200 is still listed although the Text1 filter removed journal 4, while row 1's 1000,
    // outside the scope, is not: the scope limits these texts, the filter does not.
    EXPECT_EQ(grid.distinctTexts(grid.columnIndex("Konto_Nr")), (QStringList{"1020", "3200"}));
}

TEST_F(GridPresentationTest, SnapshotWritesOpenGroupsTheirRowsAndTheFooter)
{
    grid.setGrouping({"Konto_Nr"});
    grid.refresh();
    SnapshotOptions options;
    options.columns = {grid.columnIndex("BelegDatum"), grid.columnIndex("BasisBetrag")};
    // Only the 1000 group is open; the null group's value differs from 1000, so it stays closed
    // like 1020 and 3200 and only its caption is written.
    options.isExpanded = [](const GroupNode& group) { return group.value == Value(std::int64_t{1000}); };
    options.withFooter = true;
    const GridSnapshot snapshot = grid.snapshot(options);

    ASSERT_EQ(snapshot.columns.size(), 2u);
    EXPECT_EQ(snapshot.columns[1].caption, "Betrag");
    std::vector<QStringList> rows;
    for (const auto& row : snapshot.rows)
        rows.push_back(row.cells);
    // A group row is one cell holding its caption; the footer row leaves the date empty and
    // carries the BasisBetrag sum.
    EXPECT_EQ(rows, (std::vector<QStringList>{{"Konto Nr:   (Betrag: 0.00)"},
                                              {"Konto Nr: 1000  (Betrag: -0.02)"},
                                              {"31.03.2026", "-0.02"},
                                              {"Konto Nr: 1020  (Betrag: 1'249.76)"},
                                              {"Konto Nr: 3200  (Betrag: 1'000'000.00)"},
                                              {"", "1'001'249.74"}}));
}

TEST(CellTextTest, ShowsValuesInTheirColumnFormat)
{
    // A default column with only format and decimals set, so each line checks the formatting
    // alone.
    const auto shown = [](const Value& value, CellFormat format, int decimals = 2) {
        GridColumn column;
        column.format = format;
        column.decimals = decimals;
        return CellText::display(value, column);
    };
    // -1234567.895 rounds away from zero to -1'234'567.90, and an int64 in a money column still
    // gets two decimals.
    EXPECT_EQ(shown(money("-1234567.895"), CellFormat::Money), "-1'234'567.90");
    EXPECT_EQ(shown(std::int64_t{1500}, CellFormat::Money), "1'500.00");
    EXPECT_EQ(shown(QDate(2026, 3, 5), CellFormat::Date), "05.03.2026");
    EXPECT_EQ(shown(QDateTime(QDate(2026, 3, 5), QTime(14, 7)), CellFormat::DateTime), "05.03.2026 14:07");
    // Rate shows exactly the configured decimals, padding 0.9312 to six places; Check gives Ja or
    // Nein; a null value gives an empty text.
    EXPECT_EQ(shown(1.08123456, CellFormat::Rate, 8), "1.08123456");
    EXPECT_EQ(shown(money("0.9312"), CellFormat::Rate, 6), "0.931200");
    EXPECT_EQ(shown(std::int64_t{1}, CellFormat::Check), "Ja");
    EXPECT_EQ(shown(std::int64_t{0}, CellFormat::Check), "Nein");
    EXPECT_EQ(shown(Value{}, CellFormat::Money), "");
    EXPECT_EQ(shown(std::int64_t{1020}, CellFormat::Integer), "1020");
}
}  // namespace
