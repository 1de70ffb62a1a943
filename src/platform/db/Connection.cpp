/*
 * Wraps one Firebird attachment and at most one explicit transaction, both held in Impl together
 * with the statements prepared on the attachment. Every transaction it starts asks for write
 * access and waits for locks up to kLockTimeoutSeconds; ReadCommitted adds record versions, while
 * Snapshot uses concurrency. Commit and rollback first close the rows of statements reading in the
 * transaction. Detach and drop release every statement's handles before ending the transaction and
 * the attachment. executeScript either runs in the caller's transaction or manages short
 * transactions of its own.
 */
#include "platform/db/Connection.h"

#include "platform/db/AttachmentParameters.h"
#include "platform/db/ConnectionImpl.h"
#include "platform/db/SqlText.h"
#include "platform/db/Statement.h"
#include "platform/db/StatementImpl.h"

#include <QFile>

#include <optional>

#include <ibase.h>

namespace platform::db {
namespace {

using fb::guarded;

bool isDefinitionStatement(const QString& statement)
{
    static const QStringList keywords = {"CREATE", "ALTER", "DROP", "RECREATE", "SET", "GRANT",
                                         "REVOKE", "COMMENT", "DECLARE"};
    // The first word is cut at a space, then at a newline, and upper-cased: "create\ntable T"
    // gives "CREATE". A statement that starts with a space gives an empty word and counts as data.
    const QString first = statement.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('\n'), 0, 0).toUpper();
    return keywords.contains(first);
}

}  // namespace

Firebird::IAttachment* Connection::Impl::requireAttachment() const
{
    if (!attachment)
        throw DbError(QStringLiteral("Keine Verbindung zur Datenbank."));
    return attachment;
}

Firebird::ITransaction* Connection::Impl::startTransaction(Isolation isolation) const
{
    Firebird::IAttachment* att = requireAttachment();
    return guarded([&] {
        fb::Status status;
        const fb::Builder tpb(fb::util()->getXpbBuilder(&status, Firebird::IXpbBuilder::TPB, nullptr, 0));
        tpb->insertTag(&status, isc_tpb_write);
        if (isolation == Isolation::Snapshot) {
            tpb->insertTag(&status, isc_tpb_concurrency);
        } else {
            tpb->insertTag(&status, isc_tpb_read_committed);
            tpb->insertTag(&status, isc_tpb_rec_version);
        }
        tpb->insertTag(&status, isc_tpb_wait);
        // A writer blocked by another transaction's row fails with a lock time-out after 2 seconds
        // instead of waiting indefinitely.
        tpb->insertInt(&status, isc_tpb_lock_timeout, kLockTimeoutSeconds);
        return att->startTransaction(&status, tpb->getBufferLength(&status), tpb->getBuffer(&status));
    });
}

void Connection::Impl::closeOpenCursors()
{
    // Only cursors of the open transaction are listed; each takes itself off the list before it
    // can fail, so those not yet closed stay listed for the rollback that follows.
    while (!openCursors.empty())
        openCursors.back()->closeCursor();
}

void Connection::Impl::rollbackExplicit()
{
    if (!transaction)
        return;
    Firebird::ITransaction* open = transaction;
    // Cleared before the rollback is tried, so a failing rollback still leaves the connection
    // without a transaction and nothing tries to end it twice.
    transaction = nullptr;
    guarded([&] {
        fb::Status status;
        open->rollback(&status);
    });
}

void Connection::Impl::releaseStatements()
{
    // Must run while the attachment is still valid, which is why detach and dropDatabase call it
    // first.
    for (Statement::Impl* statement : statements)
        statement->releaseHandles();
}

Connection::Connection()
    : d_(std::make_unique<Impl>())
{
}

Connection::~Connection()
{
    try {
        detach();
    } catch (const DbError&) {
        // Nothing can be reported from a destructor; the engine drops the attachment.
    }
    // The kept statements are destroyed after detaching; statements still listed then get their
    // back pointer cleared so they no longer reach this connection.
    d_->kept.clear();
    for (Statement::Impl* statement : d_->statements)
        statement->connection = nullptr;
}

void Connection::attach(const ConnectionParams& params)
{
    // Attaching again detaches first, which rolls back any open explicit transaction.
    if (d_->attachment)
        detach();
    const QByteArray dpb = attachmentParameters(params);
    d_->attachment = guarded([&] {
        fb::Status status;
        return fb::provider()->attachDatabase(&status, QFile::encodeName(params.database).constData(),
                                              static_cast<unsigned>(dpb.size()),
                                              reinterpret_cast<const unsigned char*>(dpb.constData()));
    });
    // Stored only after the attach succeeded; a failed attach leaves the connection detached and
    // keeps the earlier params.
    d_->params = params;
}

void Connection::create(const ConnectionParams& params, int pageSize)
{
    if (d_->attachment)
        detach();
    d_->attachment = guarded([&] {
        fb::Status status;
        const QByteArray attach = attachmentParameters(params);
        // The creation parameters start from the attachment's own (user, password, charset…) and
        // add charset, dialect and page size.
        const fb::Builder dpb(fb::util()->getXpbBuilder(&status, Firebird::IXpbBuilder::DPB,
                                                        reinterpret_cast<const unsigned char*>(attach.constData()),
                                                        static_cast<unsigned>(attach.size())));
        dpb->insertString(&status, isc_dpb_set_db_charset, "UTF8");
        dpb->insertInt(&status, isc_dpb_sql_dialect, 3);
        dpb->insertInt(&status, isc_dpb_page_size, pageSize);
        return fb::provider()->createDatabase(&status, QFile::encodeName(params.database).constData(),
                                              dpb->getBufferLength(&status), dpb->getBuffer(&status));
    });
    d_->params = params;
}

void Connection::detach()
{
    if (!d_->attachment)
        return;
    d_->releaseStatements();
    Firebird::IAttachment* att = d_->attachment;
    // Cleared up front so the connection counts as detached even when the rollback or the detach
    // throws.
    d_->attachment = nullptr;
    // Both steps are always tried; the rollback's error is kept in preference to the detach's, and
    // the first failure is rethrown at the end.
    std::optional<DbError> failure;
    try {
        d_->rollbackExplicit();
    } catch (const DbError& error) {
        failure = error;
    }
    try {
        guarded([&] {
            fb::Status status;
            att->detach(&status);
        });
    } catch (const DbError& error) {
        // A failed detach leaves the interface to us.
        att->release();
        if (!failure)
            failure = error;
    }
    if (failure)
        throw *failure;
}

bool Connection::ping()
{
    // Reports a lost attachment as false rather than throwing.
    if (!d_->attachment)
        return false;
    try {
        guarded([&] {
            fb::Status status;
            d_->attachment->ping(&status);
        });
        return true;
    } catch (const DbError&) {
        return false;
    }
}

void Connection::dropDatabase()
{
    Firebird::IAttachment* att = d_->requireAttachment();
    d_->releaseStatements();
    d_->rollbackExplicit();
    guarded([&] {
        fb::Status status;
        att->dropDatabase(&status);
    });
    // Cleared only after the drop succeeded; a failed drop leaves the connection attached with no
    // transaction.
    d_->attachment = nullptr;
}

bool Connection::isConnected() const
{
    return d_->attachment != nullptr;
}

const ConnectionParams& Connection::params() const
{
    return d_->params;
}

void Connection::startTransaction(Isolation isolation)
{
    // A second start throws rather than replacing the open transaction.
    if (d_->transaction)
        throw DbError(QStringLiteral("Es ist bereits eine Transaktion offen."));
    d_->transaction = d_->startTransaction(isolation);
    // Savepoint levels count from zero again in each transaction.
    d_->savepoints = 0;
}

int Connection::enterSavepoint()
{
    // The first savepoint gets level 1.
    return ++d_->savepoints;
}

void Connection::leaveSavepoint()
{
    // Leaving at level 0 stays at 0.
    if (d_->savepoints > 0)
        --d_->savepoints;
}

void Connection::commit()
{
    if (!d_->transaction)
        throw DbError(QStringLiteral("Es ist keine Transaktion offen."));
    // The rows are closed before the commit ends the transaction they read in.
    d_->closeOpenCursors();
    guarded([&] {
        fb::Status status;
        d_->transaction->commit(&status);
    });
    // Cleared only after a successful commit; a failed commit leaves the transaction open for the
    // caller to roll back.
    d_->transaction = nullptr;
}

void Connection::rollback()
{
    if (!d_->transaction)
        throw DbError(QStringLiteral("Es ist keine Transaktion offen."));
    d_->closeOpenCursors();
    d_->rollbackExplicit();
}

bool Connection::inTransaction() const
{
    return d_->transaction != nullptr;
}

void Connection::execute(const QString& sql)
{
    // Prepares a temporary statement on every call, unlike kept().
    Statement(*this, sql).execute();
}

Statement& Connection::kept(const QString& sql)
{
    // operator[] inserts an empty pointer for a new text; the statement is prepared once per exact
    // text, so "select 1" and "SELECT 1" get two statements.
    std::unique_ptr<Statement>& statement = d_->kept[sql];
    if (!statement)
        statement = std::make_unique<Statement>(*this, sql);
    return *statement;
}

void Connection::executeInTransaction(const QString& sql)
{
    Firebird::IAttachment* att = d_->requireAttachment();
    if (!d_->transaction)
        throw DbError(QStringLiteral("Es ist keine Transaktion offen."));
    const QByteArray text = sql.toUtf8();
    guarded([&] {
        fb::Status status;
        // Runs with dialect 3 and without input or output metadata, so the statement can neither
        // take parameters nor return rows.
        att->execute(&status, d_->transaction, static_cast<unsigned>(text.size()), text.constData(), 3, nullptr,
                     nullptr, nullptr, nullptr);
    });
}

void Connection::executeScript(const QString& script)
{
    Firebird::IAttachment* att = d_->requireAttachment();
    // Fixed once per script: with the caller's transaction open, every statement runs in it and
    // nothing here commits or rolls back that transaction.
    const bool ownTransactions = d_->transaction == nullptr;
    Firebird::ITransaction* running = nullptr;

    const auto finish = [&](bool commitIt) {
        if (!running)
            return;
        Firebird::ITransaction* transaction = running;
        // Cleared before ending, so after a failed end no later finish touches the same
        // transaction.
        running = nullptr;
        fb::endTransaction(transaction, commitIt);
    };

    for (const QString& statement : splitScript(script)) {
        const bool definition = ownTransactions && isDefinitionStatement(statement);
        try {
            // Pending data statements are committed first; the definition then runs in a fresh
            // transaction committed right after it. For "insert; create table; insert" that gives
            // three transactions, the last one committed at the end.
            if (definition)
                finish(true);
            if (ownTransactions && !running)
                running = d_->startTransaction(Isolation::ReadCommitted);
            Firebird::ITransaction* transaction = ownTransactions ? running : d_->transaction;
            const QByteArray sql = statement.toUtf8();
            guarded([&] {
                fb::Status status;
                att->execute(&status, transaction, static_cast<unsigned>(sql.size()), sql.constData(), 3,
                             nullptr, nullptr, nullptr, nullptr);
            });
            if (definition)
                finish(true);
        } catch (const DbError& error) {
            try {
                // Rolls back only a transaction of the script's own; with the caller's
                // transaction, running stays null and this does nothing.
                finish(false);
            } catch (const DbError&) {
                // The statement's own error is the one to report.
            }
            // The statement's text is appended to the message while every code is kept, so
            // isLockConflict and the error texts still apply.
            throw DbError(error.message() + QStringLiteral("\n") + statement, error.sqlCode(), error.gdsCode(),
                          error.sqlState(), error.gdsCodes());
        }
    }
    // Commits the trailing data statements; a no-op when the script ran in the caller's
    // transaction.
    finish(true);
}

}  // namespace platform::db
