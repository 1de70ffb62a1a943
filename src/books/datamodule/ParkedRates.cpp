/*
 * Reads the rows of `DOP_IstV` that a debtor item parks at rate 0 on an interim account, finds the
 * not yet released ledger rows of the same voucher, debtor and accounts, and sums them by the VAT
 * rate their code has in the bookkeeping's chart. Each held amount is then split in those
 * proportions. `parkedRowsWithoutTheirRate` only reads. `rateParkedRows` writes the splits it is
 * given back, and expects the ones the first function returned.
 */
#include "books/datamodule/ParkedRates.h"

#include "books/datamodule/VatCodeStore.h"
#include "platform/core/Proportion.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <map>

namespace books {
namespace {

using platform::Money;
using platform::db::Statement;

// The VAT rate of each code of the bookkeeping's chart.
std::map<QString, Money> codeRates(platform::db::Connection& connection)
{
    // Codes are keyed trimmed, matching the trimmed `MwStID` read from the ledger below; of two
    // codes that trim alike, the later one read wins.
    std::map<QString, Money> rates;
    for (const MwStRow& code : VatCodeStore(connection).readMwStOfTheBookkeeping())
        rates[code.Code.trimmed()] = Money::fromDouble(code.MwSt_Prozent);
    return rates;
}

}  // namespace

std::vector<ParkedRateSplit> parkedRowsWithoutTheirRate(platform::db::Connection& connection)
{
    std::vector<ParkedRateSplit> splits;
    // The debtor and voucher come from the item in `Debitoren_OP`, else from `DOP_Positionen`,
    // else 0 and an empty voucher; `first 1` keeps one row where several share the `OP_Nr`.
    Statement rows(connection, QStringLiteral(
        "select p.OP_Nr, p.Konto_Nr, p.IstVKonto_Nr, p.BasisBetrag, "
        "  coalesce((select first 1 o.Debitor_Nr from Debitoren_OP o where o.OP_Nr = p.OP_Nr), "
        "           (select first 1 s.Debitor_Nr from DOP_Positionen s where s.OP_Nr = p.OP_Nr), 0) as Debitor_Nr, "
        "  coalesce((select first 1 o.Beleg from Debitoren_OP o where o.OP_Nr = p.OP_Nr), "
        "           (select first 1 s.Beleg from DOP_Positionen s where s.OP_Nr = p.OP_Nr), '') as Beleg "
        "from DOP_IstV p where p.MwSt_Prozent = 0 and p.IstVKonto_Nr <> 0"));
    rows.execute();
    struct Row {
        ParkedRateSplit split;
        Money held;
        int debitorNr;
        QString beleg;
    };
    // All rows are gathered first, so the chart and the ledger are read only when something was
    // found.
    std::vector<Row> found;
    while (rows.next())
        found.push_back({{static_cast<int>(rows.getInt(0)), static_cast<int>(rows.getInt(1)),
                          static_cast<int>(rows.getInt(2)), {}},
                         rows.getMoney(3), static_cast<int>(rows.getInt(QStringLiteral("Debitor_Nr"))),
                         rows.getString(QStringLiteral("Beleg"))});
    if (found.empty())
        return splits;
    const std::map<QString, Money> rates = codeRates(connection);
    // Prepared once and rebound for each row: the parked ledger rows whose VAT or revenue account
    // is the real account, summed per VAT code.
    Statement parked(connection, QStringLiteral(
        "select MwStID, sum(SHBasis) from KontoPosition where Beleg_Nr = :B and Gegenkonto_Nr = :D "
        "and Konto_Nr = :I and IstVBuchung_Nr = 0 and (UStKonto_Nr = :K or ErtragsKonto_Nr = :K) group by MwStID"));
    for (Row& row : found) {
        // Ordered by rate. A code missing from the chart counts at rate 0, and codes of equal rate
        // add into one entry.
        std::map<Money, Money> byRate;
        parked.setString(QStringLiteral("B"), row.beleg)
            .setInt(QStringLiteral("D"), row.debitorNr)
            .setInt(QStringLiteral("I"), row.split.IstVKonto_Nr)
            .setInt(QStringLiteral("K"), row.split.Konto_Nr)
            .execute();
        while (parked.next()) {
            const auto rate = rates.find(parked.getString(0).trimmed());
            byRate[rate == rates.end() ? Money() : rate->second] += parked.getMoney(1);
        }
        // With no ledger rows, or only rows at rate 0, there is nothing to split and the row is
        // left as it is.
        if (byRate.empty() || (byRate.size() == 1 && byRate.begin()->first.isZero()))
            continue;
        // The weights follow the map's rate order, so each part lines up with its rate. Example:
        // 100.00 held, 200.00 at rate 0 and 600.00 at 7.7 give parts of 25.00 and 75.00.
        std::vector<Money> weights;
        for (const auto& [rate, amount] : byRate)
            weights.push_back(amount);
        const std::vector<Money> parts = platform::SplitInProportion(row.held, weights);
        std::size_t i = 0;
        for (const auto& [rate, amount] : byRate)
            row.split.parts.push_back({rate, parts[i++]});
        splits.push_back(std::move(row.split));
    }
    return splits;
}

void rateParkedRows(platform::db::Connection& connection, const std::vector<ParkedRateSplit>& splits)
{
    // The rate-0 row is dropped before its parts are merged. This way a part at rate 0 is inserted
    // fresh and not added onto the old held amount. The merge matches on item, account and rate. A
    // match adds to `BasisBetrag`, while `IstVKonto_Nr` is set only on insert.
    Statement drop(connection, QStringLiteral(
        "delete from DOP_IstV where OP_Nr = :OP and Konto_Nr = :K and MwSt_Prozent = 0"));
    Statement add(connection, QStringLiteral(
        "merge into DOP_IstV p using rdb$database on p.OP_Nr = :OP and p.Konto_Nr = :K and p.MwSt_Prozent = :P "
        "when matched then update set BasisBetrag = p.BasisBetrag + :B, Betrag = null "
        "when not matched then insert (OP_Nr, Konto_Nr, IstVKonto_Nr, BasisBetrag, MwSt_Prozent) "
        "values (:OP, :K, :I, :B, :P)"));
    for (const ParkedRateSplit& split : splits) {
        drop.setInt(QStringLiteral("OP"), split.OP_Nr).setInt(QStringLiteral("K"), split.Konto_Nr).execute();
        for (const ParkedRateSplit::Part& part : split.parts)
            add.setInt(QStringLiteral("OP"), split.OP_Nr)
                .setInt(QStringLiteral("K"), split.Konto_Nr)
                .setInt(QStringLiteral("I"), split.IstVKonto_Nr)
                .setMoney(QStringLiteral("B"), part.BasisBetrag)
                .setMoney(QStringLiteral("P"), part.MwSt_Prozent)
                .execute();
    }
}

}  // namespace books
