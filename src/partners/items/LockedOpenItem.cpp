/*
 * Maps the columns an operation needs to lock and re-check an item onto LockedOpenItem, one
 * mapping per side, and builds from it a select by OP_Nr that takes a row lock. OpenItemLocks
 * prepares both sides' statements when it is constructed. lock() binds the number to the side's
 * statement and reads at most one row into the struct, so the select list and the fields it fills
 * come from the same mapping.
 */
#include "partners/items/LockedOpenItem.h"

#include "books/datamodule/OpenItemColumns.h"
#include "partners/items/OpenItemTables.h"
#include "platform/db/ColumnMap.h"

namespace partners {
namespace {

using platform::db::ColumnMap;
using Row = LockedOpenItem;

ColumnMap<Row> lockedColumns(books::AccountKind side)
{
    // Names both partner columns, so one list narrows either side's item mapping.
    static const QStringList itemColumns{
        QStringLiteral("OP_Nr"), QStringLiteral("Debitor_Nr"), QStringLiteral("Kreditor_Nr"), QStringLiteral("Beleg"),
        QStringLiteral("Status_Sign"), QStringLiteral("OffenerBetrag"), QStringLiteral("OffenerBasisBetrag"),
        QStringLiteral("RestBetrag"), QStringLiteral("RestBasisBetrag"), QStringLiteral("MwSt_Konto_Nr"),
        QStringLiteral("MahnDatum"), QStringLiteral("BelegDatum")};
    ColumnMap<Row> m;
    m.addNested(books::openItemColumns(side).only(itemColumns), &Row::item)
        .add("Selected", &Row::Selected)
        .add("Verrechnen", &Row::Verrechnen)
        .add("Mahnstufe", &Row::Mahnstufe)
        .add("BankKonto_Nr", &Row::BankKonto_Nr)
        .add("BankKonto", &Row::BankKonto)
        .add("FW_Booking", &Row::FW_Booking)
        .add("FW", &Row::FW);
    return m;
}

const ColumnMap<Row>& mapOf(books::AccountKind side)
{
    static const ColumnMap<Row> debtor = lockedColumns(books::AccountKind::Debtor);
    static const ColumnMap<Row> creditor = lockedColumns(books::AccountKind::Creditor);
    // Called only for its check: a side other than debtor or creditor throws DbError here rather
    // than getting the creditor map.
    openItemTablesOf(side);
    return side == books::AccountKind::Debtor ? debtor : creditor;
}

QString lockSql(books::AccountKind side)
{
    return openItemSql("select %1 from <items> where OP_Nr = :OP_Nr with lock", side).arg(mapOf(side).selectList());
}

}  // namespace

OpenItemLocks::OpenItemLocks(platform::db::Connection& connection)
    : debtor_(connection, lockSql(books::AccountKind::Debtor))
    , creditor_(connection, lockSql(books::AccountKind::Creditor))
{
}

platform::db::Statement& OpenItemLocks::statementOf(books::AccountKind side)
{
    // The same check as in mapOf, so that an unknown side never gets the creditor statement.
    openItemTablesOf(side);
    return side == books::AccountKind::Debtor ? debtor_ : creditor_;
}

std::optional<LockedOpenItem> OpenItemLocks::lock(books::AccountKind side, int opNr)
{
    platform::db::Statement& select = statementOf(side);
    select.setInt(QStringLiteral("OP_Nr"), opNr);
    return mapOf(side).readFirst(select);
}

}  // namespace partners
