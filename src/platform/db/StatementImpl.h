#pragma once

// Internal to platform/db: the state of one prepared statement.

#include "platform/db/ColumnNames.h"
#include "platform/db/Connection.h"
#include "platform/db/FirebirdApi.h"
#include "platform/db/Statement.h"

#include <vector>

namespace platform::db {

struct Statement::Impl {
    Connection::Impl* connection = nullptr;
    QString sql;
    QStringList parameterNames;          // one per position, upper case
    QStringList parameterSpellings;      // one per position, as written
    std::vector<Value> parameters;       // one per position
    // Each name once, with the positions it stands at. Values are mostly set in the order the
    // statement names them, so the search for a name starts after the one set last: an insert of
    // forty columns finds each at the first look instead of comparing it with all forty.
    struct NamedParameter {
        QString name;                        // upper case
        QString spelling;                    // as the statement first writes it
        std::vector<std::size_t> positions;
    };
    std::vector<NamedParameter> named;
    std::size_t nextNamed = 0;
    NamedParameter* findNamed(const QString& name);

    Firebird::IStatement* statement = nullptr;
    Firebird::IMessageMetadata* inputMetadata = nullptr;   // as described by the engine
    Firebird::IMessageMetadata* outputMetadata = nullptr;
    unsigned type = 0;                   // isc_info_sql_stmt_*

    // The input message built for the parameter types of the last execution.
    Firebird::IMessageMetadata* boundMetadata = nullptr;
    std::vector<std::uint64_t> boundSignature;
    std::vector<std::max_align_t> inputBuffer;

    std::vector<std::max_align_t> outputBuffer;
    // Where each output column lies in `outputBuffer` and how it is typed, read once at prepare
    // (a row of a long list is read without asking the engine per value).
    struct OutputColumn {
        unsigned nullOffset = 0;
        unsigned offset = 0;
        unsigned length = 0;
        unsigned type = 0;      // SQL_* without the nullable bit
        int scale = 0;
        int subType = 0;
    };
    std::vector<OutputColumn> outputColumns;
    ColumnNames columns;

    Firebird::IResultSet* cursor = nullptr;
    Firebird::ITransaction* transaction = nullptr;  // the one the last execution ran in
    bool ownTransaction = false;                    // a statement-level transaction to end
    bool listedOpen = false;                        // in the connection's `openCursors`
    bool hasRow = false;                            // outputBuffer holds a current row
    bool pendingSingletonRow = false;               // RETURNING row not yet handed out by next()
    std::int64_t affected = 0;

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl();

    void prepare();
    void closeCursor();
    // Enters the statement in (or takes it out of) the connection's list of open cursors.
    void listOpen();
    void unlistOpen();
    void endOwnTransaction(bool commit);
    void releaseHandles();
    void requirePrepared() const;
    void requireRow() const;
    // The layout of a column of the current row and its bytes, null when the value is NULL.
    // Throws DbError without a row or for a column out of range.
    const unsigned char* cell(int column, const OutputColumn*& layout) const;
    Firebird::IMessageMetadata* bindInput(Firebird::ITransaction* tra);
};

}  // namespace platform::db
