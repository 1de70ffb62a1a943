// The domain's words against the template database: every chart type names tables that exist and
// read, every category the program relies on is in the catalogue, stored numbers convert both ways.

#include "books/AccountCategory.h"
#include "books/ChartType.h"
#include "books/ColumnClass.h"
#include "books/datamodule/VatCodeStore.h"
#include "platform/db/Statement.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

namespace {

using books::ChartType;
using books::ColumnClass;
using platform::db::Statement;

TEST(ColumnClass, StoredNumbersOneToSixAreClassesAndNothingElse)
{
    // The range reaches one step past each end of 1 to 6, so both neighbours must map to no class.
    for (int stored = -1; stored <= 7; ++stored) {
        const std::optional<ColumnClass> columnClass = books::columnClassFromDatabase(stored);
        EXPECT_EQ(columnClass.has_value(), stored >= 1 && stored <= 6) << stored;
        if (columnClass) {
            // Every stored number that is a class must convert back to the same number.
            EXPECT_EQ(books::toDatabase(*columnClass), stored);
        }
    }
    EXPECT_EQ(books::columnClassFromDatabase(6), ColumnClass::Personal);
    EXPECT_TRUE(books::isBalanceSheet(ColumnClass::Liabilities));
    EXPECT_FALSE(books::isBalanceSheet(ColumnClass::Personal));
    EXPECT_TRUE(books::isIncomeStatement(ColumnClass::Revenue));
}

// Each test gets its own copy of the template database through the db member.
class VocabularyTemplateTest : public ::testing::Test {
protected:
    // Runs a query with the named parameter Key and gives the first column of the first row, or an
    // empty string when there is none.
    QString text(const QString& sql, int key)
    {
        Statement select(db.connection(), sql);
        select.setInt(QStringLiteral("Key"), key).execute();
        return select.next() ? select.getString(0) : QString();
    }

    bool tableExists(const QString& table)
    {
        // Table names are compared in capitals, so a name given in any case matches; the cast
        // gives the parameter a type to bind.
        Statement select(db.connection(), QStringLiteral(
            "select 1 from rdb$relations where rdb$relation_name = upper(cast(:Name as varchar(63)))"));
        select.setString(QStringLiteral("Name"), table).execute();
        return select.next();
    }

    testsupport::TemplateCopy db;
};

TEST_F(VocabularyTemplateTest, EveryChartTypeNamesTablesThatExistAndRead)
{
    books::VatCodeStore vatCodes(db.connection());
    // All three known chart types must name both a chart template table and a VAT code table, and
    // their VAT codes must read without an exception.
    for (const ChartType type : {ChartType::Kmu, ChartType::KmuSystem, ChartType::EFirma}) {
        const std::optional<books::ChartTables> tables = books::chartTables(type);
        ASSERT_TRUE(tables) << books::toDatabase(type);
        EXPECT_TRUE(tableExists(tables->chartTemplate)) << tables->chartTemplate.toStdString();
        EXPECT_TRUE(tableExists(tables->vatCodes)) << tables->vatCodes.toStdString();
        EXPECT_NO_THROW(vatCodes.readMwSt(type)) << books::toDatabase(type);
    }
    // The template's own chart type offers its VAT codes.
    EXPECT_FALSE(vatCodes.readMwSt(ChartType::EFirma).empty());

    // A stored number of no known type keeps its value and has no tables to read or write.
    const ChartType unknown = books::chartTypeFromDatabase(7);
    // The unknown type still converts back to 7, so nothing is lost if it is stored again.
    EXPECT_EQ(books::toDatabase(unknown), 7);
    EXPECT_FALSE(books::chartTables(unknown));
    EXPECT_TRUE(vatCodes.readMwSt(unknown).empty());
    // Updating the VAT codes of a type without tables reports failure instead of writing.
    EXPECT_FALSE(vatCodes.updateMwSt(unknown, books::MwStRow{}));
}

TEST_F(VocabularyTemplateTest, EveryCategoryTheProgramReliesOnIsInTheCatalogue)
{
    namespace category = books::category;
    // The catalogue table is looked up by code; a missing code gives an empty name and fails the
    // comparison.
    const QString sql = QStringLiteral("select Kategorie from Kategorie where Kat_Code = :Key");
    const std::vector<std::pair<int, const char*>> expected = {
        {category::kMobileAssets, "Mobile Sachanlagen"},
        {category::kRealEstate, "Immobile Sachanlagen"},
        {category::kIntangibleAssets, "Immaterielle Werte"},
        {category::kFinancialAssets, "Finanzanlagen und Beteiligungen"},
        {category::kTradeReceivables, "Forderungen aus Lieferungen und Leistungen"},
        {category::kCash, "Flüssige Mittel"},
        {category::kInventory, "Vorräte und nicht fakturierte Dienstleistungen"},
        {category::kCreditors, "Kreditoren und nicht fällige Umsatzsteuer"},
    };
    // Each code's catalogue name must equal the text exactly, umlauts included, which is why it is
    // read as UTF-8.
    for (const auto& [code, name] : expected)
        EXPECT_EQ(text(sql, code), QString::fromUtf8(name)) << code;
    // Intangible assets count as fixed assets, while financial assets and inventory do not,
    // although all three are in the catalogue.
    EXPECT_TRUE(category::isFixedAsset(category::kIntangibleAssets));
    EXPECT_FALSE(category::isFixedAsset(category::kFinancialAssets));
    EXPECT_FALSE(category::isFixedAsset(category::kInventory));
}

}  // namespace
