/*
 * Keeps one set of prepared statements for each open-item table, the debtor and the creditor
 * table, all built once when the store is constructed, and maps each table's columns onto
 * OpenItemRow. tableOf picks the table, partner column and discount-VAT column prefix for a side
 * and throws DbError for any other side; every public entry point calls it before choosing the
 * debtor or creditor statements. The full column list is built once per side and narrowed into the
 * settlement and posting lists. Reads bind an item number, or a partner and voucher, and every
 * write checks that exactly one row changed.
 */
#include "books/datamodule/OpenItemStore.h"

#include "books/datamodule/OpenItemColumns.h"
#include "platform/db/DbError.h"

namespace books {
namespace {

using platform::db::ColumnMap;
using platform::db::DbError;
using platform::db::Statement;

// Holds only the names that differ between the two tables; every other column name is shared.
struct OpenItemTable {
    const char* table;
    const char* partnerColumn;
    // The six slot columns append 1 to 6 to this prefix, so a debtor's third discount VAT is
    // SkontoBasisBetrag3 and a creditor's is SkontoBetrag3, distinct from the unnumbered
    // SkontoBetrag column.
    const char* discountVatColumn;               // prefix of the six discount VAT columns
};

constexpr OpenItemTable kDebtorItems{"Debitoren_OP", "Debitor_Nr", "SkontoBasisBetrag"};
constexpr OpenItemTable kCreditorItems{"Kreditoren_OP", "Kreditor_Nr", "SkontoBetrag"};

// Throws for every side other than Debtor and Creditor, so callers can treat any side that passes
// as one of those two.
const OpenItemTable& tableOf(AccountKind side)
{
    if (side == AccountKind::Debtor)
        return kDebtorItems;
    if (side == AccountKind::Creditor)
        return kCreditorItems;
    throw DbError(QStringLiteral("Offene Posten gibt es nur für Debitoren und Kreditoren."));
}

QString tableName(AccountKind side) { return QString::fromLatin1(tableOf(side).table); }

// One column list for both tables; the side names the partner column and adds its own columns.
ColumnMap<OpenItemRow> makeOpenItemColumns(AccountKind side)
{
    const OpenItemTable& table = tableOf(side);
    ColumnMap<OpenItemRow> m;
    m.add("OP_Nr", &OpenItemRow::OP_Nr)
        .add(table.partnerColumn, &OpenItemRow::Partner_Nr)
        .add("Beleg", &OpenItemRow::Beleg)
        .add("BelegDatum", &OpenItemRow::BelegDatum)
        .add("Text1", &OpenItemRow::Text1)
        .add("Text2", &OpenItemRow::Text2)
        .add("OffenerBetrag", &OpenItemRow::OffenerBetrag)
        .add("OffenerBasisBetrag", &OpenItemRow::OffenerBasisBetrag)
        .add("ZahlBetrag", &OpenItemRow::ZahlBetrag)
        .add("ZahlBasisBetrag", &OpenItemRow::ZahlBasisBetrag)
        .add("SkontoBetrag", &OpenItemRow::SkontoBetrag)
        .add("SkontoBasisBetrag", &OpenItemRow::SkontoBasisBetrag)
        .add("SkontoDatum", &OpenItemRow::SkontoDatum)
        .add("MahnDatum", &OpenItemRow::MahnDatum)
        .add("RestBetrag", &OpenItemRow::RestBetrag)
        .add("RestBasisBetrag", &OpenItemRow::RestBasisBetrag)
        .add("Status_Sign", &OpenItemRow::Status_Sign)
        .add("S_MwSt", &OpenItemRow::S_MwSt)
        .add("MwSt_Konto_Nr", &OpenItemRow::MwSt_Konto_Nr)
        .add("MwStKonto_Name", &OpenItemRow::MwStKonto_Name)
        .add("MwSt_Prozent", &OpenItemRow::MwSt_Prozent)
        .add("VSt_Konto_Nr", &OpenItemRow::VSt_Konto_Nr)
        .add("VStKonto_Name", &OpenItemRow::VStKonto_Name)
        .add("Buchung_Nr1", &OpenItemRow::Buchung_Nr1)
        .add("Buchung_Nr2", &OpenItemRow::Buchung_Nr2)
        .add("Buchung_Nr3", &OpenItemRow::Buchung_Nr3);
    // Each accessor captures its own index by value: for i = 0 the debtor map gets MwSt_Nr1,
    // MwSt1, SkontoBasisBetrag1, MwSt_Prozent1 and ZahlBasisBetrag1, each bound to element 0 of
    // its array.
    for (std::size_t i = 0; i < 6; ++i) {
        const QString slot = QString::number(i + 1);
        m.addAccess(QStringLiteral("MwSt_Nr") + slot, [i](OpenItemRow& row) -> int& { return row.MwSt_Nr[i]; })
            .addAccess(QStringLiteral("MwSt") + slot, [i](OpenItemRow& row) -> QString& { return row.MwSt[i]; })
            .addAccess(QString::fromLatin1(table.discountVatColumn) + slot,
                       [i](OpenItemRow& row) -> platform::Money& { return row.SkontoMwSt[i]; })
            .addAccess(QStringLiteral("MwSt_Prozent") + slot, [i](OpenItemRow& row) -> double& { return row.MwSt_Prozent_Slot[i]; })
            .addAccess(QStringLiteral("ZahlBasisBetrag") + slot,
                       [i](OpenItemRow& row) -> platform::Money& { return row.ZahlBasisBetrag_Slot[i]; });
    }
    // Any side other than Debtor reaching this branch is Creditor, since tableOf has already
    // thrown for the rest; NaS_Konto_Name is mapped onto the column NaS_Konto.
    if (side == AccountKind::Debtor) {
        m.add("IstVBuchung_Nr", &OpenItemRow::IstVBuchung_Nr);
    } else {
        m.add("NaS_Konto_Nr", &OpenItemRow::NaS_Konto_Nr)
            .add("NaS_Konto", &OpenItemRow::NaS_Konto_Name)
            .add("NaS_Prozent", &OpenItemRow::NaS_Prozent)
            .add("MwSt_Code", &OpenItemRow::MwSt_Code);
    }
    return m;
}

// Built once and shared by both sides, because every column it lists exists under the same name in
// both tables. OP_Nr is not part of this map, so callers bind it separately.
const ColumnMap<OpenItemSettlement>& settlementColumns()
{
    static const ColumnMap<OpenItemSettlement> map = [] {
        ColumnMap<OpenItemSettlement> m;
        m.add("OffenerBetrag", &OpenItemSettlement::OffenerBetrag)
            .add("OffenerBasisBetrag", &OpenItemSettlement::OffenerBasisBetrag)
            .add("ZahlBetrag", &OpenItemSettlement::ZahlBetrag)
            .add("ZahlBasisBetrag", &OpenItemSettlement::ZahlBasisBetrag)
            .add("SkontoBetrag", &OpenItemSettlement::SkontoBetrag)
            .add("SkontoBasisBetrag", &OpenItemSettlement::SkontoBasisBetrag)
            .add("RestBetrag", &OpenItemSettlement::RestBetrag)
            .add("RestBasisBetrag", &OpenItemSettlement::RestBasisBetrag)
            .add("Status_Sign", &OpenItemSettlement::Status_Sign);
        return m;
    }();
    return map;
}

// What a posting changes of an item: its open and settled amounts, its state, and its discount
// and dunning dates.
const ColumnMap<OpenItemRow>& postedColumns(AccountKind side)
{
    // Among the base-currency amounts, only OffenerBasisBetrag is included; ZahlBasisBetrag,
    // SkontoBasisBetrag and RestBasisBetrag stay untouched by a posting update, unlike a
    // settlement update.
    static const QStringList names{QStringLiteral("OffenerBetrag"), QStringLiteral("OffenerBasisBetrag"),
                                   QStringLiteral("ZahlBetrag"),    QStringLiteral("SkontoBetrag"),
                                   QStringLiteral("RestBetrag"),    QStringLiteral("Status_Sign"),
                                   QStringLiteral("SkontoDatum"),   QStringLiteral("MahnDatum")};
    // The narrowed maps are cut from the full maps, so each name here must match a column name
    // used in makeOpenItemColumns. Their shared function-local statics are built on the first call
    // for either side.
    static const ColumnMap<OpenItemRow> debtor = openItemColumns(AccountKind::Debtor).only(names);
    static const ColumnMap<OpenItemRow> creditor = openItemColumns(AccountKind::Creditor).only(names);
    return side == AccountKind::Debtor ? debtor : creditor;
}

}  // namespace

const ColumnMap<OpenItemRow>& openItemColumns(AccountKind side)
{
    // Both maps are built on the first call for either side. The tableOf check follows because
    // otherwise the conditional would return the creditor map for any side that is not Debtor.
    static const ColumnMap<OpenItemRow> debtor = makeOpenItemColumns(AccountKind::Debtor);
    static const ColumnMap<OpenItemRow> creditor = makeOpenItemColumns(AccountKind::Creditor);
    tableOf(side);  // refuses a side without open items
    return side == AccountKind::Debtor ? debtor : creditor;
}

// Prepares each table's statements once. Because the column lists come from openItemColumns, a
// column added there appears in every select, update and insert here.
OpenItemStore::TableStatements::TableStatements(platform::db::Connection& connection, AccountKind side)
    : read(connection, QStringLiteral("select %1 from %2 where OP_Nr = :OP_Nr")
                           .arg(openItemColumns(side).selectList(), tableName(side)))
    // "OP_Nr + 0": sorting the partner's few items with the voucher, found by their index, beats
    // walking every item of the table in number order.
    , fromBeleg(connection, QStringLiteral("select first 1 %1 from %2 where %3 = :Partner_Nr and Beleg = :Beleg "
                                           "order by OP_Nr + 0 with lock")
                                .arg(openItemColumns(side).selectList(), tableName(side),
                                     QString::fromLatin1(tableOf(side).partnerColumn)))
    , updateSettlement(connection,
                       settlementColumns().updateSql(tableName(side), QStringLiteral("where OP_Nr = :OP_Nr")))
    , update(connection, openItemColumns(side).updateSql(tableName(side), QStringLiteral("where OP_Nr = :OP_Nr")))
    , updatePosted(connection, postedColumns(side).updateSql(tableName(side), QStringLiteral("where OP_Nr = :OP_Nr")))
    , remove(connection, QStringLiteral("delete from %1 where OP_Nr = :OP_Nr").arg(tableName(side)))
    , partnerStates(connection, QStringLiteral("select coalesce(max(iif(Status_Sign = 'B', 1, 0)), 0), "
                                               "coalesce(max(iif(Status_Sign = 'M', 1, 0)), 0) from %1 where %2 = :Partner_Nr")
                                    .arg(tableName(side), QString::fromLatin1(tableOf(side).partnerColumn)))
    , insert(connection, openItemColumns(side), tableName(side))
    , insertWithIcon(connection, iconedItemColumns(side), tableName(side))
{
}

// Adds the Status column, which receives the icon bytes, to the full item column list, so an item
// is inserted with its icon in a single statement.
const ColumnMap<OpenItemStore::IconedItem>& OpenItemStore::iconedItemColumns(AccountKind side)
{
    const auto make = [](AccountKind kind) {
        return ColumnMap<IconedItem>().addNested(openItemColumns(kind), &IconedItem::item).add("Status", &IconedItem::Status);
    };
    static const ColumnMap<IconedItem> debtor = make(AccountKind::Debtor);
    static const ColumnMap<IconedItem> creditor = make(AccountKind::Creditor);
    return side == AccountKind::Debtor ? debtor : creditor;
}

OpenItemStore::OpenItemStore(platform::db::Connection& connection)
    : debtorItems_(connection, AccountKind::Debtor)
    , creditorItems_(connection, AccountKind::Creditor)
{
}

// The tableOf check must run before the conditional, which would otherwise hand out the creditor
// statements for an unsupported side.
OpenItemStore::TableStatements& OpenItemStore::statementsOf(AccountKind side)
{
    tableOf(side);  // refuses a side without open items
    return side == AccountKind::Debtor ? debtorItems_ : creditorItems_;
}

std::optional<OpenItemRow> OpenItemStore::read(AccountKind side, int opNr)
{
    // Reads the item's full row through the side's column map.
    Statement& select = statementsOf(side).read;
    select.setInt(QStringLiteral("OP_Nr"), opNr);
    return openItemColumns(side).readFirst(select);
}

std::optional<OpenItemRow> OpenItemStore::fromBeleg(AccountKind side, int partnerNr, const QString& beleg)
{
    // Because the query takes "first 1" of the items ordered by number, a voucher that has several
    // items for one partner yields the lowest-numbered item. "with lock" locks that row for the
    // caller's transaction.
    Statement& select = statementsOf(side).fromBeleg;
    select.setInt(QStringLiteral("Partner_Nr"), partnerNr).setString(QStringLiteral("Beleg"), beleg);
    return openItemColumns(side).readFirst(select);
}

// Debtor-side shorthand for fromBeleg.
std::optional<OpenItemRow> OpenItemStore::GetDOPfromBeleg(int debitorNr, const QString& beleg)
{
    return fromBeleg(AccountKind::Debtor, debitorNr, beleg);
}

std::optional<OpenItemRow> OpenItemStore::GetKOPfromBeleg(int kreditorNr, const QString& beleg)
{
    return fromBeleg(AccountKind::Creditor, kreditorNr, beleg);
}

// Throws DbError naming the item both when no row has that number and when more than one row
// changed.
void OpenItemStore::expectOneRow(const Statement& statement, int opNr)
{
    if (statement.rowsAffected() != 1)
        throw DbError(QStringLiteral("Der offene Posten %1 wurde nicht gefunden.").arg(opNr));
}

void OpenItemStore::insert(AccountKind side, const OpenItemRow& row)
{
    statementsOf(side).insert.insert(row);
}

void OpenItemStore::insert(AccountKind side, const OpenItemRow& row, const QByteArray& statusIcon)
{
    statementsOf(side).insertWithIcon.insert({row, statusIcon});
}

void OpenItemStore::update(AccountKind side, const OpenItemRow& row)
{
    // The full map also binds OP_Nr, and the where clause reads that same parameter, so the row's
    // own number selects which item is overwritten; no separate setInt is needed here.
    Statement& update = statementsOf(side).update;
    openItemColumns(side).bind(update, row);
    update.execute();
    expectOneRow(update, row.OP_Nr);
}

void OpenItemStore::updatePosted(AccountKind side, const OpenItemRow& row)
{
    // The posted list does not contain OP_Nr, so it is bound explicitly before execution.
    Statement& update = statementsOf(side).updatePosted;
    postedColumns(side).bind(update, row);
    update.setInt(QStringLiteral("OP_Nr"), row.OP_Nr).execute();
    expectOneRow(update, row.OP_Nr);
}

void OpenItemStore::updateSettlement(AccountKind side, int opNr, const OpenItemSettlement& settlement)
{
    Statement& update = statementsOf(side).updateSettlement;
    settlementColumns().bind(update, settlement);
    update.setInt(QStringLiteral("OP_Nr"), opNr).execute();
    expectOneRow(update, opNr);
}

void OpenItemStore::remove(AccountKind side, int opNr)
{
    Statement& remove = statementsOf(side).remove;
    remove.setInt(QStringLiteral("OP_Nr"), opNr).execute();
    expectOneRow(remove, opNr);
}

// The aggregate query returns one row of two flags: whether any of the partner's items is marked
// 'B' or 'M'. Coalesce turns a partner with no items into 0 and 0. Example: one item 'B' and one
// item 'M' make both merged and dunningDue true.
OpenItemStore::PartnerItemStates OpenItemStore::partnerItemStates(AccountKind side, int partnerNr)
{
    Statement& select = statementsOf(side).partnerStates;
    select.setInt(QStringLiteral("Partner_Nr"), partnerNr).execute();
    const platform::db::ClosingRows closing(select);
    PartnerItemStates states;
    // If no row comes back, the states keep the defaults they were constructed with.
    if (select.next()) {
        states.merged = select.getInt(0) != 0;
        states.dunningDue = select.getInt(1) != 0;
    }
    return states;
}

}  // namespace books
