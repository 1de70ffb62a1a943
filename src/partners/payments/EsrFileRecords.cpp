/*
 * Keeps a register of imported ESR files, keyed by a SHA-256 hash of their parsed records rather
 * than their bytes. hashOf fingerprints a file and importedAt looks up the first import of a hash.
 * record adds one row per import, numbered per hash, and turns a clash with a concurrent import
 * into EsrImportedMeanwhile.
 */
#include "partners/payments/EsrFileRecords.h"

#include "platform/db/DbError.h"
#include "platform/db/Statement.h"

#include <QCryptographicHash>

namespace partners::payments {

using platform::db::ClosingRows;
using platform::db::Statement;

namespace {
constexpr int kDuplicateKey = -803;
}

QString EsrFileRecords::hashOf(const EsrFile& file)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Credits and then totals are fed line by line in file order, so the same records in another
    // order give another hash. Line numbers are left out, and a reversal differs only by its
    // negative amount.
    for (const EsrCredit& credit : file.credits)
        hash.addData(QStringLiteral("C|%1|%2|%3|%4\n")
                         .arg(credit.participant, credit.reference, credit.amount.toString(),
                              credit.creditDate.toString(Qt::ISODate))
                         .toUtf8());
    for (const EsrTotal& total : file.totals)
        hash.addData(QStringLiteral("T|%1|%2|%3|%4|%5\n")
                         .arg(total.amount.toString())
                         .arg(total.count)
                         .arg(total.created ? total.created->toString(Qt::ISODate) : QString(), total.currency,
                              total.charges.toString())
                         .toUtf8());
    // The result is the SHA-256 digest as 64 hex characters.
    return QString::fromLatin1(hash.result().toHex());
}

std::optional<QDateTime> EsrFileRecords::importedAt(const QString& hash)
{
    Statement select(connection_, QStringLiteral("select min(Importiert) from ESR_Dateien where Hash = :Hash"));
    select.setString(QStringLiteral("Hash"), hash).execute();
    const ClosingRows closing(select);
    // min over no rows still yields one row holding null, so a hash that was never imported gives
    // nullopt.
    if (!select.next() || select.isNull(0))
        return std::nullopt;
    return select.getDateTime(0);
}

void EsrFileRecords::record(const QString& hash, const QString& fileName, const QDateTime& at, const EsrFile& file)
{
    platform::Money total;
    // Sums all totals of the file, with reversal totals counting negative.
    for (const EsrTotal& t : file.totals)
        total += t.amount;
    Statement count(connection_, QStringLiteral("select count(*) from ESR_Dateien where Hash = :Hash"));
    count.setString(QStringLiteral("Hash"), hash).execute();
    std::int64_t earlier = 0;
    {
        const ClosingRows closing(count);
        if (count.next())
            earlier = count.getInt(0);
    }
    Statement insert(connection_, QStringLiteral(
        "insert into ESR_Dateien (Hash, Nr, Dateiname, Importiert, Anzahl, Total) "
        "values (:Hash, :Nr, :Dateiname, :Importiert, :Anzahl, :Total)"));
    // Nr is the number of earlier imports plus one: 1 for the first import and 2 for the second.
    // Two imports that read the same count both try the same Nr, and the later insert fails.
    insert.setString(QStringLiteral("Hash"), hash)
        .setInt(QStringLiteral("Nr"), earlier + 1)
        .setString(QStringLiteral("Dateiname"), fileName.right(1000))
        .setDateTime(QStringLiteral("Importiert"), at)
        .setInt(QStringLiteral("Anzahl"), static_cast<std::int64_t>(file.credits.size()))
        .setMoney(QStringLiteral("Total"), total);
    try {
        insert.execute();
    } catch (const platform::db::DbError& error) {
        // The same number of the same file: another user's import holds or has taken it.
        if (error.sqlCode() == kDuplicateKey || error.isLockConflict())
            throw EsrImportedMeanwhile{};
        throw;
    }
}

}  // namespace partners::payments
