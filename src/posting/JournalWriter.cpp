/*
 * Stores bookings: `write` first refuses any amount not in whole cents and any entry whose chart
 * rows do not balance, then inserts the journal row to obtain its generated number, inserts the
 * ledger rows under that number and only then moves the account balances. Balance changes are
 * summed per account and applied in ascending account order, or, while `holdBalances` calls are
 * open, collected in `held_` until the outermost `applyHeldBalances` applies them or
 * `dropHeldBalances` forgets them. Every write notes the tables and accounts it touched in
 * `written_`, which `takeWritten` hands over and resets. A balance the data module cannot carry is
 * read back as text to name it in the error.
 */
#include "posting/JournalWriter.h"

#include "books/datamodule/TDataModule1.h"
#include "books/generators/Generators.h"
#include "platform/core/MoneyError.h"

#include <map>
#include <utility>

namespace posting {
namespace {

using platform::Money;

const QString kBuchung = QStringLiteral("Buchung");
const QString kKontoPosition = QStringLiteral("KontoPosition");
const QString kKonto = QStringLiteral("Konto");

// Cents grouped by thousands as amounts are shown; a balance beyond `Money` still fits.
QString groupedCents(qint64 cents)
{
    const bool negative = cents < 0;
    // Negating the smallest qint64 directly would overflow; shifting by one before and after the
    // cast keeps it exact, so -123456 gives 123456.
    const quint64 magnitude = negative ? static_cast<quint64>(-(cents + 1)) + 1 : static_cast<quint64>(cents);
    const QString whole = QString::number(magnitude / 100);
    QString grouped;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        // An apostrophe goes before each digit that starts a group of three from the right:
        // "1234567" has size 7, so one goes before index 1 and one before index 4, giving
        // 1'234'567.
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += QLatin1Char('\'');
        grouped += whole[i];
    }
    // The cents are padded to two digits (5 becomes "05"), so -123456 gives "-1'234.56".
    return (negative ? QStringLiteral("-") : QString()) + grouped + QLatin1Char('.')
           + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

bool inCents(Money amount)
{
    // True only when rounding to cents changes nothing, so any fraction beyond two decimals fails.
    return amount == amount.roundedToCents();
}

// Every amount of a row in whole cents, as its columns keep them: rows that balance at four
// decimals could otherwise be stored out of balance once each is cut to cents.
template <typename Row>
void requireCents(const platform::db::ColumnMap<Row>& columns, const Row& row, const QString& table)
{
    for (const auto& column : columns.columns()) {
        // Each stored column's value is produced as it would be written; only `Money` values are
        // checked, and values of other types pass.
        const platform::db::Value value = column.write(row);
        if (const auto* amount = std::get_if<Money>(&value); amount && !inCents(*amount))
            throw platform::db::TooManyDecimals(table + QLatin1Char('.') + column.name, *amount, 2);
    }
}

void requireCents(const JournalEntry& entry)
{
    requireCents(JournalColumns(), entry.journal, kBuchung);
    for (const LedgerRow& row : entry.ledger)
        requireCents(LedgerColumns(), row, kKontoPosition);
}

}  // namespace

BalanceOutOfRange::BalanceOutOfRange(int kontoNr, QString balance)
    : DbError(QStringLiteral("Der Saldo des Kontos %1 wäre %2.").arg(kontoNr).arg(balance))
    , kontoNr_(kontoNr)
    , balance_(std::move(balance))
{
}

UnbalancedEntry::UnbalancedEntry(Money difference)
    : DbError(kNichtAusgeglichenText.arg(difference.toString()))
{
}

Money Imbalance(const JournalEntry& entry)
{
    Money difference;
    for (const LedgerRow& row : entry.ledger) {
        // Personal rows repeat what the collective account's row carries, so counting them would
        // count the amount twice.
        if (row.personal)
            continue;
        // An absent side counts as 0.
        difference += row.SollBasis.value_or(Money()) - row.HabenBasis.value_or(Money());
    }
    return difference;
}

std::optional<Money> BalanceChange(bool debitSide, int spalte, Money amount)
{
    switch (spalte) {
    case 1:
    // A debit raises classes 1 and 3, so a credit of 100.00 on a class 1 account gives -100.00.
    case 3: return debitSide ? amount : -amount;
    case 2:
    case 4: return debitSide ? -amount : amount;
    default: return std::nullopt;
    }
}

JournalWriter::JournalWriter(platform::db::Connection& connection, books::TDataModule1& dataModule)
    : dataModule_(dataModule)
    , buchung_(connection, JournalColumns(), QStringLiteral("Buchung"),
               platform::db::GeneratedKey{QStringLiteral("Buchung_Nr"), books::generatorName(books::Generator::BuchungNr)})
    , kontoPosition_(connection, LedgerColumns(), QStringLiteral("KontoPosition"))
    , QryBalanceText(connection, QStringLiteral("Select cast(Saldo as varchar(32)) from Konto where Konto_Nr = :K"))
{
}

int JournalWriter::write(const JournalEntry& entry)
{
    requireCents(entry);
    // Both checks run before any insert, so a refused entry leaves nothing in the tables.
    if (const Money difference = Imbalance(entry); !difference.isZero())
        throw UnbalancedEntry(difference);
    // The journal row goes first because the ledger rows carry its generated number.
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

void JournalWriter::addLedgerRow(int buchungNr, const LedgerRow& row)
{
    // Only the row is inserted; its balance moves only if the caller also calls `changeBalance`.
    requireCents(LedgerColumns(), row, kKontoPosition);
    insertLedger(buchungNr, row);
    written_.tables.insert(kKontoPosition);
    written_.accounts.insert(row.Konto_Nr);
}

void JournalWriter::changeBalance(int kontoNr, Money change)
{
    if (!inCents(change))
        throw platform::db::TooManyDecimals(QStringLiteral("Konto.Saldo"), change, 2);
    written_.tables.insert(kKonto);
    written_.accounts.insert(kontoNr);
    // While a hold is open the change is only summed, and `written_.balances` gets the new balance
    // when the hold is applied.
    if (holds_ > 0)
        held_[kontoNr].base += change;
    else
        written_.balances[kontoNr] = updateSaldo(kontoNr, change);
}

void JournalWriter::holdBalances()
{
    ++holds_;
}

void JournalWriter::applyHeldBalances()
{
    // A call without an open hold does nothing, and an inner call only closes its own level.
    if (holds_ == 0 || --holds_ > 0)
        return;
    applyChanges(std::exchange(held_, {}));
}

void JournalWriter::dropHeldBalances()
{
    if (holds_ == 0 || --holds_ > 0)
        return;
    // Only the held changes are forgotten; the tables and accounts noted in `written_` stay until
    // `takeWritten`.
    held_.clear();
}

void JournalWriter::applyBalanceChanges(const std::vector<LedgerRow>& rows)
{
    std::map<int, AccountChange> local;
    // When held, changes accumulate in `held_` and `local` stays empty, so the
    // `applyChanges(local)` below does nothing.
    std::map<int, AccountChange>& changes = holds_ > 0 ? held_ : local;
    for (const LedgerRow& row : rows) {
        if (!row.changesBalance)
            continue;
        AccountChange& change = changes[row.Konto_Nr];
        change.base += row.SHBasis;
        if (row.SH)
            change.foreign = change.foreign.value_or(Money()) + *row.SH;
    }
    applyChanges(local);
}

void JournalWriter::applyChanges(const std::map<int, AccountChange>& changes)
{
    // In ascending account order, whatever the order of the rows: every writer locks the balance
    // rows it needs in the same order, so two bookings on the same accounts never wait for each
    // other in a circle (1000 -> 3200 and 3200 -> 1000 at the same moment).
    for (const auto& [kontoNr, change] : changes) {
        if (change.foreign)
            dataModule_.UpdateKontoFWSaldo(kontoNr, *change.foreign);
        // After the foreign increment, so the balances returned are both final.
        written_.balances[kontoNr] = updateSaldo(kontoNr, change.base);
    }
}

// The database holds a balance beyond what the books can carry (the transaction is rolled back
// after this throws); it is read as text ("-1800000000000000.00") to be named.
books::KontoSaldi JournalWriter::updateSaldo(int kontoNr, Money change)
{
    try {
        return dataModule_.UpdateKontoSaldo(kontoNr, change);
    } catch (const platform::MoneyError&) {
        // The balance is read back as text because `Money` cannot hold it; if the account row is
        // not found, the original error is rethrown.
        QryBalanceText.setInt(QStringLiteral("K"), kontoNr).execute();
        const platform::db::ClosingRows closing(QryBalanceText);
        if (!QryBalanceText.next())
            throw;
        // With the decimal point removed the digits are taken as a count of cents, which
        // `groupedCents` formats.
        throw BalanceOutOfRange(kontoNr, groupedCents(QryBalanceText.getString(0).remove(QLatin1Char('.')).toLongLong()));
    }
}

int JournalWriter::insertJournal(const JournalRow& row)
{
    return static_cast<int>(buchung_.insertWithKey(row));
}

void JournalWriter::insertLedger(int buchungNr, const LedgerRow& row)
{
    // A copy takes the journal number, so the caller's row is left as it was.
    LedgerRow stored = row;
    stored.Buchung_Nr = buchungNr;
    kontoPosition_.insert(stored);
}

const platform::db::ColumnMap<JournalRow>& JournalColumns()
{
    // Built once on the first call and shared by every writer afterwards.
    static const auto columns = platform::db::ColumnMap<JournalRow>()
        .add("BelegDatum", &JournalRow::BelegDatum)
        .add("BuchungsDatum", &JournalRow::BuchungsDatum)
        .add("BasisBetrag", &JournalRow::BasisBetrag)
        .add("Soll", &JournalRow::Soll)
        .add("Haben", &JournalRow::Haben)
        .add("SollKonto_Nr", &JournalRow::SollKonto_Nr)
        .add("HabenKonto_Nr", &JournalRow::HabenKonto_Nr)
        .add("Soll_Spalte_Nr", &JournalRow::Soll_Spalte_Nr)
        .add("Haben_Spalte_Nr", &JournalRow::Haben_Spalte_Nr)
        .add("Text1", &JournalRow::Text1)
        .add("Beleg_Nr", &JournalRow::Beleg_Nr)
        .add("SollInfo", &JournalRow::SollInfo)
        .add("HabenInfo", &JournalRow::HabenInfo)
        .add("Split", &JournalRow::Split)
        .add("Netto", &JournalRow::Netto)
        .add("MwSt", &JournalRow::MwSt)
        .add("MwSt_Code", &JournalRow::MwSt_Code)
        .add("MwSt_Typ", &JournalRow::MwSt_Typ)
        .add("Betrag", &JournalRow::Betrag)
        .add("FremdWaehrung", &JournalRow::FremdWaehrung)
        .add("Kurs", &JournalRow::Kurs)
        .add("BuchungsTyp", &JournalRow::BuchungsTyp)
        .add("KursKonto", &JournalRow::KursKonto)
        .add("OPBeleg_Nr", &JournalRow::OPBeleg_Nr)
        .add("OP_Nr", &JournalRow::OP_Nr);
    return columns;
}

const platform::db::ColumnMap<LedgerRow>& LedgerColumns()
{
    // `changesBalance` and `personal` are not bound to columns, so they steer the writer but are
    // never stored.
    static const auto columns = platform::db::ColumnMap<LedgerRow>()
        .add("Buchung_Nr", &LedgerRow::Buchung_Nr)
        .add("Konto_Nr", &LedgerRow::Konto_Nr)
        .add("Konto_Name", &LedgerRow::Konto_Name)
        .add("Gegenkonto_Nr", &LedgerRow::Gegenkonto_Nr)
        .add("GegenKonto_Name", &LedgerRow::GegenKonto_Name)
        .add("BelegDatum", &LedgerRow::BelegDatum)
        .add("BuchungsDatum", &LedgerRow::BuchungsDatum)
        .add("SHBasis", &LedgerRow::SHBasis)
        .add("Text1", &LedgerRow::Text1)
        .add("Beleg_Nr", &LedgerRow::Beleg_Nr)
        .add("SollBasis", &LedgerRow::SollBasis)
        .add("HabenBasis", &LedgerRow::HabenBasis)
        .add("Soll", &LedgerRow::Soll)
        .add("Haben", &LedgerRow::Haben)
        .add("SH", &LedgerRow::SH)
        .add("FremdWaehrung", &LedgerRow::FremdWaehrung)
        .add("MwStID", &LedgerRow::MwStID)
        .add("KostenStelle_ID", &LedgerRow::KostenStelle_ID)
        .add("ErtragsKonto_Nr", &LedgerRow::ErtragsKonto_Nr)
        .add("UStKonto_Nr", &LedgerRow::UStKonto_Nr)
        .add("Minderung_Prozent", &LedgerRow::Minderung_Prozent)
        .add("Rundungen", &LedgerRow::Rundungen);
    return columns;
}

}  // namespace posting
