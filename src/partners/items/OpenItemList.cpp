#include "partners/items/OpenItemList.h"

#include "partners/items/OpenItemColumns.h"
#include "partners/items/OpenItemTables.h"
#include "platform/db/ColumnMap.h"

namespace partners {
namespace {

using platform::db::ColumnMap;
using Row = ListedOpenItem;

ColumnMap<Row> listColumns(books::AccountKind side)
{
    ColumnMap<Row> m;
    addLeadingItemColumns(m, side)
        .add("Status_Sign", &Row::Status_Sign)
        .add("MwSt_Konto_Nr", &Row::MwSt_Konto_Nr);
    return m;
}

const ColumnMap<Row>& mapOf(books::AccountKind side)
{
    static const ColumnMap<Row> debtor = listColumns(books::AccountKind::Debtor);
    static const ColumnMap<Row> creditor = listColumns(books::AccountKind::Creditor);
    openItemTablesOf(side);
    return side == books::AccountKind::Debtor ? debtor : creditor;
}

}  // namespace

OpenItemList::SideStatements::SideStatements(platform::db::Connection& connection, books::AccountKind side)
    : all(connection, QStringLiteral("select %1 from %2 order by %3, OP_Nr")
                          .arg(mapOf(side).selectList(), QString::fromLatin1(openItemTablesOf(side).items),
                               QString::fromLatin1(openItemTablesOf(side).partnerColumn)))
    , ofPartner(connection, QStringLiteral("select %1 from %2 where %3 = :Partner_Nr order by OP_Nr")
                                .arg(mapOf(side).selectList(), QString::fromLatin1(openItemTablesOf(side).items),
                                     QString::fromLatin1(openItemTablesOf(side).partnerColumn)))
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

void OpenItemList::readItems(books::AccountKind side, std::vector<ListedOpenItem>& items)
{
    platform::db::Statement& select = statementsOf(side).all;
    const platform::db::ClosingRows closing(select);
    mapOf(side).readAll(select, items);
}

std::vector<ListedOpenItem> OpenItemList::itemsOf(books::AccountKind side, int partnerNr)
{
    platform::db::Statement& select = statementsOf(side).ofPartner;
    select.setInt(QStringLiteral("Partner_Nr"), partnerNr);
    const platform::db::ClosingRows closing(select);
    return mapOf(side).readAll(select);
}

QStringList OpenItemList::columnNames(books::AccountKind side)
{
    QStringList names;
    for (const auto& column : mapOf(side).columns())
        names << column.name;
    return names;
}

}  // namespace partners
