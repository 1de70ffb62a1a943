// Backs up a bookkeeping folder (a bookkeeping with ledger rows and other files, 200 MB unless the
// first argument gives another size in MB) through "Backup", restores it through "Restore" into
// an empty folder, and copies the same files plainly; prints MB/s of each and the ratios. Then
// imports 100,000 ledger rows ("Kontoposition", "Tabelle ersetzen") with the table copier and
// writes the same rows with one bare prepared insert; prints both times and their ratio.

#include "support/PostingBookkeeping.h"
#include "support/TestSession.h"
#include "support/TempDatabase.h"

#include "books/tablecopy/TableCopier.h"
#include "exchange/DataExchange.h"
#include "exchange/TBackup.h"
#include "exchange/TRestore.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/ModalDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace testsupport;
using platform::db::Statement;

namespace {

constexpr int kLedgerRows = 100000;

// Ledger rows as a year of postings leaves them, written straight into the table.
void fillLedger(platform::db::Connection& connection, int rows)
{
    platform::db::TransactionGuard transaction(connection);
    Statement insert(connection, QStringLiteral(
        "insert into KontoPosition (Buchung_Nr, Konto_Nr, Konto_Name, Gegenkonto_Nr, GegenKonto_Name, Beleg_Nr, "
        "BelegDatum, BuchungsDatum, Text1, SollBasis, SHBasis, Soll, SH) values (:Nr, :Konto, 'Bank', 3200, "
        "'Warenertrag', :Beleg, :Datum, :Datum, :Text, :Betrag, :Betrag, :Betrag, :Betrag)"));
    for (int i = 0; i < rows; ++i) {
        insert.setInt(QStringLiteral("Nr"), i / 2 + 1);
        insert.setInt(QStringLiteral("Konto"), i % 2 ? 1020 : 3200);
        insert.setString(QStringLiteral("Beleg"), QStringLiteral("R-%1").arg(i / 2 + 1));
        insert.setDate(QStringLiteral("Datum"), QDate(2024, 1, 1).addDays(i % 365));
        insert.setString(QStringLiteral("Text"), QStringLiteral("Rechnung %1 Kunde %2").arg(i / 2 + 1).arg(i % 97));
        insert.setMoney(QStringLiteral("Betrag"), Money::fromCents(1000 + (i * 37) % 90000));
        insert.execute();
    }
    transaction.commit();
}

qint64 folderBytes(const QString& folder)
{
    qint64 bytes = 0;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files))
        bytes += file.size();
    return bytes;
}

// Text that compresses about as well as a bookkeeping's exports and documents.
void writeFiller(const QString& path, qint64 bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    qint64 written = 0;
    for (int line = 0; written < bytes; ++line) {
        const QByteArray text = QStringLiteral("%1;Rechnung %2;%3.%4;Kunde %5;CHF\n")
                                    .arg(line)
                                    .arg(line * 7919 % 100003)
                                    .arg(line * 31 % 10000)
                                    .arg(line % 100, 2, 10, QLatin1Char('0'))
                                    .arg(line * 13 % 997)
                                    .toLatin1();
        written += file.write(text);
    }
}

double mbPerSecond(qint64 bytes, qint64 ms)
{
    return ms > 0 ? static_cast<double>(bytes) / (1024.0 * 1024.0) / (static_cast<double>(ms) / 1000.0) : 0.0;
}

void backupAndRestore(qint64 targetBytes)
{
    testsupport::InSession<testsupport::PostingBookkeeping> book;
    fillLedger(book.connection(), kLedgerRows);
    const QString database = book.databaseParams().database;
    const QString folder = QFileInfo(database).absolutePath();
    book.session().State().BH_FileName = database;
    const qint64 rest = targetBytes - folderBytes(folder);
    for (int i = 0; i < 4 && rest > 0; ++i)
        writeFiller(QDir(folder).filePath(QStringLiteral("Export%1.csv").arg(i)), rest / 4);
    const qint64 bytes = folderBytes(folder);

    QTemporaryDir plain;
    QElapsedTimer timer;
    timer.start();
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files))
        QFile::copy(file.absoluteFilePath(), QDir(plain.path()).filePath(file.fileName()));
    const qint64 copyMs = timer.elapsed();

    QTemporaryDir destination;
    exchange::DataExchange& exchange = book.session().Exchange();
    book.session().dialogs().bind(exchange.Backup(), [&](exchange::TBackup& dialog) {
        dialog.FormShow();
        dialog.eSave = QStringLiteral("Bench");
        dialog.tvSource = folder;
        dialog.tvDestination = destination.path();
        dialog.ePassword = QStringLiteral("Bench-Passwort");
        dialog.bOKClick();
    });
    timer.restart();
    exchange.mBackupClick();
    const qint64 backupMs = timer.elapsed();
    const QString archive = QDir(destination.path()).filePath(QStringLiteral("Bench.fxc"));

    QTemporaryDir restored;
    book.session().dialogs().bind(exchange.Restore(), [&](exchange::TRestore& dialog) {
        dialog.FormShow();
        dialog.tvSource = archive;
        dialog.tvDestination = restored.path();
        dialog.ePassword = QStringLiteral("Bench-Passwort");
        dialog.bOKClick();
    });
    timer.restart();
    exchange.mRestoreClick();
    const qint64 restoreMs = timer.elapsed();

    std::printf("folder: %.1f MB in %lld files, archive %.1f MB; messages: %s\n", bytes / 1048576.0,
                static_cast<long long>(QDir(folder).entryList(QDir::Files).size()), QFileInfo(archive).size() / 1048576.0,
                qPrintable(book.prompts().messages().join(QStringLiteral(" / "))));
    std::printf("plain copy: %6lld ms  %7.1f MB/s\n", static_cast<long long>(copyMs), mbPerSecond(bytes, copyMs));
    std::printf("backup:     %6lld ms  %7.1f MB/s  (%.2fx the copy's time; aim 3x)\n", static_cast<long long>(backupMs),
                mbPerSecond(bytes, backupMs), copyMs > 0 ? double(backupMs) / double(copyMs) : 0.0);
    std::printf("restore:    %6lld ms  %7.1f MB/s  (%.2fx the copy's time; aim 2x)\n", static_cast<long long>(restoreMs),
                mbPerSecond(bytes, restoreMs), copyMs > 0 ? double(restoreMs) / double(copyMs) : 0.0);
}

void tableImport()
{
    TemplateCopy source;
    fillLedger(source.connection(), kLedgerRows);
    TemplateCopy copied;
    TemplateCopy bare;

    QElapsedTimer timer;
    timer.start();
    {
        platform::db::TransactionGuard transaction(copied.connection());
        books::TableCopier(source.connection(), copied.connection(), QStringLiteral("Kontoposition")).copy(books::CopyMode::Replace);
        transaction.commit();
    }
    const qint64 copierMs = timer.elapsed();

    // The same rows read and written by one bare prepared insert of every column.
    const QString columns = QStringLiteral(
        "Buchung_Nr, Konto_Nr, Konto_Name, Gegenkonto_Nr, GegenKonto_Name, Beleg_Nr, BelegDatum, BuchungsDatum, Text1, "
        "Text2, SollBasis, HabenBasis, SHBasis, Soll, Haben, SH, FremdWaehrung, MwStID, KostenStelle_ID, "
        "ErtragsKonto_Nr, ErtragsKonto, UStKonto_Nr, UStKonto");
    const QStringList names = columns.split(QStringLiteral(", "));
    QStringList parameters;
    for (const QString& name : names)
        parameters << QLatin1Char(':') + name;
    timer.restart();
    {
        platform::db::TransactionGuard transaction(bare.connection());
        Statement(bare.connection(), QStringLiteral("delete from KontoPosition")).execute();
        Statement rows(source.connection(), QStringLiteral("select %1 from KontoPosition").arg(columns));
        Statement insert(bare.connection(), QStringLiteral("insert into KontoPosition (%1) values (%2)")
                                                .arg(columns, parameters.join(QStringLiteral(", "))));
        rows.execute();
        while (rows.next()) {
            for (int i = 0; i < names.size(); ++i)
                insert.set(names[i], rows.value(i));
            insert.execute();
        }
        transaction.commit();
    }
    const qint64 bareMs = timer.elapsed();
    std::printf("import of %d ledger rows: copier %lld ms, bare prepared inserts %lld ms (%.2fx; aim 1.5x)\n",
                kLedgerRows, static_cast<long long>(copierMs), static_cast<long long>(bareMs),
                bareMs > 0 ? double(copierMs) / double(bareMs) : 0.0);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const qint64 megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 200;
    backupAndRestore(megabytes * 1024 * 1024);
    tableImport();
    return 0;
}
