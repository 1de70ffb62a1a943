#pragma once

// Internal to platform/db: the state shared by a connection and its statements.

#include "platform/db/Connection.h"
#include "platform/db/FirebirdApi.h"
#include "platform/db/Statement.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace platform::db {

struct Connection::Impl {
    ConnectionParams params;
    Firebird::IAttachment* attachment = nullptr;
    Firebird::ITransaction* transaction = nullptr;  // the explicit transaction, if any
    std::set<Statement::Impl*> statements;          // prepared on this attachment
    // The statements whose rows are open in the explicit transaction: a commit closes these
    // rather than asking each of the connection's statements.
    std::vector<Statement::Impl*> openCursors;
    // The statements kept for the connection's life (`Connection::kept`), by SQL text.
    std::map<QString, std::unique_ptr<Statement>> kept;
    // How many TransactionGuard savepoints the explicit transaction has open.
    int savepoints = 0;

    Firebird::IAttachment* requireAttachment() const;
    Firebird::ITransaction* startTransaction(Isolation isolation) const;
    // Closes the open rows of every statement that reads in the open transaction, before it ends.
    void closeOpenCursors();
    void releaseStatements();
    // Rolls the explicit transaction back, if one is open.
    void rollbackExplicit();
};

}  // namespace platform::db
