#pragma once

#include "books/generators/Generators.h"
#include "posting/JournalRows.h"

#include "books/BooksChanged.h"
#include "books/datamodule/DataRows.h"
#include "platform/db/Statement.h"
#include "platform/db/DbError.h"
#include "platform/db/SetColumnsInserter.h"

namespace books {
class TDataModule1;
}

namespace posting {

inline const QString kNichtAusgeglichenText = QStringLiteral("Die Buchung ist nicht ausgeglichen (Differenz %1).");

// Thrown for an entry whose debits and credits differ; `message` is the German refusal. It is a
// DbError, so that every caller that rolls back on a failed write rolls this one back too.
class UnbalancedEntry : public platform::db::DbError {
public:
    explicit UnbalancedEntry(platform::Money difference);
};

// Thrown when a booking would take an account's balance beyond the range of the books: the
// account and the balance it would have (grouped, with cents), as text.
class BalanceOutOfRange : public platform::db::DbError {
public:
    BalanceOutOfRange(int kontoNr, QString balance);
    int kontoNr() const { return kontoNr_; }
    const QString& balance() const { return balance_; }

private:
    int kontoNr_;
    QString balance_;
};

// Stores bookings: a journal row, its ledger rows and the balance changes they record, in the
// transaction the caller has open on the bookkeeping connection. Every statement is prepared once
// and reused; any database error is thrown, so the caller can roll the whole booking back.
class JournalWriter {
public:
    JournalWriter(platform::db::Connection& connection, books::TDataModule1& dataModule);

    // Writes the journal row under a new journal number ("GEN_BUCHUNG_NR", drawn by the insert
    // itself), the ledger rows under the same number,
    // and the balance changes they record (one increment per account and currency). Returns the
    // journal number. Before anything is written, an entry with an amount that is not in whole
    // cents is refused with `platform::db::TooManyDecimals` (the caller rounds where its rule
    // says), and one that does not balance with `UnbalancedEntry`.
    int write(const JournalEntry& entry);

    // For writers that change rows already written: one more ledger row under a journal number,
    // and a balance moved by what they changed in its rows (`FinalContoChanged` set). Amounts in
    // whole cents, as `write` takes them.
    void addLedgerRow(int buchungNr, const LedgerRow& row);
    void changeBalance(int kontoNr, platform::Money change);

    // The accounts and tables written since the last call; the owner of the transaction reports
    // them after its commit and drops them after a rollback.
    books::BooksChange takeWritten();
    // Notes tables that other writers of the same booking changed, to be reported with it.
    void noteTables(std::initializer_list<QString> tables) { written_.tables.insert(tables); }

private:
    void applyBalanceChanges(const std::vector<LedgerRow>& rows);
    books::KontoSaldi updateSaldo(int kontoNr, platform::Money change);
    int insertJournal(const JournalRow& row);
    void insertLedger(int buchungNr, const LedgerRow& row);

    books::TDataModule1& dataModule_;
    platform::db::SetColumnsInserter<JournalRow> buchung_;
    platform::db::SetColumnsInserter<LedgerRow> kontoPosition_;
    platform::db::Statement QryBalanceText;
    books::BooksChange written_;
};

}  // namespace posting
