#include "posting/JournalWriter.h"

#include "books/datamodule/TDataModule1.h"
#include "books/generators/Generators.h"

#include <map>
#include <utility>

namespace posting {
namespace {

using platform::Money;
using Columns = std::vector<RowInserter::Column>;

template <typename T>
void addIfSet(Columns& columns, const char* name, const std::optional<T>& value)
{
    if (!value)
        return;
    if constexpr (std::is_same_v<T, int>)
        columns.emplace_back(name, platform::db::Value(std::in_place_type<std::int64_t>, *value));
    else
        columns.emplace_back(name, platform::db::Value(std::in_place_type<T>, *value));
}

// Balance changes of one account.
struct AccountChange {
    Money base;
    std::optional<Money> foreign;
};

const QString kBuchung = QStringLiteral("Buchung");
const QString kKontoPosition = QStringLiteral("KontoPosition");
const QString kKonto = QStringLiteral("Konto");

}  // namespace

UnbalancedEntry::UnbalancedEntry(Money difference)
    : DbError(kNichtAusgeglichenText.arg(difference.toString()))
{
}

Money Imbalance(const JournalEntry& entry)
{
    Money difference;
    for (const LedgerRow& row : entry.ledger) {
        if (row.personal)
            continue;
        difference += row.SollBasis.value_or(Money()) - row.HabenBasis.value_or(Money());
    }
    return difference;
}

std::optional<Money> BalanceChange(bool debitSide, int spalte, Money amount)
{
    switch (spalte) {
    case 1:
    case 3: return debitSide ? amount : -amount;
    case 2:
    case 4: return debitSide ? -amount : amount;
    default: return std::nullopt;
    }
}

JournalWriter::JournalWriter(platform::db::Connection& connection, books::TDataModule1& dataModule)
    : dataModule_(dataModule)
    , GenBelegNr(connection, books::Generator::BelegNr)
    , buchung_(connection, "Buchung")
    , kontoPosition_(connection, "KontoPosition")
{
}

int JournalWriter::nextBelegNr()
{
    return GenBelegNr.next();
}

int JournalWriter::write(const JournalEntry& entry)
{
    if (const Money difference = Imbalance(entry); !difference.isZero())
        throw UnbalancedEntry(difference);
    const int buchungNr = insertJournal(entry.journal);
    for (const LedgerRow& row : entry.ledger)
        insertLedger(buchungNr, row);
    // Balances last: the account rows that every booking updates stay locked for the shortest
    // time, and Firebird updates them markedly faster late in the transaction.
    applyBalanceChanges(entry.ledger);
    written_.tables.insert({kBuchung, kKontoPosition, kKonto});
    for (const LedgerRow& row : entry.ledger)
        written_.accounts.insert(row.Konto_Nr);
    return buchungNr;
}

books::BooksChange JournalWriter::takeWritten()
{
    return std::exchange(written_, {});
}

void JournalWriter::applyBalanceChanges(const std::vector<LedgerRow>& rows)
{
    // In ascending account order, whatever the order of the rows: every writer locks the balance
    // rows it needs in the same order, so two bookings on the same accounts never wait for each
    // other in a circle (1000 -> 3200 and 3200 -> 1000 at the same moment).
    std::map<int, AccountChange> changes;
    for (const LedgerRow& row : rows) {
        if (!row.changesBalance)
            continue;
        AccountChange& change = changes[row.Konto_Nr];
        change.base += row.SHBasis;
        if (row.SH)
            change.foreign = change.foreign.value_or(Money()) + *row.SH;
    }
    for (const auto& [kontoNr, change] : changes) {
        if (change.foreign)
            dataModule_.UpdateKontoFWSaldo(kontoNr, *change.foreign);
        // After the foreign increment, so the balances returned are both final.
        written_.balances[kontoNr] = dataModule_.UpdateKontoSaldo(kontoNr, change.base);
    }
}

int JournalWriter::insertJournal(const JournalRow& row)
{
    Columns columns{
        {"BelegDatum", row.BelegDatum},
        {"BuchungsDatum", row.BuchungsDatum},
        {"BasisBetrag", row.BasisBetrag},
        {"Soll", row.Soll},
        {"Haben", row.Haben},
        {"SollKonto_Nr", std::int64_t{row.SollKonto_Nr}},
        {"HabenKonto_Nr", std::int64_t{row.HabenKonto_Nr}},
        {"Soll_Spalte_Nr", std::int64_t{row.Soll_Spalte_Nr}},
        {"Haben_Spalte_Nr", std::int64_t{row.Haben_Spalte_Nr}},
    };
    addIfSet(columns, "Text1", row.Text1);
    addIfSet(columns, "Beleg_Nr", row.Beleg_Nr);
    addIfSet(columns, "SollInfo", row.SollInfo);
    addIfSet(columns, "HabenInfo", row.HabenInfo);
    addIfSet(columns, "Split", row.Split);
    addIfSet(columns, "Netto", row.Netto);
    addIfSet(columns, "MwSt", row.MwSt);
    addIfSet(columns, "MwSt_Code", row.MwSt_Code);
    addIfSet(columns, "MwSt_Typ", row.MwSt_Typ);
    addIfSet(columns, "Betrag", row.Betrag);
    addIfSet(columns, "FremdWaehrung", row.FremdWaehrung);
    addIfSet(columns, "Kurs", row.Kurs);
    addIfSet(columns, "BuchungsTyp", row.BuchungsTyp);
    addIfSet(columns, "KursKonto", row.KursKonto);
    addIfSet(columns, "OPBeleg_Nr", row.OPBeleg_Nr);
    addIfSet(columns, "OP_Nr", row.OP_Nr);
    return static_cast<int>(buchung_.insertWithKey("Buchung_Nr", books::Generator::BuchungNr, columns));
}

void JournalWriter::insertLedger(int buchungNr, const LedgerRow& row)
{
    Columns columns{
        {"Buchung_Nr", std::int64_t{buchungNr}},
        {"Konto_Nr", std::int64_t{row.Konto_Nr}},
        {"Konto_Name", row.Konto_Name},
        {"Gegenkonto_Nr", std::int64_t{row.Gegenkonto_Nr}},
        {"GegenKonto_Name", row.GegenKonto_Name},
        {"BelegDatum", row.BelegDatum},
        {"BuchungsDatum", row.BuchungsDatum},
        {"SHBasis", row.SHBasis},
    };
    addIfSet(columns, "Text1", row.Text1);
    addIfSet(columns, "Beleg_Nr", row.Beleg_Nr);
    addIfSet(columns, "SollBasis", row.SollBasis);
    addIfSet(columns, "HabenBasis", row.HabenBasis);
    addIfSet(columns, "Soll", row.Soll);
    addIfSet(columns, "Haben", row.Haben);
    addIfSet(columns, "SH", row.SH);
    addIfSet(columns, "FremdWaehrung", row.FremdWaehrung);
    addIfSet(columns, "MwStID", row.MwStID);
    addIfSet(columns, "KostenStelle_ID", row.KostenStelle_ID);
    kontoPosition_.insert(columns);
}

}  // namespace posting
