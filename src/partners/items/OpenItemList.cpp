/*
 * Reads a side's open items into OpenItemRow with the narrow column list of the item windows. Each
 * side gets one mapping, built once from the side's full item columns narrowed to that list. Each
 * side also gets four prepared statements over its items table: all items ordered by partner then
 * number, their count, one partner's items by number, and one item by number. Every method picks
 * the side's statements and mapping together through statementsOf and mapOf, so a statement's
 * select list always matches the fields that are read.
 */
#include "partners/items/OpenItemList.h"

#include "books/datamodule/OpenItemColumns.h"
#include "partners/items/OpenItemTables.h"
#include "platform/core/LargePages.h"
#include "platform/db/ColumnMap.h"

namespace partners {
namespace {

using platform::db::ColumnMap;

const ColumnMap<books::OpenItemRow>& mapOf(books::AccountKind side)
{
    static const QStringList listed{
        QStringLiteral("OP_Nr"), QStringLiteral("Debitor_Nr"), QStringLiteral("Kreditor_Nr"), QStringLiteral("Beleg"),
        QStringLiteral("BelegDatum"), QStringLiteral("Text1"), QStringLiteral("Text2"), QStringLiteral("OffenerBetrag"),
        QStringLiteral("OffenerBasisBetrag"), QStringLiteral("ZahlBetrag"), QStringLiteral("ZahlBasisBetrag"),
        QStringLiteral("SkontoBetrag"), QStringLiteral("SkontoBasisBetrag"), QStringLiteral("SkontoDatum"),
        QStringLiteral("RestBetrag"), QStringLiteral("Status_Sign"), QStringLiteral("MwSt_Konto_Nr"),
        QStringLiteral("MahnDatum")};
    static const ColumnMap<books::OpenItemRow> debtor = books::openItemColumns(books::AccountKind::Debtor).only(listed);
    static const ColumnMap<books::OpenItemRow> creditor =
        books::openItemColumns(books::AccountKind::Creditor).only(listed);
    // Throws DbError for a side other than debtor or creditor; both maps are built on the first
    // call, whichever side it asks for.
    openItemTablesOf(side);
    return side == books::AccountKind::Debtor ? debtor : creditor;
}

}  // namespace

// The table and partner column come from the side's fixed names, and the select list comes from
// the same mapping that readAll and readFirst use.
OpenItemList::SideStatements::SideStatements(platform::db::Connection& connection, books::AccountKind side)
    : all(connection, QStringLiteral("select %1 from %2 order by %3, OP_Nr")
                          .arg(mapOf(side).selectList(), QString::fromLatin1(openItemTablesOf(side).items),
                               QString::fromLatin1(openItemTablesOf(side).partnerColumn)))
    , count(connection, QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(openItemTablesOf(side).items)))
    , ofPartner(connection, QStringLiteral("select %1 from %2 where %3 = :Partner_Nr order by OP_Nr")
                                .arg(mapOf(side).selectList(), QString::fromLatin1(openItemTablesOf(side).items),
                                     QString::fromLatin1(openItemTablesOf(side).partnerColumn)))
    , one(connection, QStringLiteral("select %1 from %2 where OP_Nr = :OP_Nr")
                          .arg(mapOf(side).selectList(), QString::fromLatin1(openItemTablesOf(side).items)))
{
}

OpenItemList::OpenItemList(platform::db::Connection& connection)
    : debtor_(connection, books::AccountKind::Debtor)
    , creditor_(connection, books::AccountKind::Creditor)
{
}

OpenItemList::SideStatements& OpenItemList::statementsOf(books::AccountKind side)
{
    openItemTablesOf(side);
    return side == books::AccountKind::Debtor ? debtor_ : creditor_;
}

void OpenItemList::readItems(books::AccountKind side, std::vector<books::OpenItemRow>& items)
{
    SideStatements& statements = statementsOf(side);
    // Growing a list of 200,000 wide rows from empty moves it a dozen times over.
    if (items.capacity() == 0) {
        statements.count.execute();
        // Closes the count's cursor when this block ends, before the item select runs.
        const platform::db::ClosingRows counted(statements.count);
        // Without a count row the vector is not reserved, and the items are read all the same.
        if (statements.count.next())
            platform::reserveInLargePages(items, static_cast<std::size_t>(statements.count.getInt(0)));
    }
    platform::db::Statement& select = statements.all;
    const platform::db::ClosingRows closing(select);
    mapOf(side).readAll(select, items);
}

std::vector<books::OpenItemRow> OpenItemList::itemsOf(books::AccountKind side, int partnerNr)
{
    platform::db::Statement& select = statementsOf(side).ofPartner;
    select.setInt(QStringLiteral("Partner_Nr"), partnerNr);
    const platform::db::ClosingRows closing(select);
    return mapOf(side).readAll(select);
}

std::optional<books::OpenItemRow> OpenItemList::item(books::AccountKind side, int opNr)
{
    platform::db::Statement& select = statementsOf(side).one;
    select.setInt(QStringLiteral("OP_Nr"), opNr);
    return mapOf(side).readFirst(select);
}

QStringList OpenItemList::columnNames(books::AccountKind side)
{
    return mapOf(side).columnNames();
}

}  // namespace partners
