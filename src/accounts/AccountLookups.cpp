/*
 * Reads the lists that the account dialog offers from the database: categories, the figures of the
 * two VAT catalogues, the VAT codes of a chart type, and the cost distributions. Each method runs
 * one query on the shared connection, or reads through `VatCodeStore` for the codes. It copies
 * every row into a plain entry, so the result no longer depends on the statement.
 */
#include "accounts/AccountLookups.h"

#include "books/datamodule/VatCodeLabel.h"
#include "books/datamodule/VatCodeStore.h"
#include "platform/db/Statement.h"

#include <algorithm>

namespace accounts {

using platform::db::Statement;

std::vector<KategorieEntry> AccountLookups::Kategorie()
{
    Statement select(connection_, QStringLiteral("select Kat_Code, Kategorie, Spalten_Name from Kategorie order by Kat_Code"));
    select.execute();
    std::vector<KategorieEntry> entries;
    while (select.next())
        entries.push_back({static_cast<int>(select.getInt(0)), select.getString(1), select.getString(2)});
    return entries;
}

namespace {

// Shared by both catalogues: the first column is the Kennzahl and the second the label. With no
// order clause, the rows come in whatever order the database returns.
std::vector<KennzifferEntry> figureEntries(platform::db::Connection& connection, const QString& sql)
{
    Statement select(connection, sql);
    select.execute();
    std::vector<KennzifferEntry> entries;
    while (select.next())
        entries.push_back({select.getString(0), select.getString(1)});
    return entries;
}

}  // namespace

std::vector<KennzifferEntry> AccountLookups::KennziffernInfos()
{
    return figureEntries(connection_, QStringLiteral("select Kennzahl, Bezeichnung from KennziffernInfos"));
}

std::vector<KennzifferEntry> AccountLookups::KennziffernInfos2()
{
    return figureEntries(connection_, QStringLiteral("select Kennzahl, Bezeichnung from KennziffernInfos2"));
}

QStringList AccountLookups::knownKennzahlen()
{
    // `union` drops duplicates, so a figure present in both catalogues is listed once.
    Statement select(connection_, QStringLiteral(
        "select Kennzahl from KennziffernInfos union select Kennzahl from KennziffernInfos2"));
    select.execute();
    QStringList kennzahlen;
    while (select.next())
        kennzahlen << select.getString(0).trimmed();
    return kennzahlen;
}

std::vector<AccountLookups::VatCodeEntry> AccountLookups::vatCodes(books::ChartType chart)
{
    std::vector<VatCodeEntry> codes;
    for (const books::MwStRow& row : books::VatCodeStore(connection_).readMwSt(chart))
        codes.push_back({row.Code, books::VatCodeLabel(row)});
    // The sort compares code strings, so "10" comes before "9".
    std::sort(codes.begin(), codes.end(), [](const VatCodeEntry& a, const VatCodeEntry& b) { return a.Code < b.Code; });
    return codes;
}

std::vector<KostenVerteilungEntry> AccountLookups::KostenVerteilung()
{
    Statement select(connection_, QStringLiteral(
        "select KostenVerteilungs_Nr, Bezeichnung from KostenVerteilung order by KostenVerteilungs_Nr"));
    select.execute();
    std::vector<KostenVerteilungEntry> entries;
    while (select.next())
        entries.push_back({static_cast<int>(select.getInt(0)), select.getString(1)});
    return entries;
}

}  // namespace accounts
