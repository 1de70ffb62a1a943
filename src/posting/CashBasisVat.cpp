#include "posting/CashBasisVat.h"

#include "posting/BookingRowWriter.h"
#include "posting/JournalWriter.h"

#include "books/BookkeepingState.h"
#include "books/collection/TContoCollection.h"
#include "platform/db/DbError.h"

#include <algorithm>
#include <tuple>

namespace posting {
namespace {

using platform::Money;
using platform::db::DbError;

const QString kBookingRows = QStringLiteral(
    "where Buchung_Nr = :Nr and Beleg_Nr = :B and Konto_Nr + 0 = :M and Gegenkonto_Nr = :D");
const QString kParkRowsUpdate =
    QStringLiteral("Update KontoPosition set %1 = Konto_Nr, Konto_Nr = :K, Konto_Name = :N ") + kBookingRows;

// Adds `amount` to what `amounts` holds for its real account.
void addTo(std::vector<ParkedAmount>& amounts, const ParkedAmount& amount)
{
    for (ParkedAmount& held : amounts) {
        if (held.Konto_Nr == amount.Konto_Nr && held.IstVKonto_Nr == amount.IstVKonto_Nr) {
            held.BasisBetrag += amount.BasisBetrag;
            return;
        }
    }
    amounts.push_back(amount);
}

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

std::vector<ParkedAmount> ParkCashBasisRows(JournalEntry& entry, const CashBasisAccounts& interim, int ustKontoNr,
                                            int ertragsKontoNr)
{
    std::vector<ParkedAmount> moved;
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
        } else {
            continue;
        }
        addTo(moved, {row.UStKonto_Nr != 0 ? row.UStKonto_Nr : row.ErtragsKonto_Nr, row.Konto_Nr, row.SHBasis});
    }
    return moved;
}

// --- ParkedAmounts ------------------------------------------------------------------------------

ParkedAmounts::ParkedAmounts(platform::db::Connection& connection)
    : QryParked(connection, QStringLiteral("Select Konto_Nr, IstVKonto_Nr, BasisBetrag from DOP_IstV where OP_Nr = :OP"))
    , QryAddParked(connection, QStringLiteral(
          "Merge into DOP_IstV p using rdb$database on p.OP_Nr = :OP and p.Konto_Nr = :K "
          "when matched then update set BasisBetrag = p.BasisBetrag + :B "
          "when not matched then insert (OP_Nr, Konto_Nr, IstVKonto_Nr, BasisBetrag) values (:OP, :K, :I, :B)"))
    , QryKeepParked(connection, QStringLiteral("Update DOP_IstV set BasisBetrag = :B where OP_Nr = :OP and Konto_Nr = :K"))
    , QryDropParked(connection, QStringLiteral("Delete from DOP_IstV where OP_Nr = :OP and BasisBetrag = 0"))
    , QryDropItem(connection, QStringLiteral("Delete from DOP_IstV where OP_Nr = :OP"))
{
}

std::vector<ParkedAmount> ParkedAmounts::of(int opNr)
{
    QryParked.setInt(QStringLiteral("OP"), opNr).execute();
    std::vector<ParkedAmount> held;
    while (QryParked.next())
        held.push_back({static_cast<int>(QryParked.getInt(0)), static_cast<int>(QryParked.getInt(1)),
                        QryParked.getMoney(2)});
    return held;
}

void ParkedAmounts::add(int opNr, const std::vector<ParkedAmount>& amounts)
{
    bool below = false;
    for (const ParkedAmount& amount : amounts) {
        QryAddParked.setInt(QStringLiteral("OP"), opNr)
            .setInt(QStringLiteral("K"), amount.Konto_Nr)
            .setInt(QStringLiteral("I"), amount.IstVKonto_Nr)
            .setMoney(QStringLiteral("B"), amount.BasisBetrag)
            .execute();
        below = below || amount.BasisBetrag < Money();
    }
    // Only what takes a share off can bring it to 0.
    if (below)
        QryDropParked.setInt(QStringLiteral("OP"), opNr).execute();
}

void ParkedAmounts::keep(int opNr, const ParkedAmount& left)
{
    QryKeepParked.setMoney(QStringLiteral("B"), left.BasisBetrag)
        .setInt(QStringLiteral("OP"), opNr)
        .setInt(QStringLiteral("K"), left.Konto_Nr)
        .execute();
    if (left.BasisBetrag.isZero())
        QryDropParked.setInt(QStringLiteral("OP"), opNr).execute();
}

void ParkedAmounts::drop(int opNr)
{
    QryDropItem.setInt(QStringLiteral("OP"), opNr).execute();
}

void ParkedAmounts::carry(const std::vector<int>& from, int to)
{
    for (const int opNr : from) {
        if (opNr == to)
            continue;
        const std::vector<ParkedAmount> held = of(opNr);
        if (held.empty())
            continue;
        add(to, held);
        drop(opNr);
    }
}

// --- CashBasisParker ---------------------------------------------------------------------------

CashBasisParker::CashBasisParker(platform::db::Connection& connection, JournalWriter& journal, ParkedAmounts& parked)
    : journal_(journal)
    , parked_(parked)
    , qryKontoIstVRows(connection, QStringLiteral("Select coalesce(sum(SHBasis), 0) from KontoPosition ") + kBookingRows)
    , qryUpdUStKontoIstV(connection, kParkRowsUpdate.arg(QStringLiteral("UStKonto_Nr")))
    , qryUpdErtragsKontoIstV(connection, kParkRowsUpdate.arg(QStringLiteral("ErtragsKonto_Nr")))
{
}

void CashBasisParker::park(const CashBasisParking& parking, const CashBasisAccounts& interim)
{
    std::vector<ParkedAmount> moved;
    if (parking.UStKonto_Nr != 0) {
        const Money vat = parkRows(parking, parking.UStKonto_Nr, interim.UStIstVKonto_Nr, interim.UStIstVKonto, true);
        if (!vat.isZero())
            moved.push_back({parking.UStKonto_Nr, interim.UStIstVKonto_Nr, vat});
    }
    const Money revenue =
        parkRows(parking, parking.ErtragsKonto_Nr, interim.ErtragIstVKonto_Nr, interim.ErtragIstVKonto, false);
    if (!revenue.isZero())
        moved.push_back({parking.ErtragsKonto_Nr, interim.ErtragIstVKonto_Nr, revenue});
    parked_.add(parking.OP_Nr, moved);
}

// Moves the booking's rows on `realNr` onto the interim account and returns what they carry.
Money CashBasisParker::parkRows(const CashBasisParking& parking, int realNr, int interimNr, const QString& interimName,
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
        return Money();
    // In ascending account order, as every writer locks balances.
    journal_.changeBalance(std::min(realNr, interimNr), realNr < interimNr ? -parked : parked);
    journal_.changeBalance(std::max(realNr, interimNr), realNr < interimNr ? parked : -parked);
    return parked;
}

// --- CashBasisVat ------------------------------------------------------------------------------

CashBasisVat::CashBasisVat(platform::db::Connection& connection, JournalWriter& journal, BookingRowWriter& rowWriter)
    : parked_(connection)
    , parker_(connection, journal, parked_)
    , rowWriter_(rowWriter)
{
}

void CashBasisVat::parkWrittenRows(const CashBasisParking& parking, const CashBasisAccounts& interim)
{
    parker_.park(parking, interim);
}

bool CashBasisVat::holdsParked(int opNr)
{
    const std::vector<ParkedAmount> held = parked_.of(opNr);
    return std::any_of(held.begin(), held.end(), [](const ParkedAmount& amount) { return !amount.BasisBetrag.isZero(); });
}

int CashBasisVat::release(const CashBasisRelease& release, const books::TContoCollection& accounts)
{
    struct Share {
        ParkedAmount held;
        const books::TKonto* real;
        const books::TKonto* interim;
    };
    std::vector<Share> shares;
    for (const ParkedAmount& held : parked_.of(release.OP_Nr)) {
        const books::TKonto* real = accounts.FindKonto(held.Konto_Nr);
        const books::TKonto* interim = accounts.FindKonto(held.IstVKonto_Nr);
        if (!real || !interim)
            throw DbError(QStringLiteral("Das Konto %1 ist nicht im Kontenplan.").arg(real ? held.IstVKonto_Nr : held.Konto_Nr));
        shares.push_back({held, real, interim});
    }
    // The VAT first, then the revenue, as the invoice's rows stand.
    std::sort(shares.begin(), shares.end(), [](const Share& a, const Share& b) {
        return std::tuple(a.real->ledgerColumnNr(), a.held.Konto_Nr) < std::tuple(b.real->ledgerColumnNr(), b.held.Konto_Nr);
    });

    const PaidShare& share = release.share;
    const bool whole = share.settles || share.open.isZero() || share.paid.abs() >= share.open.abs();
    const auto part = [&share](Money amount) {
        return amount.scaled(share.paid.toDouble(), share.open.toDouble()).roundedToCents();
    };
    // The share of the whole is rounded once; the largest share takes what rounding each leaves,
    // so that an item parked whole keeps exactly its open amount parked.
    Money total;
    std::size_t largest = 0;
    for (std::size_t i = 0; i < shares.size(); ++i) {
        total += shares[i].held.BasisBetrag;
        if (shares[i].held.BasisBetrag.abs() > shares[largest].held.BasisBetrag.abs())
            largest = i;
    }
    Money rest = whole ? total : part(total);
    std::vector<Money> released(shares.size());
    for (std::size_t i = 0; i < shares.size(); ++i) {
        if (i == largest)
            continue;
        released[i] = whole ? shares[i].held.BasisBetrag : part(shares[i].held.BasisBetrag);
        rest -= released[i];
    }
    if (!shares.empty())
        released[largest] = rest;

    int bookings = 0;
    for (std::size_t i = 0; i < shares.size(); ++i) {
        const Share& s = shares[i];
        if (released[i].isZero())
            continue;
        rowWriter_.GenerateBuchung({release.BelegDatum, release.BuchungsDatum, s.interim->ledgerColumnNr(),
                                    s.real->ledgerColumnNr(), s.interim->Konto_Name, s.real->Konto_Name,
                                    s.held.IstVKonto_Nr, s.held.Konto_Nr, released[i], {}, Money(), release.Text,
                                    release.Beleg_Nr});
        ++bookings;
        if (!whole)
            parked_.keep(release.OP_Nr, {s.held.Konto_Nr, s.held.IstVKonto_Nr, s.held.BasisBetrag - released[i]});
    }
    if (whole && !shares.empty())
        parked_.drop(release.OP_Nr);
    return bookings;
}

int CashBasisVat::releaseAtPayment(const CashBasisRelease& release, const books::BookkeepingState& state,
                                   const books::TContoCollection* accounts)
{
    if (state.SollVersteuerung)
        return 0;
    if (!accounts)
        throw platform::db::DbError(QStringLiteral("Der Kontenplan ist nicht geladen."));
    return this->release(release, *accounts);
}

}  // namespace posting
