#pragma once

#include "partners/payments/EsrFileReader.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace platform::db {
class Connection;
}

namespace partners::payments {

struct EsrImportedMeanwhile {};

// The ESR files imported so far (table `ESR_Dateien`), recognised by the hash of their records,
// so a file saved again with other line ends or another name is still the same file.
class EsrFileRecords {
public:
    explicit EsrFileRecords(platform::db::Connection& connection) : connection_(connection) {}

    // The hash of a file's records: every credit and total as read.
    static QString hashOf(const EsrFile& file);
    // When a file with this hash was imported first; nullopt when never.
    std::optional<QDateTime> importedAt(const QString& hash);
    // Records an import as the next of its file, in the caller's transaction. Throws
    // `EsrImportedMeanwhile` when another user's import of the same file came first.
    void record(const QString& hash, const QString& fileName, const QDateTime& at, const EsrFile& file);

private:
    platform::db::Connection& connection_;
};

}  // namespace partners::payments
