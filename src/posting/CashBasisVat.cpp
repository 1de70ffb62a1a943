#include "posting/CashBasisVat.h"

#include "posting/BookingRowWriter.h"
#include "posting/JournalWriter.h"

#include "books/BookkeepingState.h"
#include "books/collection/TContoCollection.h"
#include "platform/db/DbError.h"

#include <algorithm>
#include <vector>

namespace posting {
namespace {

using platform::Money;
using platform::db::DbError;

// A parked row of an invoice: its journal number, the real account and the amount parked, signed
// as it counts on the account (a credit note's rows stand on the debit side).
struct ParkedRow {
    int Buchung_Nr = 0;
    int realNr = 0;
    Money SHBasis;
    Money SollBasis;
    Money HabenBasis;

    // The part `released` of the row as it stands on its side (a row stands on one side only).
    Money sidePart(Money side, Money released) const
    {
        if (side.isZero())
            return Money();
        return side == SHBasis ? released : -released;
    }
};

// Rows are found through the voucher's or the booking's index alone: "Konto_Nr + 0" keeps the
// optimizer from joining the account's index, which grows with every invoice parked on the
// interim account.
const QString kParkedRowsSelect = QStringLiteral(
    "Select Buchung_Nr, %1, SHBasis, SollBasis, HabenBasis from KontoPosition "
    "where Beleg_Nr = :B and Konto_Nr + 0 = :K and Gegenkonto_Nr = :D and IstVBuchung_Nr = 0");
// A parked row of one booking, by the keys the release marks it with.
const QString kParkedRow = QStringLiteral(
    "where Buchung_Nr = :BN and Konto_Nr + 0 = :K and Beleg_Nr = :B and Gegenkonto_Nr = :D and IstVBuchung_Nr = 0");
// The part of a parked row released, as a row of the same booking marked with its release.
const QString kInsertReleasedPart = QStringLiteral(
    "insert into KontoPosition (Buchung_Nr, Konto_Nr, Konto_Name, Gegenkonto_Nr, GegenKonto_Name, Beleg_Nr, "
    "BelegDatum, BuchungsDatum, Text1, Text2, SollBasis, HabenBasis, SHBasis, FremdWaehrung, MwStID, KostenStelle_ID, "
    "ErtragsKonto_Nr, ErtragsKonto, UStKonto_Nr, UStKonto, IstVBuchung_Nr) "
    "select Buchung_Nr, Konto_Nr, Konto_Name, Gegenkonto_Nr, GegenKonto_Name, Beleg_Nr, BelegDatum, BuchungsDatum, "
    "Text1, Text2, cast(:S as numeric(18,2)), cast(:H as numeric(18,2)), cast(:A as numeric(18,2)), FremdWaehrung, "
    "MwStID, KostenStelle_ID, ErtragsKonto_Nr, ErtragsKonto, UStKonto_Nr, UStKonto, cast(:R as integer) "
    "from KontoPosition ");
const QString kBookingRows = QStringLiteral(
    "where Buchung_Nr = :Nr and Beleg_Nr = :B and Konto_Nr + 0 = :M and Gegenkonto_Nr = :D");
const QString kParkRowsUpdate =
    QStringLiteral("Update KontoPosition set %1 = Konto_Nr, Konto_Nr = :K, Konto_Name = :N ") + kBookingRows;

}  // namespace

CashBasisAccounts CashBasisAccounts::of(const books::BookkeepingState& state)
{
    return {state.UStIstVKonto_Nr, state.UStIstVKonto, state.ErtragIstVKonto_Nr, state.ErtragIstVKonto};
}

bool CashBasisApplies(bool sollVersteuerung, bool mwStBuchung, const books::TKonto& soll, const books::TKonto& haben,
                      bool split)
{
    return !sollVersteuerung && mwStBuchung && soll.isDebtor() && !haben.isPartner() && haben.ledgerColumnNr() == 4
           && !split;
}

void ParkCashBasisRows(JournalEntry& entry, const CashBasisAccounts& interim, int ustKontoNr, int ertragsKontoNr)
{
    for (LedgerRow& row : entry.ledger) {
        if (row.personal)
            continue;
        if (ustKontoNr != 0 && row.Konto_Nr == ustKontoNr) {
            row.UStKonto_Nr = row.Konto_Nr;
            row.Konto_Nr = interim.UStIstVKonto_Nr;
            row.Konto_Name = interim.UStIstVKonto;
        } else if (row.Konto_Nr == ertragsKontoNr) {
            row.ErtragsKonto_Nr = row.Konto_Nr;
            row.Konto_Nr = interim.ErtragIstVKonto_Nr;
            row.Konto_Name = interim.ErtragIstVKonto;
        }
    }
}

CashBasisParker::CashBasisParker(platform::db::Connection& connection, JournalWriter& journal)
    : journal_(journal)
    , qryKontoIstVRows(connection, QStringLiteral("Select coalesce(sum(SHBasis), 0) from KontoPosition ") + kBookingRows)
    , qryUpdUStKontoIstV(connection, kParkRowsUpdate.arg(QStringLiteral("UStKonto_Nr")))
    , qryUpdErtragsKontoIstV(connection, kParkRowsUpdate.arg(QStringLiteral("ErtragsKonto_Nr")))
{
}

void CashBasisParker::park(const CashBasisParking& parking, const CashBasisAccounts& interim)
{
    if (parking.UStKonto_Nr != 0)
        parkRows(parking, parking.UStKonto_Nr, interim.UStIstVKonto_Nr, interim.UStIstVKonto, true);
    parkRows(parking, parking.ErtragsKonto_Nr, interim.ErtragIstVKonto_Nr, interim.ErtragIstVKonto, false);
}

void CashBasisParker::parkRows(const CashBasisParking& parking, int realNr, int interimNr, const QString& interimName,
                               bool vat)
{
    const auto bind = [&](platform::db::Statement& statement) -> platform::db::Statement& {
        return statement.setInt(QStringLiteral("Nr"), parking.Buchung_Nr)
            .setString(QStringLiteral("B"), parking.Beleg_Nr)
            .setInt(QStringLiteral("M"), realNr)
            .setInt(QStringLiteral("D"), parking.Debitor_Nr);
    };
    bind(qryKontoIstVRows).execute();
    Money parked;
    if (qryKontoIstVRows.next())
        parked = qryKontoIstVRows.getMoney(0);
    qryKontoIstVRows.close();
    // The balances move by exactly what the moved rows carry, so ledger and balance stay together.
    platform::db::Statement& update = vat ? qryUpdUStKontoIstV : qryUpdErtragsKontoIstV;
    bind(update).setInt(QStringLiteral("K"), interimNr).setString(QStringLiteral("N"), interimName).execute();
    if (update.rowsAffected() == 0)
        return;
    // In ascending account order, as every writer locks balances.
    journal_.changeBalance(std::min(realNr, interimNr), realNr < interimNr ? -parked : parked);
    journal_.changeBalance(std::max(realNr, interimNr), realNr < interimNr ? parked : -parked);
}

CashBasisVat::CashBasisVat(platform::db::Connection& connection, JournalWriter& journal, BookingRowWriter& rowWriter)
    : parker_(connection, journal)
    , rowWriter_(rowWriter)
    , qryGetUStKontoIstVPayed(connection, kParkedRowsSelect.arg(QStringLiteral("UStKonto_Nr")))
    , qryGetErtragsKontoIstVPayed(connection, kParkedRowsSelect.arg(QStringLiteral("ErtragsKonto_Nr")))
    , qryMarkIstVReleased(connection, QStringLiteral("Update KontoPosition set IstVBuchung_Nr = :R ") + kParkedRow)
    , qryInsertIstVReleasedPart(connection, kInsertReleasedPart + kParkedRow)
    , qryReduceIstVParked(connection, QStringLiteral(
          "Update KontoPosition set SollBasis = SollBasis - :S, HabenBasis = HabenBasis - :H, SHBasis = SHBasis - :A ")
          + kParkedRow)
{
}

void CashBasisVat::parkWrittenRows(const CashBasisParking& parking, const CashBasisAccounts& interim)
{
    parker_.park(parking, interim);
}

int CashBasisVat::release(const CashBasisRelease& release, const CashBasisAccounts& interim,
                          const books::TContoCollection& accounts)
{
    return releaseRows(release, interim.UStIstVKonto_Nr, interim.UStIstVKonto, 2, true, accounts)
           + releaseRows(release, interim.ErtragIstVKonto_Nr, interim.ErtragIstVKonto, 4, false, accounts);
}

int CashBasisVat::releaseRows(const CashBasisRelease& release, int interimNr, const QString& interimName, int spalte,
                              bool vat, const books::TContoCollection& accounts)
{
    platform::db::Statement& select = vat ? qryGetUStKontoIstVPayed : qryGetErtragsKontoIstVPayed;
    select.setString(QStringLiteral("B"), release.OPBeleg_Nr)
        .setInt(QStringLiteral("K"), interimNr)
        .setInt(QStringLiteral("D"), release.Debitor_Nr)
        .execute();
    std::vector<ParkedRow> rows;
    while (select.next())
        rows.push_back({static_cast<int>(select.getInt(0)), static_cast<int>(select.getInt(1)), select.getMoney(2),
                        select.getMoney(3), select.getMoney(4)});

    const PaidShare& share = release.share;
    const bool whole = share.settles || share.open.isZero() || share.paid.abs() >= share.open.abs();
    int bookings = 0;
    for (const ParkedRow& row : rows) {
        const Money released =
            whole ? row.SHBasis : row.SHBasis.scaled(share.paid.toDouble(), share.open.toDouble()).roundedToCents();
        if (released.isZero())
            continue;
        const books::TKonto* real = accounts.FindKonto(row.realNr);
        if (!real)
            throw DbError(QStringLiteral("Das Konto %1 ist nicht im Kontenplan.").arg(row.realNr));
        const int releaseNr = rowWriter_.GenerateBuchung({release.BelegDatum, release.BuchungsDatum, spalte, spalte,
                                                          interimName, real->Konto_Name, interimNr, row.realNr,
                                                          released, {}, Money(), release.Text,
                                                          release.Beleg_Nr});
        ++bookings;
        const auto bindRow = [&](platform::db::Statement& statement) -> platform::db::Statement& {
            return statement.setInt(QStringLiteral("BN"), row.Buchung_Nr)
                .setInt(QStringLiteral("K"), interimNr)
                .setString(QStringLiteral("B"), release.OPBeleg_Nr)
                .setInt(QStringLiteral("D"), release.Debitor_Nr);
        };
        if (released == row.SHBasis) {
            bindRow(qryMarkIstVReleased).setInt(QStringLiteral("R"), releaseNr).execute();
            continue;
        }
        // In part: the part released becomes a row of its own, marked; the rest stays parked.
        const auto bindPart = [&](platform::db::Statement& statement) -> platform::db::Statement& {
            return bindRow(statement)
                .setMoney(QStringLiteral("S"), row.sidePart(row.SollBasis, released))
                .setMoney(QStringLiteral("H"), row.sidePart(row.HabenBasis, released))
                .setMoney(QStringLiteral("A"), released);
        };
        bindPart(qryInsertIstVReleasedPart).setInt(QStringLiteral("R"), releaseNr).execute();
        bindPart(qryReduceIstVParked).execute();
    }
    return bookings;
}

int CashBasisVat::releaseAtPayment(const CashBasisRelease& release, const books::BookkeepingState& state,
                                   const books::TContoCollection* accounts)
{
    if (state.SollVersteuerung)
        return 0;
    if (!accounts)
        throw platform::db::DbError(QStringLiteral("Der Kontenplan ist nicht geladen."));
    return this->release(release, CashBasisAccounts::of(state), *accounts);
}

}  // namespace posting
