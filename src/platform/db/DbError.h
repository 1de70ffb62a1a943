#pragma once

#include <QString>

#include <stdexcept>

namespace platform::db {

// A database error with Firebird's own text and codes. Writers throw it; the handler that
// the feature names catches it and shows its German message.
class DbError : public std::runtime_error {
public:
    DbError(const QString& message, int sqlCode = 0, long gdsCode = 0, QString sqlState = {});

    const QString& message() const { return message_; }
    int sqlCode() const { return sqlCode_; }      // e.g. -803 for a duplicate key
    long gdsCode() const { return gdsCode_; }     // Firebird's primary error code (isc_...)
    const QString& sqlState() const { return sqlState_; }

private:
    QString message_;
    int sqlCode_;
    long gdsCode_;
    QString sqlState_;
};

}  // namespace platform::db
