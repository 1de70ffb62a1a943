/*
 * Fills the NULL Betrag of DOP_IstV and KOP_IstV rows, taking the debtor side first, then the
 * creditor side. The check counts NULL rows side by side and stops at the first side that has any.
 * The fill reads the base currency once. For each item with a NULL row it gathers every held row
 * by OP_Nr and reads the item's open amounts and its partner's currency. It then writes each row's
 * Betrag either as the row's own base amount or as its part of the foreign open amount, split by
 * the rows' base amounts.
 */
#include "books/datamodule/HeldItemAmounts.h"

#include "books/partners/OpenItemState.h"
#include "platform/core/NoneMarker.h"
#include "platform/core/Proportion.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QString>

#include <map>
#include <vector>

namespace books {
namespace {

using platform::Money;
using platform::db::Statement;

// The tables of one side, from a fixed list.
struct HeldSideTables {
    const char* held;
    const char* items;
    const char* snapshots;
    const char* partner;
};

// These strings go into the SQL text through arg, so each must be a plain table or column name.
const HeldSideTables kHeldSides[] = {{"DOP_IstV", "Debitoren_OP", "DOP_Positionen", "Debitor_Nr"},
                             {"KOP_IstV", "Kreditoren_OP", "KOP_Positionen", "Kreditor_Nr"}};

QString lackingItemAmountSql(const HeldSideTables& side)
{
    return QStringLiteral("select count(*) from %1 where Betrag is null").arg(QLatin1String(side.held));
}

struct RowToGive {
    int Konto_Nr = 0;
    Money MwSt_Prozent;
    Money BasisBetrag;
};

}  // namespace

bool heldRowsLackTheirItemAmount(platform::db::Connection& connection)
{
    for (const HeldSideTables& side : kHeldSides) {
        Statement lacking(connection, lackingItemAmountSql(side));
        lacking.execute();
        // A count query that returns no row counts as not lacking.
        const bool lacks = lacking.next() && lacking.getInt(0) > 0;
        lacking.close();
        if (lacks)
            return true;
    }
    return false;
}

void giveHeldRowsTheirItemAmount(platform::db::Connection& connection)
{
    Statement settings(connection, QStringLiteral("select first 1 BasisWaehrung from Buchhaltung"));
    settings.execute();
    // With no Buchhaltung row the base is empty, so any non-empty partner currency is taken as
    // foreign.
    const QString base = settings.next() ? settings.getString(0).trimmed() : QString();
    settings.close();
    for (const HeldSideTables& side : kHeldSides) {
        const QString held = QLatin1String(side.held);
        Statement rows(connection, QStringLiteral(
            "select h.OP_Nr, h.Konto_Nr, h.MwSt_Prozent, h.BasisBetrag from %1 h "
            "where h.OP_Nr in (select OP_Nr from %1 where Betrag is null) order by h.OP_Nr").arg(held));
        // Keyed by OP_Nr, so items are handled in ascending order. Each item keeps its rows in
        // select order, and that order later lines up with the amounts by index.
        std::map<int, std::vector<RowToGive>> byItem;
        for (rows.execute(); rows.next();)
            byItem[static_cast<int>(rows.getInt(0))].push_back(
                {static_cast<int>(rows.getInt(1)), rows.getMoney(2), rows.getMoney(3)});
        rows.close();
        // A side with no NULL row skips building the item and update statements.
        if (byItem.empty())
            continue;
        // The item as its lead or snapshot keeps it: a merged payment's member by its snapshot.
        Statement item(connection, QStringLiteral(
            "select o.OffenerBetrag, o.OffenerBasisBetrag, o.Status_Sign, coalesce(k.FremdWaehrung, '') from "
            "(select 1 as Von, OffenerBetrag, OffenerBasisBetrag, Status_Sign, %3 as Partner_Nr from %2 "
            "  where OP_Nr = :OP and coalesce(Status_Sign, '') <> 'B' "
            " union all select 2, OffenerBetrag, OffenerBasisBetrag, Status_Sign, %3 from %4 where OP_Nr = :OP) o "
            "left join Konto k on k.Konto_Nr = o.Partner_Nr order by o.Von")
                                       .arg(QLatin1String(side.items), QLatin1String(side.partner),
                                            QLatin1String(side.snapshots)));
        // A row is found again by OP_Nr, Konto_Nr and MwSt_Prozent, the values just read for it.
        Statement give(connection, QStringLiteral(
            "update %1 set Betrag = :F where OP_Nr = :OP and Konto_Nr = :K and MwSt_Prozent = :P").arg(held));
        for (const auto& [opNr, itemRows] : byItem) {
            std::vector<Money> bases;
            Money holds;
            for (const RowToGive& row : itemRows) {
                bases.push_back(row.BasisBetrag);
                holds += row.BasisBetrag;
            }
            // By default each row's Betrag is its own base amount. That applies when the item is
            // not found, or when its partner's currency is empty or equals the base.
            std::vector<Money> amounts = bases;
            item.setInt(QStringLiteral("OP"), opNr).execute();
            // Only the first row is used: "order by o.Von" puts the live item (1) before its
            // snapshot (2), so a snapshot counts only where no live item qualifies.
            if (item.next()) {
                const Money open = item.getMoney(0);
                const Money openBase = item.getMoney(1);
                const QString currency = platform::NoneMarker::fromStored(item.getString(3).trimmed());
                if (!currency.isEmpty() && currency != base) {
                    // A credit in state U first scales the foreign open amount by holds over
                    // openBase, for example open 100.00, openBase 110.00, rows holding 55.00
                    // leaves 50.00 to spread. Every other item spreads all of open. The zero test
                    // on openBase keeps that ratio defined.
                    const bool credit = stateOfLetter(item.getString(2)) == OpenItemState::U && !openBase.isZero();
                    amounts = platform::SplitInProportion(credit ? open.inProportionInCents(holds, openBase) : open, bases);
                }
            }
            // Closed before the updates run and before the next item executes the statement again.
            item.close();
            for (std::size_t i = 0; i < itemRows.size(); ++i)
                give.setMoney(QStringLiteral("F"), amounts[i])
                    .setInt(QStringLiteral("OP"), opNr)
                    .setInt(QStringLiteral("K"), itemRows[i].Konto_Nr)
                    .setMoney(QStringLiteral("P"), itemRows[i].MwSt_Prozent)
                    .execute();
        }
    }
}

}  // namespace books
