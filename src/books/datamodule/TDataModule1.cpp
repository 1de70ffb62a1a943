/*
 * Implements the facade declared in its header. The constructor creates one store per aggregate on
 * the bookkeeping connection, and each named method passes its arguments to the store that owns
 * the statement and returns that store's result unchanged. Nothing is computed or cached here, so
 * behaviour, errors and transactions are those of the store.
 */
#include "books/datamodule/TDataModule1.h"

#include "books/datamodule/OpenItemRow.h"

#include "books/datamodule/AccountStore.h"
#include "books/datamodule/CostStore.h"
#include "books/datamodule/OpenItemStore.h"
#include "books/datamodule/PartnerStore.h"
#include "books/datamodule/PendingBookingStore.h"
#include "books/datamodule/ReportTables.h"
#include "books/datamodule/SettingsRowStore.h"
#include "books/datamodule/VatCodeStore.h"

namespace books {

// Both journal statements and all eight stores share the bookkeeping connection; second is only
// kept for UniDBConnection2. QryBookingPositions needs :Buchung_Nr set before each execute, and it
// filters on the column Booking_Nr. The initialiser list follows the declaration order in the
// header, which is the order C++ uses anyway.
TDataModule1::TDataModule1(platform::db::Connection& bookkeeping, platform::db::Connection& second)
    : QryBookingsTable(bookkeeping, QStringLiteral("Select * from Buchung"))
    , QryBookingPositions(bookkeeping, QStringLiteral("Select * from BookingPositions where Booking_Nr = :Buchung_Nr"))
    , bookkeeping_(bookkeeping)
    , second_(second)
    , accounts_(std::make_unique<AccountStore>(bookkeeping))
    , partners_(std::make_unique<PartnerStore>(bookkeeping))
    , openItems_(std::make_unique<OpenItemStore>(bookkeeping))
    , pendingBookings_(std::make_unique<PendingBookingStore>(bookkeeping))
    , settingsRow_(std::make_unique<SettingsRowStore>(bookkeeping))
    , vatCodes_(std::make_unique<VatCodeStore>(bookkeeping))
    , costs_(std::make_unique<CostStore>(bookkeeping))
    , reports_(std::make_unique<ReportTables>(bookkeeping))
{
}

// The destructor is defaulted here rather than in the header because the unique_ptr members point
// to store types that are only forward-declared there, and their deleters need the complete types
// included above.
TDataModule1::~TDataModule1() = default;

KontoSaldi TDataModule1::UpdateKontoSaldo(int kontoNr, platform::Money differenz)
{
    return accounts_->UpdateKontoSaldo(kontoNr, differenz);
}

void TDataModule1::UpdateKontoFWSaldo(int kontoNr, platform::Money differenz)
{
    accounts_->UpdateKontoFWSaldo(kontoNr, differenz);
}

void TDataModule1::UpdateSaldoPM() { accounts_->UpdateSaldoPM(); }

std::optional<platform::Money> TDataModule1::GetKontoBetrag(int kontoNr) { return accounts_->GetKontoBetrag(kontoNr); }

std::optional<KontoSaldi> TDataModule1::GetKontoSaldi(int kontoNr) { return accounts_->GetKontoSaldi(kontoNr); }

platform::Money TDataModule1::SumMonth(int kontoNr, const QDate& von, const QDate& bis)
{
    return accounts_->SumMonth(kontoNr, von, bis);
}

// An empty spalte, which is the default, is passed on as nullopt, leaving the choice of rows to
// the store.
std::vector<KontoRow> TDataModule1::readKonto(std::optional<ColumnClass> spalte) { return accounts_->readKonto(spalte); }

std::vector<PartnerRow> TDataModule1::readDebitoren() { return partners_->readDebitoren(); }

std::vector<PartnerRow> TDataModule1::readKreditoren() { return partners_->readKreditoren(); }

std::vector<OpenItemRow> TDataModule1::GetDOP(int debitorNr, const QString& beleg)
{
    return partners_->GetDOP(debitorNr, beleg);
}

std::vector<OpenItemRow> TDataModule1::GetKOP(int kreditorNr, const QString& beleg)
{
    return partners_->GetKOP(kreditorNr, beleg);
}

std::vector<PendingOnAccountRow> TDataModule1::GetDebiKrediCBuchungfromBeleg(int kontoNr, const QString& belegNr)
{
    return partners_->GetDebiKrediCBuchungfromBeleg(kontoNr, belegNr);
}

std::vector<LedgerOnAccountRow> TDataModule1::GetDebiKrediKPosFromBeleg(int kontoNr, const QString& belegNr)
{
    return partners_->GetDebiKrediKPosFromBeleg(kontoNr, belegNr);
}

void TDataModule1::DeleteKostenBuchung(int kBuchungNr) { costs_->DeleteKostenBuchung(kBuchungNr); }

std::vector<KostenStelleRow> TDataModule1::GetKostenStellen() { return costs_->GetKostenStellen(); }

std::vector<KostenStelleRow> TDataModule1::GetKostenTraeger() { return costs_->GetKostenTraeger(); }

void TDataModule1::InsertSWReport(int kontoNr) { reports_->InsertSWReport(kontoNr); }

std::optional<BuchhaltungRow> TDataModule1::readBuchhaltung() { return settingsRow_->readBuchhaltung(); }

void TDataModule1::insertBuchhaltung(const BuchhaltungRow& row) { settingsRow_->insertBuchhaltung(row); }

void TDataModule1::updateBuchhaltung(const BuchhaltungRow& row) { settingsRow_->updateBuchhaltung(row); }

void TDataModule1::writeBuchhaltungTexts(const std::optional<QString>& rechnungsText,
                                         const std::array<std::optional<QString>, 6>& mahnstufen)
{
    settingsRow_->writeBuchhaltungTexts(rechnungsText, mahnstufen);
}

// Returns an empty vector, not an error, when the chart type has no tables.
std::vector<MwStRow> TDataModule1::readMwSt(ChartType chartType) { return vatCodes_->readMwSt(chartType); }

// Returns false when the chart type has no tables, and also when no row or several rows matched
// the code.
bool TDataModule1::updateMwSt(ChartType chartType, const MwStRow& row) { return vatCodes_->updateMwSt(chartType, row); }

}  // namespace books
