#pragma once

#include <QString>

#include <stdexcept>
#include <vector>

namespace platform::db {

// A database error with Firebird's own text and codes. Writers throw it; the handler that
// the feature names catches it and shows its German message.
class DbError : public std::runtime_error {
public:
    DbError(const QString& message, int sqlCode = 0, long gdsCode = 0, QString sqlState = {},
            std::vector<long> gdsCodes = {});

    const QString& message() const { return message_; }
    int sqlCode() const { return sqlCode_; }      // e.g. -803 for a duplicate key
    long gdsCode() const { return gdsCode_; }     // Firebird's primary error code (isc_...)
    const QString& sqlState() const { return sqlState_; }
    // Every GDS code of Firebird's status, the primary one first: the detail lines name the cause
    // (an "I/O error" may be a damaged file or a file that another program holds).
    const std::vector<long>& gdsCodes() const { return gdsCodes_; }
    bool hasGdsCode(long code) const;

private:
    QString message_;
    int sqlCode_;
    long gdsCode_;
    QString sqlState_;
    std::vector<long> gdsCodes_;
};

}  // namespace platform::db
