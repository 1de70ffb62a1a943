#pragma once

#include "books/datamodule/OpenItemRow.h"
#include "books/partners/PartnerRecord.h"
#include "platform/core/Money.h"
#include "platform/db/Statement.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace platform::report {
class ReportDataSet;
class ReportDataSets;
}

namespace partners {

// An open item of a debtor as a letter lists it, with what it read (letter and open amount) so
// that recording the letter can tell whether another user changed the item meanwhile. Of `item`
// a letter reads key, debtor, voucher, dates, text, open amount, VAT rate and letter; the other
// columns keep their defaults.
struct LetterItem {
    books::OpenItemRow item;
    int Mahnstufe = 0;

    // The item's letter; an item without one has the empty letter.
    QString letter() const { return item.Status_Sign.value_or(QString()); }
    // The VAT the open amount includes at the item's rate (`MwSt_Prozent`, 0: none): 108.10 at
    // 8.1 % holds 8.10.
    platform::Money vatIncluded() const
    {
        return item.MwSt_Prozent == 0.0 ? platform::Money()
                                        : item.OffenerBetrag.scaled(item.MwSt_Prozent, 100 + item.MwSt_Prozent);
    }
};

// The reads the letters start from: the debtor row and its items by state.
class LetterReads {
public:
    explicit LetterReads(platform::db::Connection& connection);

    // The debtor as a letter addresses it: number, address, currency and discount terms, the
    // salutation as the letter greets; the other fields keep their defaults. Every column is read
    // afresh, so an unset salutation or country is empty, never the previous debtor's.
    std::optional<books::PartnerRecord> QryDebitor(int debitorNr);
    // The debtor's items in state A or R, oldest document date first.
    std::vector<LetterItem> QryRechnung(int debitorNr);
    // The debtor's items in state M, highest level first, then oldest.
    std::vector<LetterItem> QryMofDebitor(int debitorNr);
    // One item by its number; none when it is gone.
    std::optional<LetterItem> item(int opNr);
    // Every item of the debtor, whatever its state.
    std::vector<LetterItem> itemsOfDebtor(int debitorNr);

private:
    std::vector<LetterItem> readItems(platform::db::Statement& select);

    platform::db::Statement QryDebitor_;
    platform::db::Statement QryRechnung_;
    platform::db::Statement QryMofDebitor_;
    platform::db::Statement item_;
    platform::db::Statement itemsOfDebtor_;
};

// The settings row as the letters read it under "BH": the columns every template knows (`Firma`,
// `Bezeichnung`, `Steuernummer`, `Ref_Nr`, `MwStTitle`, `ERFilterTitle`) and the sender's
// `Strasse`, `PLZ`, `Ort` and `Land`.
class LetterSender {
public:
    explicit LetterSender(platform::db::Connection& connection);
    platform::report::ReportDataSet QryBH();

private:
    platform::db::Statement QryBH_;
};

// The work tables of the collective invoice, `Rechnung` and `RechnungPositionen`, and their report
// datasets "Rechnung" and "RPositionsDataSet". Both tables are global temporary tables: each
// connection sees only its own rows. The letters come in the order the run wrote them.
class InvoiceTables {
public:
    explicit InvoiceTables(platform::db::Connection& connection);

    void clear();
    void insertRechnung(const books::PartnerRecord& debtor, const QString& rechnungsText, const QString& ustId);
    void insertPosition(int debitorNr, const LetterItem& line);
    void QryUpdateRechnung(int debitorNr, platform::Money skontoBetrag, platform::Money betrag);

    void registerDataSets(platform::report::ReportDataSets& dataSets);

private:
    platform::db::Statement deleteRechnung_, deletePositionen_, insertRechnung_, insertPosition_, update_;
    platform::db::Statement Rechnung_, RechnungPositionen_;
    std::vector<int> order_;
};

// The work tables of the dunning letters, `Mahnung`, `MahnungStufen` (`ID` from
// "GEN_MAHNUNGSTUFE_NR") and `MahnungPositionen`, and their datasets "MahnungDataSet",
// "MahnStufenDataSet" and "MahnPositionDataSet"; global temporary tables like the invoice's.
class DunningTables {
public:
    explicit DunningTables(platform::db::Connection& connection);

    void clear();
    void insertMahnung(const books::PartnerRecord& debtor);
    // A level group of the debtor's letter; returns its `ID`.
    int insertStufe(int debitorNr, int mahnstufe, const QString& mahntext, platform::Money mahnkosten);
    void insertPosition(int stufeId, const LetterItem& line, std::optional<QDate> mahnDatum);
    void QryUpdVerzugszinsDebitor(int debitorNr, platform::Money sumDebitorBetrag, platform::Money verzugszins);

    void registerDataSets(platform::report::ReportDataSets& dataSets);

private:
    platform::db::Connection& connection_;
    platform::db::Statement deleteMahnung_, deleteStufen_, deletePositionen_;
    platform::db::Statement insertMahnung_, insertStufe_, insertPosition_, update_;
    platform::db::Statement Mahnung_, MahnungStufen_, MahnungPositionen_;
    std::vector<int> order_;
};

}  // namespace partners
