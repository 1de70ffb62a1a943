#pragma once

#include "books/AccountKind.h"
#include "books/datamodule/OpenItemRow.h"
#include "platform/db/SetColumnsInserter.h"
#include "platform/db/Statement.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace books {

// The open items of debtors and creditors by item number and by voucher. The side
// (`AccountKind::Debtor` or `Creditor`) chooses the table from a fixed list.
class OpenItemStore {
public:
    explicit OpenItemStore(platform::db::Connection& connection);

    std::optional<OpenItemRow> read(AccountKind side, int opNr);
    // The item of a partner with this voucher; of several, the one with the lowest OP_Nr. In a
    // transaction the row stays locked until it ends, so a posting never changes an item on
    // values another user changed meanwhile (it meets a lock conflict and starts again).
    std::optional<OpenItemRow> GetDOPfromBeleg(int debitorNr, const QString& beleg);
    std::optional<OpenItemRow> GetKOPfromBeleg(int kreditorNr, const QString& beleg);

    // Inserts an item (Status, Selected and the columns not in the row keep their defaults).
    void insert(AccountKind side, const OpenItemRow& row);
    // The same with its status icon (the bytes of an .ico file).
    void insert(AccountKind side, const OpenItemRow& row, const QByteArray& statusIcon);
    // Writes every column of the row to the item with its `OP_Nr`; throws DbError when there is none.
    void update(AccountKind side, const OpenItemRow& row);
    // Writes what a posting changes of the item with the row's `OP_Nr` (its open and settled
    // amounts, state, discount and dunning dates), not the columns it leaves as they were; throws
    // DbError when there is none.
    void updatePosted(AccountKind side, const OpenItemRow& row);
    // Writes what a settlement changes; throws DbError when no item has this number.
    void updateSettlement(AccountKind side, int opNr, const OpenItemSettlement& settlement);
    // Deletes the item; throws DbError when there is none.
    void remove(AccountKind side, int opNr);
    // Whether the partner has an item merged into a payment ("B") and one due for dunning ("M"),
    // read in one pass over its items.
    struct PartnerItemStates {
        bool merged = false;
        bool dunningDue = false;
    };
    PartnerItemStates partnerItemStates(AccountKind side, int partnerNr);

private:
    // The statements of one table, prepared on first use and reused.
    // A new item with the status icon it shows, written by one insert.
    struct IconedItem {
        OpenItemRow item;
        QByteArray Status;
    };
    static const platform::db::ColumnMap<IconedItem>& iconedItemColumns(AccountKind side);

    struct TableStatements {
        TableStatements(platform::db::Connection& connection, AccountKind side);
        platform::db::Statement read;
        platform::db::Statement fromBeleg;
        platform::db::Statement updateSettlement;
        platform::db::Statement update;
        platform::db::Statement updatePosted;
        platform::db::Statement remove;
        platform::db::Statement partnerStates;
        platform::db::SetColumnsInserter<OpenItemRow> insert;
        platform::db::SetColumnsInserter<IconedItem> insertWithIcon;
    };

    TableStatements& statementsOf(AccountKind side);
    std::optional<OpenItemRow> fromBeleg(AccountKind side, int partnerNr, const QString& beleg);
    static void expectOneRow(const platform::db::Statement& statement, int opNr);

    TableStatements debtorItems_;
    TableStatements creditorItems_;
};

}  // namespace books
