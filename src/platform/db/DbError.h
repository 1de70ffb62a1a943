#pragma once

#include "platform/core/Money.h"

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

    // Another transaction held a row this one needed: a deadlock, a lock that was not released in
    // time, or an update of a row that a concurrent transaction changed (Firebird reports the last
    // two alike). Running the whole unit of work again from the start is the remedy (see
    // retryOnLockConflict).
    bool isLockConflict() const;

private:
    QString message_;
    int sqlCode_;
    long gdsCode_;
    QString sqlState_;
    std::vector<long> gdsCodes_;
};

// A text longer than its column takes; `message()` names the field and its limit. Refused
// before the statement runs, so no text is ever cut or emptied.
class TextTooLong : public DbError {
public:
    TextTooLong(const QString& field, long long limitInCharacters);

    const QString& field() const { return field_; }
    long long limit() const { return limit_; }

private:
    QString field_;
    long long limit_;
};

// An amount with more decimals than its column keeps: 0.005 for a NUMERIC(18,2) is "Der Betrag
// 0.0050 im Feld Zwei hat mehr als 2 Nachkommastellen.". Refused before the statement runs: the
// caller rounds where its rule says, the database layer never rounds for it.
class TooManyDecimals : public DbError {
public:
    TooManyDecimals(const QString& field, Money amount, int decimals);

    const QString& field() const { return field_; }
    Money amount() const { return amount_; }
    int decimals() const { return decimals_; }

private:
    QString field_;
    Money amount_;
    int decimals_;
};

}  // namespace platform::db
