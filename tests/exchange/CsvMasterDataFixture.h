/*
 * Mixes a gtest fixture into an import book type, so each test reaches that book's session,
 * connection and violation list through `this`. It adds helpers that read query results as text or
 * bytes. Each query helper opens a Statement, runs it, reads at most the first row and closes it
 * before returning.
 */
#pragma once

#include "CsvImportBook.h"

#include "platform/db/Statement.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace testsupport {

// The import book with the helpers of the master data tests.
template <class ImportBook>
class CsvMasterDataFixtureOn : public ImportBook, public testing::Test {
protected:
    void expectSoundBooks()
    {
        // The joined violation list becomes the failure message, one problem per line, so a
        // failing test shows every broken rule at once.
        EXPECT_TRUE(this->bookViolations().isEmpty()) << this->bookViolations().join(QLatin1Char('\n')).toStdString();
    }
    // Stores the chart type in the session state; tests call this before an import so the import
    // reads that chart.
    void setChart(int kontenplanId) { this->session().State().Kontenplan_ID = books::chartTypeFromDatabase(kontenplanId); }
    // One row of a query as "a|b|c"; `number`, when given, is bound to :Nr.
    QString row(const QString& sql, std::optional<int> number = std::nullopt)
    {
        platform::db::Statement select(this->connection(), sql);
        if (number)
            select.setInt(QStringLiteral("Nr"), *number);
        select.execute();
        QStringList cells;
        // Only the first row is read. With no row the result is an empty string. Empty cells stay
        // as empty fields, so the cells "a", "" and "c" give "a||c".
        if (select.next()) {
            for (int c = 0; c < select.columnCount(); ++c)
                cells << select.getString(c);
        }
        select.close();
        return cells.join(QLatin1Char('|'));
    }
    QByteArray blob(const QString& sql)
    {
        platform::db::Statement select(this->connection(), sql);
        select.execute();
        // A query with no row yields an empty QByteArray instead of failing.
        const QByteArray bytes = select.next() ? select.getBlob(0) : QByteArray();
        select.close();
        return bytes;
    }
    static QString lines(const QStringList& said) { return said.join(QLatin1Char('\n')); }
};

}  // namespace testsupport
