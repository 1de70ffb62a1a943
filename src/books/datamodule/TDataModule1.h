#pragma once

#include "books/datamodule/AccountStore.h"
#include "books/datamodule/CostStore.h"
#include "books/datamodule/OpenItemStore.h"
#include "books/datamodule/PartnerStore.h"
#include "books/datamodule/PendingBookingStore.h"
#include "books/datamodule/ReportTables.h"
#include "books/datamodule/SettingsRowStore.h"
#include "books/datamodule/VatCodeStore.h"
#include "platform/db/Statement.h"

#include <optional>
#include <vector>

namespace platform::db {
class Connection;
}

namespace books {

// The shared statements of the bookkeeping, by the names the program gives them. Each aggregate
// owns its statements in a part of its own (accounts, partners, settings row, VAT codes, costs,
// report tables); this class holds the parts and keeps the names callers use.
//
// Statements are prepared on first use and reused on the connection for as long as it stays
// attached (they prepare again after it attached to another bookkeeping). Unlike shared table
// datasets with a sticky order and filter, every read here states its own order and filter.
//
// Writers run in whatever transaction the caller has open on the bookkeeping connection and
// never commit or roll back; outside one, each statement commits by itself.
class TDataModule1 {
public:
    TDataModule1(platform::db::Connection& bookkeeping, platform::db::Connection& second);
    TDataModule1(const TDataModule1&) = delete;
    TDataModule1& operator=(const TDataModule1&) = delete;

    platform::db::Connection& UniDBConnection1() { return bookkeeping_; }
    platform::db::Connection& UniDBConnection2() { return second_; }

    AccountStore& Accounts() { return accounts_; }
    PartnerStore& Partners() { return partners_; }
    OpenItemStore& OpenItems() { return openItems_; }
    PendingBookingStore& PendingBookings() { return pendingBookings_; }
    SettingsRowStore& SettingsRow() { return settingsRow_; }
    VatCodeStore& VatCodes() { return vatCodes_; }
    CostStore& Costs() { return costs_; }
    ReportTables& Reports() { return reports_; }

    // --- Balances and chart (AccountStore) ------------------------------------------------------
    KontoSaldi UpdateKontoSaldo(int kontoNr, platform::Money differenz) { return accounts_.UpdateKontoSaldo(kontoNr, differenz); }
    void UpdateKontoFWSaldo(int kontoNr, platform::Money differenz) { accounts_.UpdateKontoFWSaldo(kontoNr, differenz); }
    void UpdateSaldoPM() { accounts_.UpdateSaldoPM(); }
    std::optional<platform::Money> GetKontoBetrag(int kontoNr) { return accounts_.GetKontoBetrag(kontoNr); }
    std::optional<KontoSaldi> GetKontoSaldi(int kontoNr) { return accounts_.GetKontoSaldi(kontoNr); }
    platform::Money SumMonth(int kontoNr, const QDate& von, const QDate& bis) { return accounts_.SumMonth(kontoNr, von, bis); }
    std::vector<KontoRow> readKonto(std::optional<ColumnClass> spalte = std::nullopt) { return accounts_.readKonto(spalte); }

    // --- Partners, open items, personal accounts (PartnerStore) ---------------------------------
    std::vector<PartnerRow> readDebitoren() { return partners_.readDebitoren(); }
    std::vector<PartnerRow> readKreditoren() { return partners_.readKreditoren(); }
    std::vector<OpenItemRef> GetDOP(int debitorNr, const QString& beleg) { return partners_.GetDOP(debitorNr, beleg); }
    std::vector<OpenItemRef> GetKOP(int kreditorNr, const QString& beleg) { return partners_.GetKOP(kreditorNr, beleg); }
    std::vector<PendingOnAccountRow> GetDebiKrediCBuchungfromBeleg(int kontoNr, const QString& belegNr)
    {
        return partners_.GetDebiKrediCBuchungfromBeleg(kontoNr, belegNr);
    }
    std::vector<LedgerOnAccountRow> GetDebiKrediKPosFromBeleg(int kontoNr, const QString& belegNr)
    {
        return partners_.GetDebiKrediKPosFromBeleg(kontoNr, belegNr);
    }

    // --- Costs and report tables ----------------------------------------------------------------
    void DeleteKostenBuchung(int kBuchungNr) { costs_.DeleteKostenBuchung(kBuchungNr); }
    std::vector<KostenStelleRow> GetKostenStellen() { return costs_.GetKostenStellen(); }
    std::vector<KostenStelleRow> GetKostenTraeger() { return costs_.GetKostenTraeger(); }
    void InsertSWReport(int kontoNr) { reports_.InsertSWReport(kontoNr); }

    // --- Settings row (SettingsRowStore) --------------------------------------------------------
    std::optional<BuchhaltungRow> readBuchhaltung() { return settingsRow_.readBuchhaltung(); }
    void insertBuchhaltung(const BuchhaltungRow& row) { settingsRow_.insertBuchhaltung(row); }
    void updateBuchhaltung(const BuchhaltungRow& row) { settingsRow_.updateBuchhaltung(row); }
    void writeBuchhaltungTexts(const std::optional<QString>& rechnungsText,
                               const std::array<std::optional<QString>, 6>& mahnstufen)
    {
        settingsRow_.writeBuchhaltungTexts(rechnungsText, mahnstufen);
    }

    // --- VAT codes (VatCodeStore) ---------------------------------------------------------------
    std::vector<MwStRow> readMwSt(ChartType chartType) { return vatCodes_.readMwSt(chartType); }
    bool updateMwSt(ChartType chartType, const MwStRow& row) { return vatCodes_.updateMwSt(chartType, row); }

    // The shared statements of the journal, for callers that read their rows directly.
    platform::db::Statement QryBookingsTable;
    platform::db::Statement QryBookingPositions;

private:
    platform::db::Connection& bookkeeping_;
    platform::db::Connection& second_;
    AccountStore accounts_;
    PartnerStore partners_;
    OpenItemStore openItems_;
    PendingBookingStore pendingBookings_;
    SettingsRowStore settingsRow_;
    VatCodeStore vatCodes_;
    CostStore costs_;
    ReportTables reports_;
};

}  // namespace books
