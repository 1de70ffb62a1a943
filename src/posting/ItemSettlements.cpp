#include "posting/ItemSettlements.h"

#include "posting/BookingRowWriter.h"
#include "posting/HeldShares.h"
#include "posting/JournalWriter.h"
#include "platform/core/Proportion.h"

#include "books/BookkeepingState.h"
#include "books/ChartType.h"
#include "books/Context.h"
#include "books/VatRateLines.h"
#include "books/collection/TContoCollection.h"
#include "platform/core/NumberRuns.h"
#include "platform/db/DbError.h"

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

namespace posting {
namespace {

using platform::Money;
using platform::db::DbError;
using platform::db::Statement;

const QString kBookingRows = QStringLiteral(
    "where Buchung_Nr = :Nr and Beleg_Nr = :B and Konto_Nr + 0 = :M and Gegenkonto_Nr = :D");
const QString kParkRowsUpdate =
    QStringLiteral("Update KontoPosition set %1 = Konto_Nr, Konto_Nr = :K, Konto_Name = :N ") + kBookingRows;

// The tables of what the items hold, and of the items, by side: the only names the statements
// below take.
QString heldTable(books::AccountKind side)
{
    return side == books::AccountKind::Debtor ? QStringLiteral("DOP_IstV") : QStringLiteral("KOP_IstV");
}

QString itemTable(books::AccountKind side)
{
    return side == books::AccountKind::Debtor ? QStringLiteral("Debitoren_OP") : QStringLiteral("Kreditoren_OP");
}

// The columns of a row of what an item holds, as every read of them names them.
const QString kHeldColumns = QStringLiteral("Konto_Nr, IstVKonto_Nr, BasisBetrag, MwSt_Prozent, Rundungen, Betrag");

}  // namespace

// One row of what an item holds as read: its amount and what it stands for of the item's open
// amount, in the item's currency.
struct ItemSettlements::HeldRow {
    HeldAmount amount;
    Money Betrag;
};

std::vector<ItemSettlements::HeldRow> ItemSettlements::heldRows(Statement& held)
{
    std::vector<HeldRow> rows;
    while (held.next())
        rows.push_back({{static_cast<int>(held.getInt(0)), static_cast<int>(held.getInt(1)), held.getMoney(2),
                         held.getMoney(3), static_cast<int>(held.getInt(4))},
                        held.getMoney(5)});
    return rows;
}

struct ItemSettlements::Statements {
    Statements(platform::db::Connection& connection, books::AccountKind side)
        : table(heldTable(side))
        , held(connection, QStringLiteral("Select %1 from %2 where OP_Nr = :OP").arg(kHeldColumns, table))
        , addHeld(connection, QStringLiteral(
              "Merge into %1 p using rdb$database on p.OP_Nr = :OP and p.Konto_Nr = :K and p.MwSt_Prozent = :P "
              "when matched then update set BasisBetrag = p.BasisBetrag + :B, Rundungen = p.Rundungen + :R, "
              "Betrag = p.Betrag + :F "
              "when not matched then insert (OP_Nr, Konto_Nr, IstVKonto_Nr, BasisBetrag, MwSt_Prozent, Rundungen, Betrag) "
              "values (:OP, :K, :I, :B, :P, :R, :F)").arg(table))
        , keepHeld(connection, QStringLiteral(
              "Update %1 set BasisBetrag = :B, Betrag = :F where OP_Nr = :OP and Konto_Nr = :K and MwSt_Prozent = :P")
                                   .arg(table))
        , dropHeld(connection, QStringLiteral(
              "Delete from %1 where OP_Nr = :OP and Konto_Nr = :K and MwSt_Prozent = :P").arg(table))
        , dropSettled(connection, QStringLiteral("Delete from %1 where OP_Nr = :OP and BasisBetrag = 0 and Betrag = 0")
                                      .arg(table))
        , dropItem(connection, QStringLiteral("Delete from %1 where OP_Nr = :OP").arg(table))
        , stands(connection, QStringLiteral("Select coalesce(sum(Betrag), 0) from %1 where OP_Nr = :OP").arg(table))
        , heldInRun(connection, QStringLiteral("Select %1 from %2 where OP_Nr between :First and :Last").arg(kHeldColumns, table))
        , dropRun(connection, QStringLiteral("Delete from %1 where OP_Nr between :First and :Last").arg(table))
        , removeItem(connection, QStringLiteral("Delete from %1 where OP_Nr = :OP").arg(itemTable(side)))
        , bookingRows(connection, QStringLiteral("Select coalesce(sum(SHBasis), 0) from KontoPosition ") + kBookingRows)
        , parkVatRows(connection, kParkRowsUpdate.arg(QStringLiteral("UStKonto_Nr")))
        , parkRevenueRows(connection, kParkRowsUpdate.arg(QStringLiteral("ErtragsKonto_Nr")))
    {
    }

    QString table;
    Statement held;
    Statement addHeld;
    Statement keepHeld;
    Statement dropHeld;
    Statement dropSettled;
    Statement dropItem;
    Statement stands;
    Statement heldInRun;
    Statement dropRun;
    Statement removeItem;
    // A debtor invoice's written rows moved onto the interim accounts (prepared on first use).
    Statement bookingRows;
    Statement parkVatRows;
    Statement parkRevenueRows;
};

ItemSettlements::ItemSettlements(books::Context& context, JournalWriter& journal, BookingRowWriter& rowWriter)
    : context_(context)
    , journal_(journal)
    , rowWriter_(rowWriter)
    , debtor_(std::make_unique<Statements>(context.UniDBConnection1(), books::AccountKind::Debtor))
    , creditor_(std::make_unique<Statements>(context.UniDBConnection1(), books::AccountKind::Creditor))
    , vatCodes_(context)
{
}

ItemSettlements::~ItemSettlements() = default;

ItemSettlements::Statements& ItemSettlements::statementsOf(books::AccountKind side)
{
    return side == books::AccountKind::Debtor ? *debtor_ : *creditor_;
}

bool ItemSettlements::cashBasis() const
{
    return !context_.State().SollVersteuerung;
}

std::vector<ItemSettlements::HeldRow> ItemSettlements::rowsOf(books::AccountKind side, int opNr)
{
    Statement& held = statementsOf(side).held;
    held.setInt(QStringLiteral("OP"), opNr).execute();
    return heldRows(held);
}

std::vector<HeldAmount> ItemSettlements::heldOf(books::AccountKind side, int opNr)
{
    std::vector<HeldAmount> amounts;
    for (const HeldRow& row : rowsOf(side, opNr))
        amounts.push_back(row.amount);
    return amounts;
}

Money ItemSettlements::standsFor(books::AccountKind side, int opNr)
{
    Statement& stands = statementsOf(side).stands;
    stands.setInt(QStringLiteral("OP"), opNr).execute();
    const platform::db::ClosingRows closing(stands);
    return stands.next() ? stands.getMoney(0) : Money();
}

std::vector<HeldShare> ItemSettlements::sharesOf(books::AccountKind side, int opNr)
{
    // Names, classes and figures as the engine books by them: from the chart it holds.
    const books::TContoCollection* chart = context_.ContoCollection().get();
    std::vector<HeldShare> shares;
    for (const HeldRow& row : rowsOf(side, opNr)) {
        const HeldAmount& held = row.amount;
        const books::TKonto* konto = chart ? chart->FindKonto(held.Konto_Nr) : nullptr;
        shares.push_back({held.Konto_Nr, konto ? konto->Konto_Name : QString(), held.MwSt_Prozent, held.BasisBetrag,
                          vatCodes_.booksTaxOn(held.Konto_Nr), konto ? books::toDatabase(konto->Spalte) : 0,
                          held.IstVKonto_Nr, konto && books::declaresWithoutTax(konto->Kennzahl), held.Rundungen,
                          row.Betrag});
    }
    return shares;
}

bool ItemSettlements::holdsParked(int opNr)
{
    const std::vector<HeldAmount> held = heldOf(books::AccountKind::Debtor, opNr);
    return std::any_of(held.begin(), held.end(),
                       [](const HeldAmount& amount) { return amount.IstVKonto_Nr != 0 && !amount.BasisBetrag.isZero(); });
}

void ItemSettlements::hold(books::AccountKind side, int opNr, const std::vector<HeldAmount>& amounts,
                           std::optional<Money> stands)
{
    std::vector<Money> bases;
    for (const HeldAmount& amount : amounts)
        bases.push_back(amount.BasisBetrag);
    const std::vector<Money> foreign = stands ? platform::SplitInProportion(*stands, bases) : bases;
    std::vector<HeldRow> rows;
    for (std::size_t i = 0; i < amounts.size(); ++i)
        rows.push_back({amounts[i], foreign[i]});
    add(side, opNr, rows);
}

void ItemSettlements::add(books::AccountKind side, int opNr, const std::vector<HeldRow>& rows)
{
    Statements& sql = statementsOf(side);
    bool below = false;
    for (const HeldRow& row : rows) {
        const HeldAmount& amount = row.amount;
        if (amount.BasisBetrag.isZero() && row.Betrag.isZero())
            continue;
        sql.addHeld.setInt(QStringLiteral("OP"), opNr)
            .setInt(QStringLiteral("K"), amount.Konto_Nr)
            .setInt(QStringLiteral("I"), amount.IstVKonto_Nr)
            .setMoney(QStringLiteral("B"), amount.BasisBetrag)
            .setMoney(QStringLiteral("P"), amount.MwSt_Prozent)
            .setInt(QStringLiteral("R"), amount.Rundungen)
            .setMoney(QStringLiteral("F"), row.Betrag)
            .execute();
        below = below || amount.BasisBetrag < Money() || row.Betrag < Money();
    }
    // Only what takes a share off can bring it to 0.
    if (below)
        sql.dropSettled.setInt(QStringLiteral("OP"), opNr).execute();
    journal_.noteTables({sql.table});
}

void ItemSettlements::parkWrittenRows(const CashBasisParking& parking, std::optional<Money> stands)
{
    Statements& sql = statementsOf(books::AccountKind::Debtor);
    Statement& bookingRows = sql.bookingRows;
    const CashBasisAccounts interim = CashBasisAccounts::of(context_.State());
    // Moves the booking's rows on `realNr` onto the interim account and returns what they carry.
    const auto parkRows = [&](int realNr, int interimNr, const QString& interimName, Statement& update) {
        const auto bind = [&](Statement& statement) -> Statement& {
            return statement.setInt(QStringLiteral("Nr"), parking.Buchung_Nr)
                .setString(QStringLiteral("B"), parking.Beleg_Nr)
                .setInt(QStringLiteral("M"), realNr)
                .setInt(QStringLiteral("D"), parking.Debitor_Nr);
        };
        bind(bookingRows).execute();
        Money moved;
        if (bookingRows.next())
            moved = bookingRows.getMoney(0);
        bookingRows.close();
        bind(update).setInt(QStringLiteral("K"), interimNr).setString(QStringLiteral("N"), interimName).execute();
        const int rows = static_cast<int>(update.rowsAffected());
        if (rows == 0)
            return std::pair(Money(), 0);
        // The balances move by exactly what the moved rows carry, in ascending account order as
        // every writer locks them.
        journal_.changeBalance(std::min(realNr, interimNr), realNr < interimNr ? -moved : moved);
        journal_.changeBalance(std::max(realNr, interimNr), realNr < interimNr ? moved : -moved);
        return std::pair(moved, rows);
    };
    std::vector<HeldAmount> moved;
    const auto park = [&](int realNr, int interimNr, const QString& interimName, Statement& update) {
        const auto [amount, rows] = parkRows(realNr, interimNr, interimName, update);
        moved.push_back({realNr, interimNr, amount, parking.MwSt_Prozent, rows});
    };
    if (parking.UStKonto_Nr != 0)
        park(parking.UStKonto_Nr, interim.UStIstVKonto_Nr, interim.UStIstVKonto, sql.parkVatRows);
    park(parking.ErtragsKonto_Nr, interim.ErtragIstVKonto_Nr, interim.ErtragIstVKonto, sql.parkRevenueRows);
    hold(books::AccountKind::Debtor, parking.OP_Nr, moved, stands);
}

void ItemSettlements::carry(books::AccountKind side, const std::vector<int>& from, int to)
{
    Statements& sql = statementsOf(side);
    std::vector<int> others;
    std::copy_if(from.begin(), from.end(), std::back_inserter(others), [to](int opNr) { return opNr != to; });
    // The items went in together, mostly numbered one after the other: each run is read and
    // dropped by one statement.
    for (const platform::NumberRun& run : platform::runsOf(std::move(others))) {
        sql.heldInRun.setInt(QStringLiteral("First"), run.first).setInt(QStringLiteral("Last"), run.last).execute();
        const std::vector<HeldRow> held = heldRows(sql.heldInRun);
        if (held.empty())
            continue;
        add(side, to, held);
        sql.dropRun.setInt(QStringLiteral("First"), run.first).setInt(QStringLiteral("Last"), run.last).execute();
    }
}

int ItemSettlements::settleBeyondOpen(books::AccountKind side, const SettlementVoucher& voucher, int opNr, Money open)
{
    const Money stands = standsFor(side, opNr);
    // Rows that together stand for nothing (an invoice's rest and a credit of the same amount at
    // another rate) hold none of what stays open.
    if (stands.isZero() || (stands < Money()) != (open < Money()) || open.isZero())
        return settle(side, voucher, {{opNr, Money(), Money(), true}});
    if (stands.abs() <= open.abs())
        return 0;
    return settle(side, voucher, {{opNr, stands - open, stands, false}});
}

int ItemSettlements::settle(books::AccountKind side, const SettlementVoucher& voucher, const std::vector<ItemShare>& shares)
{
    return book(voucher, take(side, shares));
}

int ItemSettlements::book(const SettlementVoucher& voucher, const Release& release)
{
    const std::vector<JournalEntry> entries = entriesOf(voucher, release);
    for (const JournalEntry& entry : entries)
        rowWriter_.write(entry);
    return static_cast<int>(entries.size());
}

bool ItemSettlements::addRows(JournalEntry& entry, const SettlementVoucher& voucher, Release& release)
{
    if (release.empty() || !release.ofOneRate())
        return false;
    for (const JournalEntry& apart : entriesOf(voucher, release))
        entry.ledger.insert(entry.ledger.end(), apart.ledger.begin(), apart.ledger.end());
    release.due.clear();
    return true;
}

// What the items give up of what they hold parked, per interim account, rate and real account;
// and how many amounts rounded on their own each rate's share adds up.
struct ItemSettlements::Taken {
    std::map<std::tuple<int, Money, int>, Money> parked;
    std::map<std::pair<int, Money>, int> roundings;
};

Release ItemSettlements::take(books::AccountKind side, const std::vector<ItemShare>& shares)
{
    Taken taken;
    for (const ItemShare& share : shares)
        takeShare(side, share, rowsOf(side, share.OP_Nr), taken);
    return releaseOf(taken);
}

Release ItemSettlements::take(books::AccountKind side, const ItemShare& share, const std::vector<HeldShare>& held)
{
    std::vector<HeldRow> rows;
    for (const HeldShare& row : held)
        rows.push_back({{row.Konto_Nr, row.IstVKonto_Nr, row.BasisBetrag, row.MwSt_Prozent, row.Rundungen}, row.Betrag});
    Taken taken;
    takeShare(side, share, rows, taken);
    return releaseOf(taken);
}

void ItemSettlements::takeShare(books::AccountKind side, const ItemShare& share, const std::vector<HeldRow>& rows,
                                Taken& taken)
{
    if (rows.empty())
        return;
    Statements& sql = statementsOf(side);
    std::vector<Money> amounts, foreign, rates;
    for (const HeldRow& row : rows) {
        amounts.push_back(row.amount.BasisBetrag);
        foreign.push_back(row.Betrag);
        rates.push_back(row.amount.MwSt_Prozent);
    }
    // What the rows stand for in the item's currency gives up the same share.
    const std::vector<Money> given = TakenOf(amounts, rates, share.settled, share.open, share.whole);
    const std::vector<Money> givenForeign = TakenOf(foreign, rates, share.settled, share.open, share.whole);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const HeldAmount& held = rows[i].amount;
        if (held.IstVKonto_Nr != 0 && !given[i].isZero()) {
            taken.parked[{held.IstVKonto_Nr, held.MwSt_Prozent, held.Konto_Nr}] += given[i];
            taken.roundings[{held.IstVKonto_Nr, held.MwSt_Prozent}] += held.Rundungen;
        }
    }
    // Each row is written once: a row that keeps nothing (in base and in the item's currency) goes,
    // one that gave something keeps what is left of it, the others stay as they are.
    if (given == amounts && givenForeign == foreign) {
        sql.dropItem.setInt(QStringLiteral("OP"), share.OP_Nr).execute();
    } else {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Money kept = amounts[i] - given[i];
            const Money keptForeign = foreign[i] - givenForeign[i];
            const bool settled = kept.isZero() && keptForeign.isZero();
            if (!settled && given[i].isZero() && givenForeign[i].isZero())
                continue;
            Statement& change = settled ? sql.dropHeld
                                        : sql.keepHeld.setMoney(QStringLiteral("B"), kept).setMoney(QStringLiteral("F"), keptForeign);
            change.setInt(QStringLiteral("OP"), share.OP_Nr)
                .setInt(QStringLiteral("K"), rows[i].amount.Konto_Nr)
                .setMoney(QStringLiteral("P"), rows[i].amount.MwSt_Prozent)
                .execute();
        }
    }
    journal_.noteTables({sql.table});
}

Release ItemSettlements::releaseOf(const Taken& taken) const
{
    // On each interim account what the shares taken at one rate cancel stays; the rest falls due
    // to the real accounts on its side, in proportion to their shares. Rates never cancel each
    // other: a credit note at 2.6 % leaves the 8.1 % of its invoice as it was.
    Release release;
    for (auto first = taken.parked.begin(); first != taken.parked.end();) {
        const auto group = std::pair(std::get<0>(first->first), std::get<1>(first->first));
        auto last = first;
        Money net;
        for (; last != taken.parked.end() && std::pair(std::get<0>(last->first), std::get<1>(last->first)) == group; ++last)
            net += last->second;
        std::vector<int> side;
        std::vector<Money> parts;
        for (auto it = first; it != last; ++it)
            if (!net.isZero() && (it->second < Money()) == (net < Money()) && !it->second.isZero()) {
                side.push_back(std::get<2>(it->first));
                parts.push_back(it->second);
            }
        const std::vector<Money> amounts = platform::SplitInProportion(net, parts);
        for (std::size_t i = 0; i < side.size(); ++i)
            if (!amounts[i].isZero())
                release.due.push_back({group.first, side[i], amounts[i], group.second, std::max(1, taken.roundings.at(group))});
        first = last;
    }
    // By rate; within a rate the VAT first, then the revenue, as the invoice's rows stand.
    std::sort(release.due.begin(), release.due.end(), [&](const Release::Due& a, const Release::Due& b) {
        return std::tuple(a.rate, konto(a.real)->ledgerColumnNr(), a.real)
               < std::tuple(b.rate, konto(b.real)->ledgerColumnNr(), b.real);
    });
    return release;
}

const books::TKonto* ItemSettlements::konto(int nr) const
{
    const books::TContoCollection* accounts = context_.ContoCollection().get();
    if (!accounts)
        throw DbError(QStringLiteral("Der Kontenplan ist nicht geladen."));
    const books::TKonto* found = accounts->FindKonto(nr);
    if (!found)
        throw DbError(QStringLiteral("Das Konto %1 ist nicht im Kontenplan.").arg(nr));
    return found;
}

std::vector<JournalEntry> ItemSettlements::entriesOf(const SettlementVoucher& voucher, const Release& release) const
{
    // One booking per rate, each amount due in it as a pair without tax between its interim and
    // its real account: the VAT statement finds the rate of a reduction (235) by the tax rows of
    // its booking.
    std::vector<JournalEntry> entries;
    std::optional<Money> rate;
    for (const Release::Due& d : release.due) {
        const books::TKonto* interim = konto(d.interim);
        const books::TKonto* real = konto(d.real);
        // What falls due leaves the interim account for the real one; a reduction comes back the other way.
        const bool back = d.amount < Money();
        const books::TKonto* soll = back ? real : interim;
        const books::TKonto* haben = back ? interim : real;
        JournalEntry pair = PlainEntry({voucher.BelegDatum, voucher.BuchungsDatum, soll->ledgerColumnNr(),
                                        haben->ledgerColumnNr(), soll->Konto_Name, haben->Konto_Name, soll->Konto_Nr,
                                        haben->Konto_Nr, d.amount.abs(), {}, Money(), voucher.Text, voucher.Beleg_Nr,
                                        {}, {}});
        // The amount released adds up the rows its items parked, each rounded on its own; what
        // comes back (a credit note's or a discount's share) is a reduction at its rate, which it
        // records even where its tax rounded away and no tax row stands beside it.
        for (LedgerRow& row : pair.ledger) {
            row.Rundungen = d.Rundungen;
            if (back)
                row.Minderung_Prozent = d.rate;
        }
        if (rate == d.rate) {
            entries.back().ledger.insert(entries.back().ledger.end(), pair.ledger.begin(), pair.ledger.end());
        } else {
            entries.push_back(pair);
            rate = d.rate;
        }
    }
    return entries;
}

void ItemSettlements::removeItems(books::AccountKind side, const std::vector<int>& opNrs,
                                  const SettlementVoucher& voucher, const std::vector<ItemShare>& alongWith)
{
    std::vector<ItemShare> shares = alongWith;
    Statements& sql = statementsOf(side);
    for (const int opNr : opNrs) {
        sql.removeItem.setInt(QStringLiteral("OP"), opNr).execute();
        shares.push_back({opNr, Money(), Money(), true});
    }
    journal_.noteTables({itemTable(side)});
    settle(side, voucher, shares);
}

}  // namespace posting
