#pragma once

#include "books/AccountKind.h"
#include "platform/core/Money.h"
#include "platform/db/Statement.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace platform::db {
class Connection;
}

namespace partners {

// One open item as the open-item windows list and count it: the columns of the item list and
// what the payment proposal needs, without the icon (drawn from the letter) or the VAT slots
// (the operations read the items again in their transaction).
struct ListedOpenItem {
    int OP_Nr = 0;
    int Partner_Nr = 0;   // Debitor_Nr or Kreditor_Nr
    QString Beleg;
    std::optional<QDate> BelegDatum;
    QString Text1;
    QString Text2;
    platform::Money OffenerBetrag;
    platform::Money OffenerBasisBetrag;
    platform::Money ZahlBetrag;
    platform::Money ZahlBasisBetrag;
    platform::Money SkontoBetrag;
    platform::Money SkontoBasisBetrag;
    std::optional<QDate> SkontoDatum;
    platform::Money RestBetrag;
    std::optional<QString> Status_Sign;
    int MwSt_Konto_Nr = 0;
};

// Reads the listed items of one side, by partner and number. Throws DbError.
class OpenItemList {
public:
    explicit OpenItemList(platform::db::Connection& connection);

    // Every item of the side into `items`, which keep their storage.
    void readItems(books::AccountKind side, std::vector<ListedOpenItem>& items);
    // The items of one partner.
    std::vector<ListedOpenItem> itemsOf(books::AccountKind side, int partnerNr);

    // The columns read, in their order.
    static QStringList columnNames(books::AccountKind side);

private:
    struct SideStatements {
        SideStatements(platform::db::Connection& connection, books::AccountKind side);
        platform::db::Statement all;
        platform::db::Statement ofPartner;
    };
    SideStatements& statementsOf(books::AccountKind side);

    SideStatements debtor_;
    SideStatements creditor_;
};

}  // namespace partners
