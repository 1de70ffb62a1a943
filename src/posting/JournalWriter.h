#pragma once

#include "books/generators/Generators.h"
#include "posting/JournalRows.h"

#include "books/BooksChanged.h"
#include "books/datamodule/DataRows.h"
#include "platform/db/Statement.h"
#include "platform/db/DbError.h"
#include "platform/db/SetColumnsInserter.h"

#include <map>
#include <optional>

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

// What a booking moves one account's balances by: its base balance and, for an account kept in a
// foreign currency, its foreign one.
struct AccountChange {
    platform::Money base;
    std::optional<platform::Money> foreign;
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

    // Holds back the balance changes of what is written from now on and applies them at
    // `applyHeldBalances`, once per account and in ascending account order: a payment, its
    // discount and its exchange difference move the partner's and the collective account once.
    // The owner of the transaction applies them before its commit; `dropHeldBalances` forgets
    // them (a rollback). Holds nest: only the outermost applies.
    //
    //     journal.holdBalances();
    //     journal.write(payment);            // bank, 1100, the debtor's account
    //     journal.write(discount);           // 3800, 2200, 1100, the debtor's account
    //     journal.applyHeldBalances();       // five increments instead of seven
    void holdBalances();
    void applyHeldBalances();
    void dropHeldBalances();

    // The accounts and tables written since the last call; the owner of the transaction reports
    // them after its commit and drops them after a rollback.
    books::BooksChange takeWritten();
    // Notes tables that other writers of the same booking changed, to be reported with it.
    void noteTables(std::initializer_list<QString> tables) { written_.tables.insert(tables); }

private:
    void applyBalanceChanges(const std::vector<LedgerRow>& rows);
    void applyChanges(const std::map<int, AccountChange>& changes);
    books::KontoSaldi updateSaldo(int kontoNr, platform::Money change);
    int insertJournal(const JournalRow& row);
    void insertLedger(int buchungNr, const LedgerRow& row);

    books::TDataModule1& dataModule_;
    platform::db::SetColumnsInserter<JournalRow> buchung_;
    platform::db::SetColumnsInserter<LedgerRow> kontoPosition_;
    platform::db::Statement QryBalanceText;
    books::BooksChange written_;
    // Balance changes held back by account (`holdBalances`), and how deep the holds nest.
    std::map<int, AccountChange> held_;
    int holds_ = 0;
};

// Holds a journal writer's balance changes while it lives and forgets those not applied when it
// goes (the transaction's rollback drops what was written):
//
//     const HeldBalances balances(journal);
//     ... write the booking and its settlement ...
//     journal.applyHeldBalances();
//     transaction.commit();
class HeldBalances {
public:
    explicit HeldBalances(JournalWriter& journal) : journal_(journal) { journal_.holdBalances(); }
    ~HeldBalances() { journal_.dropHeldBalances(); }
    HeldBalances(const HeldBalances&) = delete;
    HeldBalances& operator=(const HeldBalances&) = delete;

private:
    JournalWriter& journal_;
};

}  // namespace posting
