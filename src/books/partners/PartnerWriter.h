#pragma once

#include "books/AccountKind.h"
#include "books/partners/PartnerRecord.h"
#include "platform/db/Statement.h"

#include <QByteArray>

#include <vector>

namespace books {

// What keeps a partner from being deleted; the first that holds is named.
enum class PartnerDeleteBlocker { None, OpenItems, LedgerRows, Balance, PendingBookings };

// Writes debtors and creditors together with their personal account (a `Konto` row of class 6
// under the partner's number). Every change of both runs in one transaction; a database error
// throws and leaves nothing written; inside a caller's transaction an insert or update works under
// a savepoint of it. `side` is AccountKind::Debtor or AccountKind::Creditor.
class PartnerWriter {
public:
    explicit PartnerWriter(platform::db::Connection& connection);

    std::vector<PartnerRecord> readAll(AccountKind side);
    // `qryD` / `qryK`: a partner of the side has the number.
    bool partnerExists(AccountKind side, int nr);
    // Any `Konto` row (chart, opening, either partner side) has the number.
    bool kontoNumberTaken(int nr);
    int highestPartnerNr(AccountKind side);

    // The partner row with both icons, then its personal account; `Fremdwaehrung` only when the
    // currency differs from the base currency.
    void insert(AccountKind side, const PartnerRecord& record, const QByteArray& icon, const QString& baseCurrency);
    // Every column of the row and the account's name and currency.
    void update(AccountKind side, const PartnerRecord& record, const QString& baseCurrency);
    PartnerDeleteBlocker deleteBlocker(AccountKind side, int nr);
    // `QryDeleteConto` and the partner row.
    void remove(AccountKind side, int nr);
    // Items or ledger rows on the partner's account: its currency may no longer change.
    bool hasBookings(AccountKind side, int nr);

private:
    // The statements of one side, prepared on first use and reused.
    struct SideStatements {
        SideStatements(platform::db::Connection& connection, AccountKind side);
        platform::db::Statement readAll, exists, highest, insert, update, remove, countItems;
    };
    SideStatements& statementsOf(AccountKind side);

    platform::db::Connection& connection_;
    SideStatements debtors_;
    SideStatements creditors_;
    platform::db::Statement kontoTaken_, insertKonto_, updateKonto_, deleteKonto_;
    platform::db::Statement countLedger_, countBalance_, countPending_;
};

}  // namespace books
