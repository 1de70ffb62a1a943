#pragma once

#include "platform/db/Value.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace platform::db {

class Connection;

// A statement with named parameters (":Konto_Nr"), prepared on its first execution and reused
// with new values (prepared again after its connection attached to another database):
//
//     Statement increment(connection, "update Konto set Saldo = Saldo + :Differenz where Konto_Nr = :Konto_Nr");
//     increment.setMoney("Differenz", amount);
//     increment.setInt("Konto_Nr", 1020);
//     increment.execute();
//
//     Statement rows(connection, "select Konto_Nr, Name from Konto order by Konto_Nr");
//     rows.execute();
//     while (rows.next())
//         use(rows.getInt("Konto_Nr"), rows.getString("Name"));
//
// Parameter values stay set between executions. Getters throw DbError on NULL or on a value
// that does not convert; check isNull() where a column may be empty.
class Statement {
public:
    Statement(Connection& connection, const QString& sql);
    ~Statement();
    Statement(Statement&&) noexcept;
    Statement& operator=(Statement&&) noexcept;

    // Parameters, by name without the colon, case-insensitive. An invalid date or timestamp is
    // refused with DbError (set NULL with setNull).
    Statement& set(const QString& name, Value value);
    Statement& setNull(const QString& name) { return set(name, std::monostate{}); }
    Statement& setInt(const QString& name, std::int64_t value) { return set(name, value); }
    Statement& setBool(const QString& name, bool value) { return set(name, std::int64_t{value ? 1 : 0}); }
    Statement& setDouble(const QString& name, double value) { return set(name, value); }
    Statement& setString(const QString& name, const QString& value) { return set(name, value); }
    Statement& setMoney(const QString& name, Money value) { return set(name, value); }
    Statement& setDate(const QString& name, const QDate& value) { return set(name, value); }
    Statement& setDateTime(const QString& name, const QDateTime& value) { return set(name, value); }
    Statement& setBlob(const QString& name, const QByteArray& bytes) { return set(name, Blob{bytes, false}); }
    Statement& setTextBlob(const QString& name, const QString& text) { return set(name, Blob{text.toUtf8(), true}); }
    bool hasParameter(const QString& name) const;
    QStringList parameterNames() const;

    // Runs the statement. A SELECT opens its rows for next(); a statement with RETURNING or an
    // executable procedure with outputs has one row for next().
    void execute();
    // Moves to the next row; false (and the rows are closed) after the last.
    bool next();
    // Closes open rows; outside an explicit transaction this ends the statement's transaction.
    void close();
    // Rows changed by the last INSERT, UPDATE or DELETE.
    std::int64_t rowsAffected() const;

    // Columns of the current row, by index (from 0) or by name or alias (case-insensitive).
    int columnCount() const;
    QString columnName(int column) const;
    int columnIndex(const QString& name) const;  // throws DbError for an unknown name

    Value value(int column) const;
    Value value(const QString& column) const { return value(columnIndex(column)); }
    bool isNull(int column) const;
    bool isNull(const QString& column) const { return isNull(columnIndex(column)); }

    std::int64_t getInt(int column) const;
    bool getBool(int column) const { return getInt(column) != 0; }
    double getDouble(int column) const;
    QString getString(int column) const;
    Money getMoney(int column) const;
    QDate getDate(int column) const;
    QDateTime getDateTime(int column) const;
    QByteArray getBlob(int column) const;

    std::int64_t getInt(const QString& column) const { return getInt(columnIndex(column)); }
    bool getBool(const QString& column) const { return getBool(columnIndex(column)); }
    double getDouble(const QString& column) const { return getDouble(columnIndex(column)); }
    QString getString(const QString& column) const { return getString(columnIndex(column)); }
    Money getMoney(const QString& column) const { return getMoney(columnIndex(column)); }
    QDate getDate(const QString& column) const { return getDate(columnIndex(column)); }
    QDateTime getDateTime(const QString& column) const { return getDateTime(columnIndex(column)); }
    QByteArray getBlob(const QString& column) const { return getBlob(columnIndex(column)); }

    struct Impl;

private:
    std::unique_ptr<Impl> d_;
};

// Closes a statement's rows when it goes out of scope, so that a read which stops early or throws
// never keeps the statement's own transaction open until its next use:
//
//     balance.execute();
//     const ClosingRows closing(balance);
//     if (balance.next())
//         return balance.getMoney(0);   // a conversion error closes the rows too
class ClosingRows {
public:
    explicit ClosingRows(Statement& statement) : statement_(statement) {}
    ~ClosingRows();
    ClosingRows(const ClosingRows&) = delete;
    ClosingRows& operator=(const ClosingRows&) = delete;

private:
    Statement& statement_;
};

}  // namespace platform::db
