#pragma once

#include "platform/core/Money.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>

namespace books {

// A row of `Debitoren_OP` or `Kreditoren_OP`: what the settlement of an item reads, and the part
// of the item that the partner side's rows (the window's list, a merged payment's snapshot) hold.
// The two tables differ only in the partner column and in what the side keeps besides. The
// fields start from the columns' defaults. Its columns: `openItemColumns` (OpenItemColumns.h).
struct OpenItemRow {
    int OP_Nr = 0;
    int Partner_Nr = 0;                          // Debitor_Nr or Kreditor_Nr
    QString Beleg = QStringLiteral("e");
    std::optional<QDate> BelegDatum;
    QString Text1;
    QString Text2;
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
    // The VAT rate of each share (MwSt_Prozent1 … 6) and, for a debtor, the share's gross in base
    // currency, what pays it in full (ZahlBasisBetrag1 … 6): a discount or a shortfall written off
    // falls on each share by its gross. 0 in items merged before the shares kept them.
    std::array<double, 6> MwSt_Prozent_Slot{};
    std::array<platform::Money, 6> ZahlBasisBetrag_Slot;
    int IstVBuchung_Nr = 0;                      // debtors only
    int NaS_Konto_Nr = 0;                        // creditors only: the non-deductible input tax
    QString NaS_Konto_Name;                      // column NaS_Konto, where invoices write the name
    double NaS_Prozent = 0.0;
    QString MwSt_Code = QStringLiteral("e");     // creditors only

    bool operator==(const OpenItemRow&) const = default;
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

}  // namespace books
