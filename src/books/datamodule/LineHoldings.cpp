#include "books/datamodule/LineHoldings.h"

#include "books/AccountCategory.h"
#include "books/datamodule/VatCodeStore.h"
#include "platform/core/Proportion.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace books {
namespace {

using platform::Money;
using platform::db::Statement;

constexpr std::size_t kSlots = 6;

// The tables and settings of one side, from a fixed list.
struct SideTables {
    const char* items;
    const char* snapshots;
    const char* held;
    const char* partner;
    const char* collective;   // the column of `Buchhaltung` naming the collective account
    const char* discount;     // ... and the discount account
};

const SideTables& tablesOf(AccountKind side)
{
    static const SideTables debtor{"Debitoren_OP", "DOP_Positionen", "DOP_IstV", "Debitor_Nr", "DebitorKonto_Nr",
                                   "GewaehrteSkonti_Nr"};
    static const SideTables creditor{"Kreditoren_OP", "KOP_Positionen", "KOP_IstV", "Kreditor_Nr", "KreditorKonto_Nr",
                                     "ErhalteneSkonti_Nr"};
    return side == AccountKind::Debtor ? debtor : creditor;
}

// The item columns read, as a select names them.
QString itemColumns(const SideTables& tables)
{
    QStringList columns{QStringLiteral("OP_Nr"), QStringLiteral("%1 as Partner_Nr").arg(QLatin1String(tables.partner)),
                        QStringLiteral("Beleg"), QStringLiteral("OffenerBetrag"), QStringLiteral("OffenerBasisBetrag"),
                        QStringLiteral("MwSt_Prozent"),
                        QStringLiteral("MwSt_Konto_Nr"), QStringLiteral("VSt_Konto_Nr"), QStringLiteral("S_MwSt")};
    for (const char* slot : {"MwSt_Nr", "MwSt_Prozent", "ZahlBasisBetrag"})
        for (std::size_t i = 1; i <= kSlots; ++i)
            columns << QStringLiteral("%1%2").arg(QLatin1String(slot)).arg(i);
    return columns.join(QStringLiteral(", "));
}

// The items of a side, a merged payment's lead by its members, with what each holds (`Held`), that
// `condition` names; `oneItem` adds the condition on the item's number (:OP).
QString itemsSql(const SideTables& tables, const QString& condition, bool oneItem)
{
    const QString columns = itemColumns(tables);
    return QStringLiteral("select o.*, (select coalesce(sum(h.BasisBetrag), 0) from %4 h where h.OP_Nr = o.OP_Nr) as Held, "
                          "(select coalesce(sum(h.Betrag), 0) from %4 h where h.OP_Nr = o.OP_Nr) as HeldBetrag "
                          "from (select %1 from %2 where coalesce(Status_Sign, '') <> 'B' "
                          "union all select %1 from %3) o where %5%6")
        .arg(columns, QLatin1String(tables.items), QLatin1String(tables.snapshots), QLatin1String(tables.held),
             condition.arg(QLatin1String(tables.held)), oneItem ? QStringLiteral(" and o.OP_Nr = :OP") : QString());
}

// Items that hold nothing.
const QString kHoldingNothing = QStringLiteral("not exists (select 1 from %1 h where h.OP_Nr = o.OP_Nr)");
// Items that hold only what the cash basis parked: an older version held nothing else, so the
// lines of their vouchers that stand on their real accounts (a line without VAT beside parked
// ones) are not held.
const QString kHoldingOnlyParked = QStringLiteral(
    "exists (select 1 from %1 h where h.OP_Nr = o.OP_Nr) "
    "and not exists (select 1 from %1 h where h.OP_Nr = o.OP_Nr and h.IstVKonto_Nr = 0)");

QString itemsHoldingNothingSql(const SideTables& tables, bool oneItem)
{
    return itemsSql(tables, kHoldingNothing, oneItem);
}

struct Item {
    int OP_Nr = 0;
    int partner = 0;
    QString beleg;
    Money open;       // in the item's currency
    Money openBase;
    double rate = 0.0;
    int taxKonto = 0;
    int inputTaxKonto = 0;
    int S_MwSt = 0;
    std::array<int, kSlots> slotKonto{};
    std::array<double, kSlots> slotRate{};
    std::array<Money, kSlots> slotGross;
    Money held;         // what it holds already
    Money heldForeign;  // ... standing for this of its open amount
};

Item itemOf(const Statement& row)
{
    Item item;
    item.OP_Nr = static_cast<int>(row.getInt(QStringLiteral("OP_Nr")));
    item.partner = static_cast<int>(row.getInt(QStringLiteral("Partner_Nr")));
    item.beleg = row.getString(QStringLiteral("Beleg"));
    item.open = row.getMoney(QStringLiteral("OffenerBetrag"));
    item.openBase = row.getMoney(QStringLiteral("OffenerBasisBetrag"));
    item.rate = row.getDouble(QStringLiteral("MwSt_Prozent"));
    item.taxKonto = static_cast<int>(row.getInt(QStringLiteral("MwSt_Konto_Nr")));
    item.inputTaxKonto = static_cast<int>(row.getInt(QStringLiteral("VSt_Konto_Nr")));
    item.S_MwSt = static_cast<int>(row.getInt(QStringLiteral("S_MwSt")));
    for (std::size_t i = 0; i < kSlots; ++i) {
        const QString n = QString::number(i + 1);
        item.slotKonto[i] = static_cast<int>(row.getInt(QStringLiteral("MwSt_Nr") + n));
        item.slotRate[i] = row.getDouble(QStringLiteral("MwSt_Prozent") + n);
        item.slotGross[i] = row.getMoney(QStringLiteral("ZahlBasisBetrag") + n);
    }
    item.held = row.getMoney(QStringLiteral("Held"));
    item.heldForeign = row.getMoney(QStringLiteral("HeldBetrag"));
    return item;
}

// One share of what an item holds before it is spread: an amount (a line's, or a weight) on a real
// account at a rate, waiting on an interim account (0: none).
struct Share {
    int Konto_Nr = 0;
    Money rate;
    Money amount;
    int IstVKonto_Nr = 0;
};

// A declared share of an item without lines: its tax account (0 for none) and rate, by a weight.
struct Declared {
    int taxKonto = 0;
    Money rate;
    Money weight;
};

}  // namespace

struct LineHoldings::Reader {
    explicit Reader(platform::db::Connection& connection)
        : lines(connection, QStringLiteral(
              "select p.Konto_Nr, p.UStKonto_Nr, p.ErtragsKonto_Nr, p.MwStID, p.SHBasis, k.Spalten_Nr, p.IstVBuchung_Nr "
              "from KontoPosition p join Konto k on k.Konto_Nr = p.Konto_Nr "
              "where p.Beleg_Nr = :B and p.Gegenkonto_Nr = :P and p.Konto_Nr <> :P and p.Konto_Nr <> :C"))
    {
        Statement settings(connection, QStringLiteral(
            "select first 1 DebitorKonto_Nr, KreditorKonto_Nr, GewaehrteSkonti_Nr, ErhalteneSkonti_Nr from Buchhaltung"));
        settings.execute();
        if (settings.next()) {
            for (const AccountKind side : {AccountKind::Debtor, AccountKind::Creditor}) {
                const SideTables& tables = tablesOf(side);
                SideAccounts& accounts = accountsOf(side);
                accounts.collective = static_cast<int>(settings.getInt(QLatin1String(tables.collective)));
                accounts.discount = static_cast<int>(settings.getInt(QLatin1String(tables.discount)));
            }
        }
        settings.close();
        for (const MwStRow& code : VatCodeStore(connection).readMwStOfTheBookkeeping()) {
            const Money rate = Money::fromDouble(code.MwSt_Prozent);
            codeRates[code.Code.trimmed()] = rate;
            for (const int konto : {code.USt_Konto_Nr, code.USt_Konto_Nr_Neu})
                addTaxAccount(AccountKind::Debtor, konto, rate);
            for (const int konto : {code.Vorsteuer_Konto_Nr, code.Vorsteuer_Konto_Nr_Neu})
                addTaxAccount(AccountKind::Creditor, konto, rate);
        }
        Statement accountKinds(connection, QStringLiteral("select Konto_Nr, Spalten_Nr, Kategorie from Konto where Konto_Nr <> 0"));
        for (accountKinds.execute(); accountKinds.next();)
            kinds[static_cast<int>(accountKinds.getInt(0))] = {static_cast<int>(accountKinds.getInt(1)),
                                                               static_cast<int>(accountKinds.getInt(2))};
    }

    struct SideAccounts {
        int collective = 0;
        int discount = 0;
        std::map<int, std::set<Money>> taxRates;   // each tax account of the side by the rates booked on it
    };
    struct Kind {
        int spalte = 0;
        int kategorie = 0;
    };

    SideAccounts& accountsOf(AccountKind side) { return side == AccountKind::Debtor ? debtor : creditor; }
    const SideAccounts& accountsOf(AccountKind side) const { return side == AccountKind::Debtor ? debtor : creditor; }

    void addTaxAccount(AccountKind side, int konto, Money rate)
    {
        if (konto != 0)
            accountsOf(side).taxRates[konto].insert(rate);
    }

    bool isTaxAccount(int konto) const { return debtor.taxRates.contains(konto) || creditor.taxRates.contains(konto); }

    std::optional<ItemHolding> holdingOf(AccountKind side, const Item& item)
    {
        const std::vector<Share> found = linesOf(side, item);
        if (!found.empty())
            return spread(side, item, found);
        // Nothing of it is in the file: what it declares, where it is owed.
        if (item.openBase <= Money())
            return std::nullopt;
        return spread(side, item, declaredShares(side, item));
    }

    // The lines standing on their real accounts of an item that holds only what was parked: what it
    // holds less than it has open, over those lines.
    std::optional<ItemHolding> standingLinesOf(AccountKind side, const Item& item)
    {
        std::vector<Share> standing = linesOf(side, item);
        std::erase_if(standing, [](const Share& share) { return share.IstVKonto_Nr != 0; });
        if (standing.empty())
            return std::nullopt;
        Item missing = item;
        missing.open = item.open - item.heldForeign;
        missing.openBase = item.openBase - item.held;
        return spread(side, missing, standing);
    }

    // The item's lines in the file, by real account and rate, signed for its side (an invoice's
    // above 0): the rows of its voucher that name its partner, but money (a refund) and, below 0,
    // anything but a credit note's revenue or expense and tax (a payment booked on another account).
    std::vector<Share> linesOf(AccountKind side, const Item& item)
    {
        const bool debtorSide = side == AccountKind::Debtor;
        lines.setString(QStringLiteral("B"), item.beleg)
            .setInt(QStringLiteral("P"), item.partner)
            .setInt(QStringLiteral("C"), accountsOf(side).collective)
            .execute();
        std::map<std::pair<int, Money>, Share> byAccountAndRate;
        while (lines.next()) {
            const int ust = static_cast<int>(lines.getInt(1));
            const int ertrag = static_cast<int>(lines.getInt(2));
            const int real = ust != 0 ? ust : ertrag != 0 ? ertrag : static_cast<int>(lines.getInt(0));
            const int spalte = static_cast<int>(lines.getInt(5));
            const Money shBasis = lines.getMoney(4);
            const Money credit = spalte == 2 || spalte == 4 ? shBasis : -shBasis;
            const Money signedAmount = debtorSide ? credit : -credit;
            const auto kind = kinds.find(real);
            const Kind realKind = kind == kinds.end() ? Kind{} : kind->second;
            if (realKind.kategorie == category::kCash)
                continue;
            const bool creditNote = realKind.spalte == (debtorSide ? 4 : 3) || isTaxAccount(real);
            if (signedAmount < Money() && !creditNote)
                continue;
            const Money rate = rateOf(item, lines.getString(3));
            Share& share = byAccountAndRate[{real, rate}];
            share.Konto_Nr = real;
            share.rate = rate;
            share.amount += signedAmount;
            // A row the cash basis moved onto an interim account waits there until released.
            if (real != static_cast<int>(lines.getInt(0)) && lines.getInt(6) == 0)
                share.IstVKonto_Nr = static_cast<int>(lines.getInt(0));
        }
        lines.close();
        std::vector<Share> shares;
        for (const auto& [key, share] : byAccountAndRate)
            if (!share.amount.isZero())
                shares.push_back(share);
        return shares;
    }

    // A line's rate: none where it names no code ("e"); else the item's own where it has one (it was
    // invoiced at it, whatever its code says today; a row whose writer left the code out takes it
    // too), else its code's.
    Money rateOf(const Item& item, const QString& mwStId) const
    {
        const QString code = mwStId.trimmed();
        if (code == QStringLiteral("e") || code == QStringLiteral("0"))
            return Money();
        if (item.rate > 0.0)
            return Money::fromDouble(item.rate);
        const auto found = codeRates.find(code);
        return found == codeRates.end() ? Money() : found->second;
    }

    // What an item without lines declares: the shares of a split voucher's item where they kept
    // their rates and gross, else its own rate, else the one rate of its tax account; its tax on
    // the tax account, the net on the discount account.
    std::vector<Share> declaredShares(AccountKind side, const Item& item) const
    {
        std::vector<Declared> declared;
        if (item.S_MwSt == 1) {
            for (std::size_t i = 0; i < kSlots && item.slotKonto[i] != 0; ++i) {
                if (item.slotRate[i] <= 0.0 || item.slotGross[i] <= Money()) {
                    declared.clear();
                    break;
                }
                declared.push_back({item.slotKonto[i], Money::fromDouble(item.slotRate[i]), item.slotGross[i]});
            }
        }
        // A code naming both tax accounts moves its tax between them: the item holds the net alone.
        const bool taxApart = item.taxKonto != 0 && item.inputTaxKonto != 0;
        if (declared.empty()) {
            Money rate = Money::fromDouble(item.rate);
            if (rate.isZero() && item.taxKonto != 0) {
                const auto& taxRates = accountsOf(side).taxRates;
                const auto rates = taxRates.find(item.taxKonto);
                if (rates != taxRates.end() && rates->second.size() == 1)
                    rate = *rates->second.begin();
            }
            declared.push_back({rate.isZero() || taxApart ? 0 : item.taxKonto, rate, Money::fromWhole(1)});
        }
        std::vector<Money> weights;
        for (const Declared& share : declared)
            weights.push_back(share.weight);
        const std::vector<Money> parts = platform::SplitInProportion(item.openBase, weights);
        const int net = accountsOf(side).discount != 0 ? accountsOf(side).discount : accountsOf(side).collective;
        std::vector<Share> shares;
        for (std::size_t i = 0; i < declared.size(); ++i) {
            const Money rate = declared[i].rate;
            const Money tax = declared[i].taxKonto == 0 ? Money() : parts[i].scaled(rate.toDouble(), 100.0 + rate.toDouble()).roundedToCents();
            shares.push_back({net, rate, parts[i] - tax});
            if (!tax.isZero())
                shares.push_back({declared[i].taxKonto, rate, tax});
        }
        return shares;
    }

    // The item's open base amount over `shares` rate by rate, and what it is in the item's currency
    // alike; none where the two differ in sign (what is open is money beyond them).
    static std::optional<ItemHolding> spread(AccountKind side, const Item& item, const std::vector<Share>& shares)
    {
        Money total;
        std::vector<Money> amounts, rates;
        for (const Share& share : shares) {
            total += share.amount;
            amounts.push_back(share.amount);
            rates.push_back(share.rate);
        }
        if (item.openBase.isZero() || total.isZero() || (total < Money()) != (item.openBase < Money()))
            return std::nullopt;
        const std::vector<Money> parts = platform::SplitInProportionByGroup(item.openBase, amounts, rates);
        const std::vector<Money> foreign = platform::SplitInProportionByGroup(item.open, amounts, rates);
        std::map<std::pair<int, Money>, ItemHolding::Row> rows;
        for (std::size_t i = 0; i < shares.size(); ++i) {
            ItemHolding::Row& row = rows[{shares[i].Konto_Nr, shares[i].rate}];
            row.Konto_Nr = shares[i].Konto_Nr;
            row.MwSt_Prozent = shares[i].rate;
            row.IstVKonto_Nr = std::max(row.IstVKonto_Nr, shares[i].IstVKonto_Nr);
            row.BasisBetrag += parts[i];
            row.Betrag += foreign[i];
        }
        ItemHolding holding{side, item.OP_Nr, {}};
        for (const auto& [key, row] : rows)
            if (!row.BasisBetrag.isZero() || !row.Betrag.isZero())
                holding.rows.push_back(row);
        if (holding.rows.empty())
            return std::nullopt;
        return holding;
    }

    Statement lines;
    SideAccounts debtor;
    SideAccounts creditor;
    std::map<QString, Money> codeRates;
    std::map<int, Kind> kinds;
};

LineHoldings::LineHoldings(platform::db::Connection& connection)
    : connection_(connection)
{
}

LineHoldings::~LineHoldings() = default;

std::vector<ItemHolding> LineHoldings::ofItemsLackingHoldings()
{
    std::vector<ItemHolding> holdings;
    for (const AccountKind side : {AccountKind::Debtor, AccountKind::Creditor}) {
        for (const bool onlyParked : {false, true}) {
            // Creditor items park nothing.
            if (onlyParked && side == AccountKind::Creditor)
                continue;
            Statement items(connection_, itemsSql(tablesOf(side), onlyParked ? kHoldingOnlyParked : kHoldingNothing, false));
            std::vector<Item> found;
            for (items.execute(); items.next();)
                found.push_back(itemOf(items));
            items.close();
            if (found.empty())
                continue;
            if (!reader_)
                reader_ = std::make_unique<Reader>(connection_);
            std::set<int> seen;
            for (const Item& item : found) {
                if (!seen.insert(item.OP_Nr).second)
                    continue;
                std::optional<ItemHolding> holding =
                    onlyParked ? reader_->standingLinesOf(side, item) : reader_->holdingOf(side, item);
                if (holding)
                    holdings.push_back(std::move(*holding));
            }
        }
    }
    return holdings;
}

std::vector<ItemHolding> LineHoldings::ofItems(AccountKind side, const std::vector<int>& opNrs)
{
    std::vector<ItemHolding> holdings;
    if (opNrs.empty())
        return holdings;
    if (!reader_)
        reader_ = std::make_unique<Reader>(connection_);
    Statement items(connection_, itemsHoldingNothingSql(tablesOf(side), true));
    for (const int opNr : opNrs) {
        items.setInt(QStringLiteral("OP"), opNr).execute();
        const bool there = items.next();
        const std::optional<Item> item = there ? std::optional<Item>(itemOf(items)) : std::nullopt;
        items.close();
        if (!item)
            continue;
        if (std::optional<ItemHolding> holding = reader_->holdingOf(side, *item))
            holdings.push_back(std::move(*holding));
    }
    return holdings;
}

void LineHoldings::hold(const std::vector<ItemHolding>& holdings)
{
    std::optional<Statement> insert[2];
    for (const ItemHolding& holding : holdings) {
        std::optional<Statement>& statement = insert[holding.side == AccountKind::Debtor ? 0 : 1];
        if (!statement)
            statement.emplace(connection_, QStringLiteral("insert into %1 (OP_Nr, Konto_Nr, IstVKonto_Nr, BasisBetrag, "
                                                          "MwSt_Prozent, Betrag) values (:OP, :K, :I, :B, :P, :F)")
                                               .arg(QLatin1String(tablesOf(holding.side).held)));
        for (const ItemHolding::Row& row : holding.rows)
            statement->setInt(QStringLiteral("OP"), holding.OP_Nr)
                .setInt(QStringLiteral("K"), row.Konto_Nr)
                .setInt(QStringLiteral("I"), row.IstVKonto_Nr)
                .setMoney(QStringLiteral("B"), row.BasisBetrag)
                .setMoney(QStringLiteral("P"), row.MwSt_Prozent)
                .setMoney(QStringLiteral("F"), row.Betrag)
                .execute();
    }
}

}  // namespace books
