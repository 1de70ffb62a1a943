#include "platform/db/ColumnNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using platform::db::ColumnNames;

namespace {

const ColumnNames& journalColumns()
{
    static const ColumnNames columns(
        {QStringLiteral("KONTO_NR"), QStringLiteral("NAME"), QStringLiteral("TEXT"), QStringLiteral("Summe"),
         QStringLiteral("NAME")});
    return columns;
}

TEST(ColumnNamesTest, NamesAreFoundWhateverTheirCaseAndAgainFromTheSameSpelling)
{
    const ColumnNames& columns = journalColumns();
    const struct {
        const char* name;
        int column;
    } cases[] = {
        {"Konto_Nr", 0}, {"KONTO_NR", 0}, {"konto_nr", 0},
        {"Name", 1},     // the first of two columns of that name
        {"SUMME", 3},    {"summe", 3},    // an alias as written
        {"Saldo", -1},   {"", -1},        {"Konto_Nr ", -1},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        // The second lookup comes from the kept spelling.
        for (int pass = 0; pass < 2; ++pass)
            EXPECT_EQ(columns.find(name), c.column) << c.name << " pass " << pass;
    }
    EXPECT_EQ(columns.name(3), QStringLiteral("Summe"));
    EXPECT_EQ(columns.name(5), QString());

    // More spellings than are kept at once (each a string of its own) still find their columns.
    std::vector<QString> spellings;
    for (int i = 0; i < 200; ++i)
        spellings.push_back(i % 2 ? QStringLiteral("text") : QStringLiteral("Konto_nr").toUpper());
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < spellings.size(); ++i)
            ASSERT_EQ(columns.find(spellings[i]), i % 2 ? 2 : 0) << i;
}

// A spelling kept by where its characters lie: other characters in the same place (a string freed
// and another made there) name their own column, never the kept one.
TEST(ColumnNamesTest, OtherCharactersWhereAKeptSpellingLayAreResolvedAgain)
{
    const ColumnNames& columns = journalColumns();
    char16_t buffer[] = u"Name";
    const QString spelling = QString::fromRawData(reinterpret_cast<const QChar*>(buffer), 4);
    ASSERT_EQ(columns.find(spelling), 1);

    std::copy_n(u"TEXT", 4, buffer);
    EXPECT_EQ(columns.find(spelling), 2);
    std::copy_n(u"Ort_", 4, buffer);
    EXPECT_EQ(columns.find(spelling), -1);
    std::copy_n(u"name", 4, buffer);
    EXPECT_EQ(columns.find(spelling), 1);
}

}  // namespace
