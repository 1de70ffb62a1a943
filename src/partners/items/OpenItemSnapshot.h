#pragma once

#include "books/AccountKind.h"
#include "books/datamodule/OpenItemRow.h"
#include "platform/core/Money.h"
#include "platform/db/Statement.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace platform::db {
class Connection;
}

namespace partners {

// One open item as a merged payment keeps it: every column of the item except the merge markers
// (`Selected`, `SelectedPoint_Nr`, `SP_Del`) and the bank the lead is paid through (`BankKonto_Nr`,
// `BankKonto`, `FW`, `FW_Booking`). The merge copies each item into a row of `DOP_Positionen` or
// `KOP_Positionen` keyed by the lead's number; undo writes the rows back as the items, so that
// every item returns exactly as it stood, down to its VAT slots.
//
// Example: invoice 4711 (A, 1'080.00, VAT slot 1 = 80.00 at 8.1 %) and credit note 4712 merged
// under lead 4711 give two snapshot rows (4711, 4711) and (4711, 4712); undoing the payment
// deletes the lead and inserts 4711 and 4712 again from those rows, letter, icon and slots as before.
struct OpenItemSnapshot {
    int SelectedPoint_Nr = 0;                    // the lead item; the key of the snapshot only
    books::OpenItemRow item;                     // the columns the engine reads
    std::optional<QByteArray> Status;            // the icon of the item's state
    int Mahnstufe = 0;
    int Verrechnen = 0;
    // Debtors only.
    platform::Money OffenerZahlBetrag;
    platform::Money OffenerZahlBasisBetrag;
    int GemahnteStufe = 0;                       // the highest level whose letter was printed
    // Creditors only: the name column beside `NaS_Konto` (which the item's `NaS_Konto_Name` holds)
    // and the non-deductible input tax per slot.
    QString NaS_Konto_Name;
    std::array<platform::Money, 6> Betrag;       // Betrag1 … 6
    std::array<int, 6> NaS_Konto_Nr_Slot{};      // NaS_Konto_Nr1 … 6
    std::array<QString, 6> NaS_Konto_Slot;       // NaS_Konto1 … 6
    std::array<double, 6> NaS_Prozent_Slot{};    // NaS_Prozent1 … 6

    bool operator==(const OpenItemSnapshot&) const = default;
};

// The snapshot rows of merged payments and the one mapping between them and the items. The side
// (`AccountKind::Debtor` or `Creditor`) chooses the tables from a fixed list. Runs in the caller's
// transaction; throws DbError.
class OpenItemSnapshots {
public:
    explicit OpenItemSnapshots(platform::db::Connection& connection);

    // The item as a snapshot would hold it (SelectedPoint_Nr 0); none when it is gone.
    std::optional<OpenItemSnapshot> readItem(books::AccountKind side, int opNr);
    // Every item of the side, by partner and number (the open-item windows' item list).
    std::vector<OpenItemSnapshot> itemsOf(books::AccountKind side);
    // The items of one partner, by number.
    std::vector<OpenItemSnapshot> itemsOf(books::AccountKind side, int partnerNr);
    // Stores the snapshot row of `row` under its SelectedPoint_Nr.
    void insertSnapshot(books::AccountKind side, const OpenItemSnapshot& row);
    // The snapshot rows of a merged payment (`QryUndoS_PointInOP`), by item number.
    std::vector<OpenItemSnapshot> snapshotsOf(books::AccountKind side, int leadOpNr);
    // Inserts the item of a snapshot row again under its own OP_Nr, outside any payment.
    void restoreItem(books::AccountKind side, const OpenItemSnapshot& row);
    // Deletes the snapshot rows of a merged payment (`QryDelDOPPositions`).
    void deleteSnapshots(books::AccountKind side, int leadOpNr);

    // The columns of the side's snapshot table that the mapping writes, in its order.
    static QStringList snapshotColumnNames(books::AccountKind side);

private:
    struct SideStatements {
        SideStatements(platform::db::Connection& connection, books::AccountKind side);
        platform::db::Statement readItem;
        platform::db::Statement itemsOf;
        platform::db::Statement itemsOfPartner;
        platform::db::Statement insertSnapshot;
        platform::db::Statement snapshotsOf;
        platform::db::Statement restoreItem;
        platform::db::Statement deleteSnapshots;
    };

    SideStatements& statementsOf(books::AccountKind side);

    SideStatements debtor_;
    SideStatements creditor_;
};

}  // namespace partners
