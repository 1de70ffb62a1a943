#pragma once

#include "books/AccountKind.h"
#include "platform/core/Money.h"
#include "platform/db/SetColumnsInserter.h"
#include "platform/db/Statement.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <array>
#include <optional>

namespace books {

// A row of `Debitoren_OP` or `Kreditoren_OP`: what the settlement of an item reads. The two tables
// differ only in the partner column and in what the side keeps besides.
struct OpenItemRow {
    int OP_Nr = 0;
    int Partner_Nr = 0;                          // Debitor_Nr or Kreditor_Nr
    QString Beleg;
    std::optional<QDate> BelegDatum;
    QString Text1;
    platform::Money OffenerBetrag;               // in the item's currency
    platform::Money OffenerBasisBetrag;
    platform::Money ZahlBetrag;
    platform::Money ZahlBasisBetrag;
    platform::Money SkontoBetrag;
    platform::Money SkontoBasisBetrag;
    std::optional<QDate> SkontoDatum;
    std::optional<QDate> MahnDatum;
    platform::Money RestBetrag;
    platform::Money RestBasisBetrag;
    std::optional<QString> Status_Sign;          // empty on imported items
    int S_MwSt = 0;                              // 1: the VAT slots below hold the shares of a merged item
    int MwSt_Konto_Nr = 0;
    QString MwStKonto_Name;
    double MwSt_Prozent = 0.0;
    int VSt_Konto_Nr = 0;
    QString VStKonto_Name;
    int Buchung_Nr1 = 0;
    int Buchung_Nr2 = 0;
    int Buchung_Nr3 = 0;
    std::array<int, 6> MwSt_Nr{};                // MwSt_Nr1 … MwSt_Nr6
    std::array<QString, 6> MwSt;                 // MwSt1 … MwSt6, the accounts' names
    // The VAT part of each share's discount: SkontoBasisBetrag1 … 6 of a debtor, SkontoBetrag1 … 6
    // of a creditor.
    std::array<platform::Money, 6> SkontoMwSt;
    int IstVBuchung_Nr = 0;                      // debtors only
    int NaS_Konto_Nr = 0;                        // creditors only: the non-deductible input tax
    QString NaS_Konto_Name;                      // column NaS_Konto, where invoices write the name
    double NaS_Prozent = 0.0;
    std::optional<QString> MwSt_Code;            // creditors only; the column's default "e" when unset
};

// What settling an item changes in its row.
struct OpenItemSettlement {
    platform::Money OffenerBetrag;
    platform::Money OffenerBasisBetrag;
    platform::Money ZahlBetrag;
    platform::Money ZahlBasisBetrag;
    platform::Money SkontoBetrag;
    platform::Money SkontoBasisBetrag;
    platform::Money RestBetrag;
    platform::Money RestBasisBetrag;
    QString Status_Sign;
};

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
    struct TableStatements {
        TableStatements(platform::db::Connection& connection, AccountKind side);
        platform::db::Statement read;
        platform::db::Statement fromBeleg;
        platform::db::Statement updateSettlement;
        platform::db::Statement update;
        platform::db::Statement remove;
        platform::db::Statement setIcon;
        platform::db::Statement partnerStates;
        platform::db::SetColumnsInserter<OpenItemRow> insert;
    };

    TableStatements& statementsOf(AccountKind side);
    std::optional<OpenItemRow> fromBeleg(AccountKind side, int partnerNr, const QString& beleg);
    static std::optional<OpenItemRow> readFirst(AccountKind side, platform::db::Statement& select);
    static void expectOneRow(const platform::db::Statement& statement, int opNr);

    TableStatements debtorItems_;
    TableStatements creditorItems_;
};

}  // namespace books
