/*
 * Builds two column mappings over OpenItemSnapshot, once per side. The item mapping holds every
 * column of the side's items table, the icon, the dunning level, the offset marker and the columns
 * of that side. The snapshot mapping is SelectedPoint_Nr followed by the same columns in the same
 * order. The item mapping reads items and inserts them back into the items table, and the snapshot
 * mapping writes and reads the snapshot table. Because both use one column list, a row read from
 * the snapshot table can be inserted as an item just as it was read.
 */
#include "partners/items/OpenItemSnapshot.h"

#include "books/datamodule/OpenItemColumns.h"
#include "partners/items/OpenItemTables.h"
#include "platform/db/ColumnMap.h"

namespace partners {
namespace {

using platform::Money;
using platform::db::ColumnMap;
using Row = OpenItemSnapshot;

// Registers six columns named prefix1 to prefix6, each reaching one array element: with "Betrag",
// Betrag1 reads and writes Betrag[0] and Betrag6 reads and writes Betrag[5]. The lambda captures
// the member pointer and the index by value, so each column keeps its own slot.
template <typename Field>
void addSlots(ColumnMap<Row>& m, const QString& prefix, std::array<Field, 6> Row::*member)
{
    for (std::size_t i = 0; i < 6; ++i)
        m.addAccess(prefix + QString::number(i + 1), [member, i](Row& row) -> Field& { return (row.*member)[i]; });
}

// The columns an item and its snapshot share: the item's own columns and the rest of the row, the
// one list both directions of the mapping use.
ColumnMap<Row> itemColumns(books::AccountKind side)
{
    ColumnMap<Row> m;
    m.addNested(books::openItemColumns(side), &Row::item)
        .add("Status", &Row::Status)
        .add("Mahnstufe", &Row::Mahnstufe)
        .add("Verrechnen", &Row::Verrechnen);
    // Of the columns added here, debtors get the open payment amounts and the printed level, and
    // creditors get the account name and the four six-slot groups; the other side's fields keep
    // their defaults.
    if (side == books::AccountKind::Debtor) {
        m.add("OffenerZahlBetrag", &Row::OffenerZahlBetrag)
            .add("OffenerZahlBasisBetrag", &Row::OffenerZahlBasisBetrag)
            .add("GemahnteStufe", &Row::GemahnteStufe);
    } else {
        m.add("NaS_Konto_Name", &Row::NaS_Konto_Name);
        addSlots(m, QStringLiteral("Betrag"), &Row::Betrag);
        addSlots(m, QStringLiteral("NaS_Konto_Nr"), &Row::NaS_Konto_Nr_Slot);
        addSlots(m, QStringLiteral("NaS_Konto"), &Row::NaS_Konto_Slot);
        addSlots(m, QStringLiteral("NaS_Prozent"), &Row::NaS_Prozent_Slot);
    }
    return m;
}

// SelectedPoint_Nr comes first and the item columns follow as copied from itemColumns, so the
// snapshot list differs from the item list only by that leading column.
ColumnMap<Row> snapshotColumns(books::AccountKind side)
{
    ColumnMap<Row> m;
    m.add("SelectedPoint_Nr", &Row::SelectedPoint_Nr);
    const ColumnMap<Row> item = itemColumns(side);
    for (const auto& column : item.columns())
        m.addColumn(column);
    return m;
}

struct SideMaps {
    ColumnMap<Row> item;
    ColumnMap<Row> snapshot;
};

const SideMaps& mapsOf(books::AccountKind side)
{
    // Built on the first call for either side; later calls return the same maps.
    static const SideMaps debtor{itemColumns(books::AccountKind::Debtor), snapshotColumns(books::AccountKind::Debtor)};
    static const SideMaps creditor{itemColumns(books::AccountKind::Creditor), snapshotColumns(books::AccountKind::Creditor)};
    openItemTablesOf(side);
    return side == books::AccountKind::Debtor ? debtor : creditor;
}

}  // namespace

// Each statement takes its table from the side's fixed names. The three reads and restoreItem use
// the items table with the item mapping. insertSnapshot, snapshotsOf and deleteSnapshots use the
// snapshot table, the first two with the snapshot mapping.
OpenItemSnapshots::SideStatements::SideStatements(platform::db::Connection& connection, books::AccountKind side)
    : readItem(connection, QStringLiteral("select %1 from %2 where OP_Nr = :OP_Nr")
                               .arg(mapsOf(side).item.selectList(), QString::fromLatin1(openItemTablesOf(side).items)))
    , itemsOf(connection, QStringLiteral("select %1 from %2 order by %3, OP_Nr")
                              .arg(mapsOf(side).item.selectList(), QString::fromLatin1(openItemTablesOf(side).items),
                                   QString::fromLatin1(openItemTablesOf(side).partnerColumn)))
    , itemsOfPartner(connection, QStringLiteral("select %1 from %2 where %3 = :Partner_Nr order by OP_Nr")
                                     .arg(mapsOf(side).item.selectList(), QString::fromLatin1(openItemTablesOf(side).items),
                                          QString::fromLatin1(openItemTablesOf(side).partnerColumn)))
    , insertSnapshot(connection, mapsOf(side).snapshot.insertSql(QString::fromLatin1(openItemTablesOf(side).snapshots)))
    , snapshotsOf(connection, QStringLiteral("select %1 from %2 where SelectedPoint_Nr = :SelectedPoint_Nr order by OP_Nr")
                                  .arg(mapsOf(side).snapshot.selectList(), QString::fromLatin1(openItemTablesOf(side).snapshots)))
    , restoreItem(connection, mapsOf(side).item.insertSql(QString::fromLatin1(openItemTablesOf(side).items)))
    , deleteSnapshots(connection, QStringLiteral("delete from %1 where SelectedPoint_Nr = :SelectedPoint_Nr")
                                      .arg(QString::fromLatin1(openItemTablesOf(side).snapshots)))
{
}

OpenItemSnapshots::OpenItemSnapshots(platform::db::Connection& connection)
    : debtor_(connection, books::AccountKind::Debtor)
    , creditor_(connection, books::AccountKind::Creditor)
{
}

OpenItemSnapshots::SideStatements& OpenItemSnapshots::statementsOf(books::AccountKind side)
{
    openItemTablesOf(side);
    return side == books::AccountKind::Debtor ? debtor_ : creditor_;
}

std::optional<OpenItemSnapshot> OpenItemSnapshots::readItem(books::AccountKind side, int opNr)
{
    platform::db::Statement& select = statementsOf(side).readItem;
    select.setInt(QStringLiteral("OP_Nr"), opNr);
    // The item mapping has no SelectedPoint_Nr column, so the row read leaves it at 0.
    return mapsOf(side).item.readFirst(select);
}

std::vector<OpenItemSnapshot> OpenItemSnapshots::itemsOf(books::AccountKind side)
{
    platform::db::Statement& select = statementsOf(side).itemsOf;
    const platform::db::ClosingRows closing(select);
    return mapsOf(side).item.readAll(select);
}

std::vector<OpenItemSnapshot> OpenItemSnapshots::itemsOf(books::AccountKind side, int partnerNr)
{
    platform::db::Statement& select = statementsOf(side).itemsOfPartner;
    select.setInt(QStringLiteral("Partner_Nr"), partnerNr);
    const platform::db::ClosingRows closing(select);
    return mapsOf(side).item.readAll(select);
}

void OpenItemSnapshots::insertSnapshot(books::AccountKind side, const OpenItemSnapshot& row)
{
    platform::db::Statement& insert = statementsOf(side).insertSnapshot;
    mapsOf(side).snapshot.bind(insert, row);
    insert.execute();
}

std::vector<OpenItemSnapshot> OpenItemSnapshots::snapshotsOf(books::AccountKind side, int leadOpNr)
{
    platform::db::Statement& select = statementsOf(side).snapshotsOf;
    select.setInt(QStringLiteral("SelectedPoint_Nr"), leadOpNr);
    const platform::db::ClosingRows closing(select);
    return mapsOf(side).snapshot.readAll(select);
}

// Binds only the item mapping's columns, so the row's SelectedPoint_Nr is not written and the item
// returns under item.OP_Nr. undoOnce deletes the lead before restoring, since the lead's own
// snapshot row carries the lead's number.
void OpenItemSnapshots::restoreItem(books::AccountKind side, const OpenItemSnapshot& row)
{
    platform::db::Statement& insert = statementsOf(side).restoreItem;
    mapsOf(side).item.bind(insert, row);
    insert.execute();
}

void OpenItemSnapshots::deleteSnapshots(books::AccountKind side, int leadOpNr)
{
    // Binds the lead's number and runs the delete in one chained call; a lead without snapshot
    // rows deletes nothing.
    statementsOf(side).deleteSnapshots.setInt(QStringLiteral("SelectedPoint_Nr"), leadOpNr).execute();
}

QStringList OpenItemSnapshots::snapshotColumnNames(books::AccountKind side)
{
    return mapsOf(side).snapshot.columnNames();
}

}  // namespace partners
