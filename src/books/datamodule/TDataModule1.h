#pragma once

#include "books/ChartType.h"
#include "books/ColumnClass.h"
#include "books/datamodule/BuchhaltungRow.h"
#include "books/datamodule/DataRows.h"
#include "platform/core/Money.h"
#include "platform/db/Statement.h"

#include <QDate>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace platform::db {
class Connection;
}

namespace books {

struct OpenItemRow;

class AccountStore;
class CostStore;
class OpenItemStore;
class PartnerStore;
class PendingBookingStore;
class ReportTables;
class SettingsRowStore;
class VatCodeStore;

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
//
// The parts are only declared here: a caller that reaches one (`OpenItems()`, `PendingBookings()`, …)
// includes its header, so a change to one part recompiles only its users.
class TDataModule1 {
public:
    TDataModule1(platform::db::Connection& bookkeeping, platform::db::Connection& second);
    TDataModule1(const TDataModule1&) = delete;
    TDataModule1& operator=(const TDataModule1&) = delete;
    ~TDataModule1();

    platform::db::Connection& UniDBConnection1() { return bookkeeping_; }
    platform::db::Connection& UniDBConnection2() { return second_; }

    AccountStore& Accounts() { return *accounts_; }
    PartnerStore& Partners() { return *partners_; }
    OpenItemStore& OpenItems() { return *openItems_; }
    PendingBookingStore& PendingBookings() { return *pendingBookings_; }
    SettingsRowStore& SettingsRow() { return *settingsRow_; }
    VatCodeStore& VatCodes() { return *vatCodes_; }
    CostStore& Costs() { return *costs_; }
    ReportTables& Reports() { return *reports_; }

    // --- Balances and chart (AccountStore) ------------------------------------------------------
    KontoSaldi UpdateKontoSaldo(int kontoNr, platform::Money differenz);
    void UpdateKontoFWSaldo(int kontoNr, platform::Money differenz);
    void UpdateSaldoPM();
    std::optional<platform::Money> GetKontoBetrag(int kontoNr);
    std::optional<KontoSaldi> GetKontoSaldi(int kontoNr);
    platform::Money SumMonth(int kontoNr, const QDate& von, const QDate& bis);
    std::vector<KontoRow> readKonto(std::optional<ColumnClass> spalte = std::nullopt);

    // --- Partners, open items, personal accounts (PartnerStore) ---------------------------------
    std::vector<PartnerRow> readDebitoren();
    std::vector<PartnerRow> readKreditoren();
    std::vector<OpenItemRow> GetDOP(int debitorNr, const QString& beleg);
    std::vector<OpenItemRow> GetKOP(int kreditorNr, const QString& beleg);
    std::vector<PendingOnAccountRow> GetDebiKrediCBuchungfromBeleg(int kontoNr, const QString& belegNr);
    std::vector<LedgerOnAccountRow> GetDebiKrediKPosFromBeleg(int kontoNr, const QString& belegNr);

    // --- Costs and report tables ----------------------------------------------------------------
    void DeleteKostenBuchung(int kBuchungNr);
    std::vector<KostenStelleRow> GetKostenStellen();
    std::vector<KostenStelleRow> GetKostenTraeger();
    void InsertSWReport(int kontoNr);

    // --- Settings row (SettingsRowStore) --------------------------------------------------------
    std::optional<BuchhaltungRow> readBuchhaltung();
    void insertBuchhaltung(const BuchhaltungRow& row);
    void updateBuchhaltung(const BuchhaltungRow& row);
    void writeBuchhaltungTexts(const std::optional<QString>& rechnungsText,
                               const std::array<std::optional<QString>, 6>& mahnstufen);

    // --- VAT codes (VatCodeStore) ---------------------------------------------------------------
    std::vector<MwStRow> readMwSt(ChartType chartType);
    bool updateMwSt(ChartType chartType, const MwStRow& row);

    // The shared statements of the journal, for callers that read their rows directly.
    platform::db::Statement QryBookingsTable;
    platform::db::Statement QryBookingPositions;

private:
    platform::db::Connection& bookkeeping_;
    platform::db::Connection& second_;
    std::unique_ptr<AccountStore> accounts_;
    std::unique_ptr<PartnerStore> partners_;
    std::unique_ptr<OpenItemStore> openItems_;
    std::unique_ptr<PendingBookingStore> pendingBookings_;
    std::unique_ptr<SettingsRowStore> settingsRow_;
    std::unique_ptr<VatCodeStore> vatCodes_;
    std::unique_ptr<CostStore> costs_;
    std::unique_ptr<ReportTables> reports_;
};

}  // namespace books
