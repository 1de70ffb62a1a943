#pragma once

#include "books/generators/Generators.h"
#include "posting/JournalRows.h"
#include "posting/RowInserter.h"

#include "platform/db/Statement.h"

namespace books {
class TDataModule1;
}

namespace posting {

// Stores bookings: a journal row, its ledger rows and the balance changes they record, in the
// transaction the caller has open on the bookkeeping connection. Every statement is prepared once
// and reused; any database error is thrown, so the caller can roll the whole booking back.
class JournalWriter {
public:
    JournalWriter(platform::db::Connection& connection, books::TDataModule1& dataModule);

    // The next journal number ("GEN_BUCHUNG_NR") and voucher number ("GEN_BELEG_NR").
    int nextBuchungNr();
    int nextBelegNr();

    // Writes the journal row under a new journal number, the ledger rows under the same number,
    // and the balance changes they record (one increment per account and currency). Returns the
    // journal number.
    int write(const JournalEntry& entry);

private:
    void applyBalanceChanges(const std::vector<LedgerRow>& rows);
    void insertJournal(int buchungNr, const JournalRow& row);
    void insertLedger(int buchungNr, const LedgerRow& row);

    books::TDataModule1& dataModule_;
    books::GeneratorDraw GenBuchungNr;
    books::GeneratorDraw GenBelegNr;
    RowInserter buchung_;
    RowInserter kontoPosition_;
};

}  // namespace posting
