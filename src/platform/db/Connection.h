#pragma once

#include "platform/db/ConnectionParams.h"
#include "platform/db/PageSize.h"

#include <QString>

#include <memory>

namespace Firebird {
class IAttachment;
class ITransaction;
}  // namespace Firebird

namespace platform::db {

class Statement;

// A writer waits this long for a row another transaction holds, then gives up with a lock
// conflict that its caller answers by running the whole unit of work again (retryOnLockConflict).
// Bookings hold their rows for milliseconds; a long wait only ever meant a stall.
inline constexpr int kLockTimeoutSeconds = 2;

enum class Isolation {
    ReadCommitted,  // sees committed rows; waits for a concurrent writer of the same row
    Snapshot,       // one consistent view for the whole transaction
};

// One attachment to a Firebird database through fbclient.
//
// Without an explicit transaction every statement runs in a short transaction of its own that
// commits when the statement has run (a SELECT: when its rows are read or it is closed).
// Between startTransaction() and commit()/rollback() every statement of this connection runs
// in that transaction. Use TransactionGuard so that an exception rolls back.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void attach(const ConnectionParams& params);
    // Creates the database file (dialect 3, default character set UTF8) and stays attached.
    void create(const ConnectionParams& params, int pageSize = kPageSize);
    // Rolls back what is open and detaches. The connection is detached afterwards even when that
    // fails (a server that is gone), and the failure is thrown then.
    void detach();
    // Whether the database still answers over this attachment: false once the server stopped, the
    // network failed or the administrator ended the attachment, and false without an attachment.
    // One round trip to the server.
    bool ping();
    // Detaches and deletes the database file.
    void dropDatabase();
    bool isConnected() const;
    const ConnectionParams& params() const;

    void startTransaction(Isolation isolation = Isolation::ReadCommitted);
    void commit();
    void rollback();
    bool inTransaction() const;

    // Runs one statement without parameters.
    void execute(const QString& sql);
    // Runs one statement without parameters or rows in the open transaction, handing it to the
    // engine as it is, without preparing it for reuse (`SET STATISTICS INDEX` of each index).
    void executeInTransaction(const QString& sql);
    // The nesting level of the savepoints TransactionGuard opens in the transaction: a guard takes
    // the next level on entering and gives it back when it ends. Its savepoint is named by the
    // level, so the statements of each level are prepared once (`kept`) for every booking of a
    // batch, and a nested guard never replaces its outer guard's savepoint.
    int enterSavepoint();
    void leaveSavepoint();
    // A statement this connection keeps prepared for as long as it lives, one per SQL text, for a
    // helper that takes nothing but the connection and runs on every booking (moving a generator):
    //
    //     Statement& raise = connection.kept("select gen_id(GEN_BELEG_NR, ...) from rdb$database");
    //
    // It is shared by every caller of that text: set its parameters, run it and close its rows
    // before anything else can use it.
    Statement& kept(const QString& sql);

    // Runs a script of statements separated by ";" ("SET TERM" changes the terminator).
    // Outside an explicit transaction, data statements share one transaction and every
    // definition statement (CREATE, ALTER, DROP, SET GENERATOR …) commits on its own.
    // A failing statement rolls back what is not yet committed and throws with its text.
    void executeScript(const QString& script);

    struct Impl;
    Impl& impl() const { return *d_; }

private:
    std::unique_ptr<Impl> d_;
};

}  // namespace platform::db
