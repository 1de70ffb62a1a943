#pragma once

#include "books/ColumnClass.h"
#include "books/datamodule/DataRows.h"
#include "platform/db/Statement.h"

#include <optional>
#include <vector>

namespace books {

// The accounts of `Konto`: their balances and the rows the account collection reads.
class AccountStore {
public:
    explicit AccountStore(platform::db::Connection& connection);

    // "Saldo = Saldo + :Differenz" and FinalContoChanged := 1 on exactly one account. An account
    // number that is 0 or matches no row throws, so no booking is written without its balance.
    // A concurrent increment of the same row is waited for and then applied on top; a row held
    // past the lock timeout or a conflict that persists is thrown (DbError::isLockConflict) for the
    // caller to run its transaction again. Callers take
    // the accounts of a transaction in ascending order, so two writers never wait in a circle. Returns both
    // balances as the increment left them, so a caller needs no second read.
    KontoSaldi UpdateKontoSaldo(int kontoNr, platform::Money differenz);
    // "FW_Saldo = FW_Saldo + :Differenz" on exactly one account.
    void UpdateKontoFWSaldo(int kontoNr, platform::Money differenz);
    // SaldoPM := Saldo for assets and revenue, -Saldo for liabilities and expense; opening and
    // personal accounts keep theirs.
    void UpdateSaldoPM();
    // The balance of one account, or nullopt when no row has that number.
    std::optional<platform::Money> GetKontoBetrag(int kontoNr);
    // Both balances of one account, or nullopt when no row has that number.
    std::optional<KontoSaldi> GetKontoSaldi(int kontoNr);
    // Sum of the base-currency ledger amounts of one account between two dates (0 when none).
    platform::Money SumMonth(int kontoNr, const QDate& von, const QDate& bis);

    // `Konto` in the order "Spalten_Nr, StructA_Nr, StructAB_Nr, Konto_Nr", all classes or one.
    std::vector<KontoRow> readKonto(std::optional<ColumnClass> spalte = std::nullopt);

private:
    void incrementExactlyOne(platform::db::Statement& statement, int kontoNr, platform::Money differenz);

    platform::db::Connection& connection_;
    platform::db::Statement QryUpdateKontoSaldo;
    platform::db::Statement QryUpdateKontoFWSaldo;
    platform::db::Statement QryUpdateSaldoP;
    platform::db::Statement QryUpdateSaldoM;
    platform::db::Statement QryGetKontoBetrag;
    platform::db::Statement QrySumMonth;
};

}  // namespace books
