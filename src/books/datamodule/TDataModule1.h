#pragma once

#include "books/datamodule/BuchhaltungRow.h"
#include "books/datamodule/ColumnMap.h"
#include "books/datamodule/DataRows.h"
#include "platform/db/Statement.h"

#include <optional>
#include <vector>

namespace platform::db {
class Connection;
}

namespace books {

// Every column of `Buchhaltung` and its field of the row, in table order.
const ColumnMap<BuchhaltungRow>& BuchhaltungColumns();

// The shared statements of the bookkeeping and typed reads and writes of the shared tables.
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

    // --- Balances ---------------------------------------------------------------------------
    // "Saldo = Saldo + :Differenz" and FinalContoChanged := 1 on exactly one account. An account
    // number that is 0 or matches no row throws, so no booking is written without its balance.
    // A concurrent increment of the same row is waited for and then applied on top.
    void UpdateKontoSaldo(int kontoNr, platform::Money differenz);
    // "FW_Saldo = FW_Saldo + :Differenz" on exactly one account.
    void UpdateKontoFWSaldo(int kontoNr, platform::Money differenz);
    // SaldoPM := Saldo for classes 1 and 4, -Saldo for classes 2 and 3; classes 5 and 6 keep theirs.
    void UpdateSaldoPM();
    // The balance of one account, or nullopt when no row has that number.
    std::optional<platform::Money> GetKontoBetrag(int kontoNr);
    // Both balances of one account, or nullopt when no row has that number.
    std::optional<KontoSaldi> GetKontoSaldi(int kontoNr);
    // Sum of the base-currency ledger amounts of one account between two dates (0 when none).
    platform::Money SumMonth(int kontoNr, const QDate& von, const QDate& bis);

    // --- Open items and what is pending or posted on a personal account ---------------------
    std::vector<OpenItemRef> GetDOP(int debitorNr, const QString& beleg);
    std::vector<OpenItemRef> GetKOP(int kreditorNr, const QString& beleg);
    std::vector<PendingOnAccountRow> GetDebiKrediCBuchungfromBeleg(int kontoNr, const QString& belegNr);
    std::vector<LedgerOnAccountRow> GetDebiKrediKPosFromBeleg(int kontoNr, const QString& belegNr);

    // --- Costs and budgets --------------------------------------------------------------------
    void DeleteKostenBuchung(int kBuchungNr);
    void InsertSWReport(int kontoNr);

    // --- Settings row -------------------------------------------------------------------------
    // The one row of `Buchhaltung`; nullopt when the bookkeeping has none yet.
    std::optional<BuchhaltungRow> readBuchhaltung();
    void insertBuchhaltung(const BuchhaltungRow& row);
    // Writes every column of the one row.
    void updateBuchhaltung(const BuchhaltungRow& row);
    // Writes the invoice text and the six dunning-level texts, and nothing else.
    void writeBuchhaltungTexts(const std::optional<QString>& rechnungsText,
                               const std::array<std::optional<QString>, 6>& mahnstufen);

    // --- Chart, partners, cost centres --------------------------------------------------------
    // `Konto` in the order "Spalten_Nr, StructA_Nr, StructAB_Nr, Konto_Nr", all classes or one.
    std::vector<KontoRow> readKonto(std::optional<int> spaltenNr = std::nullopt);
    // `Debitoren` / `Kreditoren` in partner-number order.
    std::vector<PartnerRow> readDebitoren();
    std::vector<PartnerRow> readKreditoren();
    // `Kosten_ST` rows of cost centres (ST = 0) and cost objects (ST = 1).
    std::vector<KostenStelleRow> GetKostenStellen();
    std::vector<KostenStelleRow> GetKostenTraeger();

    // --- VAT codes ---------------------------------------------------------
    // The VAT table of a chart type (1, 2 or 3); empty for any other type.
    std::vector<MwStRow> readMwSt(int kontenplanId);
    // Writes every column of the VAT row with this code; false when the chart type has no table.
    bool updateMwSt(int kontenplanId, const MwStRow& row);

    // The shared statements, for callers that read their rows directly (journal list).
    platform::db::Statement QryBookingsTable;
    platform::db::Statement QryBookingPositions;

private:
    void incrementExactlyOne(platform::db::Statement& statement, int kontoNr, platform::Money differenz);
    std::vector<OpenItemRef> readOpenItems(platform::db::Statement& statement, const QString& partnerParameter,
                                           int partnerNr, const QString& beleg);
    std::vector<PartnerRow> readPartners(platform::db::Statement& statement, bool debtors);
    std::vector<KostenStelleRow> readKostenStellen(platform::db::Statement& statement);

    platform::db::Connection& bookkeeping_;
    platform::db::Connection& second_;

    platform::db::Statement QryUpdateKontoSaldo;
    platform::db::Statement QryUpdateKontoFWSaldo;
    platform::db::Statement QryUpdateSaldoP;
    platform::db::Statement QryUpdateSaldoM;
    platform::db::Statement QryGetDOP;
    platform::db::Statement QryGetKOP;
    platform::db::Statement QryDeleteKostenBuchung;
    platform::db::Statement QryGetDebiKrediCBuchungfromBeleg;
    platform::db::Statement QryGetDebiKrediKPosFromBeleg;
    platform::db::Statement QryGetKontoBetrag;
    platform::db::Statement QrySumMonth;
    platform::db::Statement InsertSWReportStatement;
    platform::db::Statement QryGetKostenStellen;
    platform::db::Statement QryGetKostenTraeger;
};

}  // namespace books
