// A master–detail grid whose detail rows come from a source per master row: read when first
// shown, kept until forgotten, and written under the expanded master rows only.

#include "GridTestData.h"

#include "platform/grid/MasterDetailGrid.h"

#include <gtest/gtest.h>

namespace gridtest {
namespace {

using platform::grid::DetailRows;
using platform::grid::MasterDetailGrid;

// Each test starts with three master accounts, 1000, 1020 and 3200, linked to their detail rows by
// KONTO_NR; `reads` records every account number the detail source is asked for, in call order.
class MasterDetailSourceTest : public testing::Test {
public:
    MasterDetailSourceTest()
    {
        auto accounts = std::make_shared<GridData>(QStringList{"KONTO_NR", "NAME"});
        for (int kontoNr : {1000, 1020, 3200})
            accounts->appendRow({std::int64_t{kontoNr}, QString::number(kontoNr)});
        grid.master().setColumns({{.key = "KONTO_NR", .caption = "Konto", .format = CellFormat::Integer}});
        grid.detail().setColumns({{.key = "SHBASIS", .caption = "Saldo", .format = CellFormat::Money, .footerSum = true}});
        grid.setLink("KONTO_NR", "KONTO_NR");
        // The source gets the master row's link value, here an int64 account number, and returns
        // two new rows: a balance equal to the account number and one of 1, so account 1020 sums
        // to 1021.
        grid.setDetailSource([this](const Value& key) {
            const auto kontoNr = std::get<std::int64_t>(key);
            reads.push_back(static_cast<int>(kontoNr));
            auto rows = std::make_shared<GridData>(QStringList{"KONTO_NR", "SHBASIS"});
            rows->appendRow({kontoNr, Money::fromWhole(kontoNr)});
            rows->appendRow({kontoNr, Money::fromWhole(1)});
            return rows;
        });
        grid.master().setData(accounts);
        // Any reads caused by setting the master data are dropped, so each test sees only the
        // reads its own steps cause.
        reads.clear();
    }
    // The master rows of a snapshot that carry detail rows.
    int mastersWithDetails(DetailRows details)
    {
        int count = 0;
        // A master row counts only when the snapshot attached detail rows to it.
        for (const auto& row : grid.snapshot(details).rows)
            count += row.detail ? 1 : 0;
        return count;
    }

    MasterDetailGrid grid;
    std::vector<int> reads;
};

TEST_F(MasterDetailSourceTest, ReadsTheRowsOfAMasterRowWhenItIsFirstFocused)
{
    // Focusing row 1 reads account 1020 once; moving to row 0 and back reads 1000 but not 1020
    // again, because its rows are kept.
    ASSERT_TRUE(grid.master().setFocusedRow(1));
    EXPECT_EQ(reads, std::vector<int>{1020});
    EXPECT_EQ(grid.detail().footerSum("SHBASIS"), Money::fromWhole(1021));
    grid.master().setFocusedRow(0);
    grid.master().setFocusedRow(1);
    EXPECT_EQ(reads, (std::vector<int>{1020, 1000}));

    // Forgetting every kept set makes the next focus read again, even for a row that was read
    // before.
    grid.forgetDetails();
    grid.master().setFocusedRow(0);
    EXPECT_EQ(reads, (std::vector<int>{1020, 1000, 1000}));
}

TEST_F(MasterDetailSourceTest, ForgettingOneKeyReadsItAgainAtOnceOnlyWhileFocused)
{
    // Both masters are read here, and row 0 is left focused for the forget calls below.
    grid.master().setFocusedRow(1);
    grid.master().setFocusedRow(0);
    const auto shownBefore = grid.detailDataOf(0);
    reads.clear();
    // Account 1020 is not focused, so forgetting it only drops its rows; 1000 is focused and is
    // read again at once.
    grid.forgetDetailsOf(Value(std::int64_t{1020}));
    EXPECT_TRUE(reads.empty());
    grid.forgetDetailsOf(Value(std::int64_t{1000}));
    EXPECT_EQ(reads, std::vector<int>{1000});
    // The shown data is a new object, and its footer is recomputed from the fresh rows: 1000 + 1 =
    // 1001.
    EXPECT_NE(grid.detailDataOf(0), shownBefore);
    EXPECT_EQ(grid.detail().footerSum("SHBASIS"), Money::fromWhole(1001));
    grid.master().setFocusedRow(1);
    EXPECT_EQ(reads, (std::vector<int>{1000, 1020}));
}

TEST_F(MasterDetailSourceTest, ExportsCarryTheRowsOfExpandedMastersOnly)
{
    // Every master starts expanded, so the first snapshot reads each of the three accounts once.
    EXPECT_EQ(mastersWithDetails(DetailRows::Included), 3);
    EXPECT_EQ(reads.size(), 3u);
    grid.collapseAll();
    EXPECT_EQ(mastersWithDetails(DetailRows::Included), 0);
    grid.expand(2);
    EXPECT_TRUE(grid.isExpanded(2));
    EXPECT_FALSE(grid.isExpanded(0));
    EXPECT_EQ(mastersWithDetails(DetailRows::Included), 1);
    grid.expandAll();
    EXPECT_EQ(mastersWithDetails(DetailRows::Omitted), 0);
    // Collapsing, expanding and omitting detail rows cause no further reads, because the rows
    // already read are kept.
    EXPECT_EQ(reads.size(), 3u);
}

}  // namespace
}  // namespace gridtest
