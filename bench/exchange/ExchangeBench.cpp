// Backs up a bookkeeping folder (a bookkeeping with ledger rows and other files, 200 MB unless the
// first argument gives another size in MB) through "Backup", restores it through "Restore" into
// an empty folder, and copies the same files plainly; prints MB/s of each and the ratios, and how
// many cores backup and restore kept busy (processor time over wall time: on a loaded machine
// the share it gets, not the threads it runs, limits them). Then
// imports 100,000 ledger rows ("Kontoposition", "Tabelle ersetzen") with the table copier and
// writes the same rows with one bare prepared insert; prints both times and their ratio. Each
// figure is the median of five rounds after a warm-up, every round with the disk's dirty pages
// written out before each timed step (a copy of 200 MB leaves them to the next step).

#include "common/BookSize.h"
#include "common/Options.h"
#include "common/Rounds.h"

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
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <functional>

using namespace testsupport;
using platform::db::Statement;
using benchsupport::Aim;
using benchsupport::Rounds;

namespace {

constexpr benchsupport::Sized kLedgerRows{100000, 1000};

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

double mbPerSecond(qint64 bytes, double ms)
{
    return ms > 0 ? static_cast<double>(bytes) / (1024.0 * 1024.0) / (ms / 1000.0) : 0.0;
}

// Processor seconds of the whole process, every thread.
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Times `work` after writing the disk's dirty pages out; `cores` gets the processor time it took
// over its wall time.
double settledMs(const std::function<void()>& work, double& cores)
{
    benchsupport::settleDisk();
    double cpu = 0;
    const double ms = benchsupport::msOf([&] {
        cpu = cpuSeconds();
        work();
        cpu = cpuSeconds() - cpu;
    });
    cores = ms > 0 ? cpu * 1000 / ms : 0;
    return ms;
}

// Times `work` after writing the disk's dirty pages out.
double settledMs(const std::function<void()>& work)
{
    benchsupport::settleDisk();
    return benchsupport::msOf(work);
}

void backupAndRestore(Rounds& rounds, qint64 targetBytes)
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

    const int files = static_cast<int>(QDir(folder).entryList(QDir::Files).size());
    exchange::DataExchange& exchange = book.session().Exchange();
    qint64 archiveBytes = 0;
    rounds.run([&](int round) {
        // A backup's name is kept in the bookkeeping: each round makes its own.
        const QString name = QStringLiteral("Bench%1").arg(round + 1);
        book.prompts().clearMessages();
        QTemporaryDir plain;
        const double copyMs = settledMs([&] {
            for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files))
                QFile::copy(file.absoluteFilePath(), QDir(plain.path()).filePath(file.fileName()));
        });

        QTemporaryDir destination;
        book.session().dialogs().bind(exchange.Backup(), [&](exchange::TBackup& dialog) {
            dialog.FormShow();
            dialog.eSave = name;
            dialog.tvSource = folder;
            dialog.tvDestination = destination.path();
            dialog.ePassword = QStringLiteral("Bench-Passwort");
            dialog.bOKClick();
        });
        double backupCores = 0;
        const double backupMs = settledMs([&] { exchange.mBackupClick(); }, backupCores);
        const QString archive = QDir(destination.path()).filePath(name + QStringLiteral(".fxc"));
        archiveBytes = QFileInfo(archive).size();

        QTemporaryDir restored;
        book.session().dialogs().bind(exchange.Restore(), [&](exchange::TRestore& dialog) {
            dialog.FormShow();
            dialog.tvSource = archive;
            dialog.tvDestination = restored.path();
            dialog.ePassword = QStringLiteral("Bench-Passwort");
            dialog.bOKClick();
        });
        double restoreCores = 0;
        const double restoreMs = settledMs([&] { exchange.mRestoreClick(); }, restoreCores);
        rounds.check(archiveBytes > 0 && folderBytes(restored.path()) == bytes,
                     "the archive restores the folder: " + book.prompts().messages().join(QStringLiteral(" / ")).toStdString());
        rounds.record("plain copy, MB/s", mbPerSecond(bytes, copyMs));
        rounds.record("backup, MB/s", mbPerSecond(bytes, backupMs));
        rounds.record("restore, MB/s", mbPerSecond(bytes, restoreMs));
        rounds.record("backup / plain copy", backupMs / copyMs);
        rounds.record("restore / plain copy", restoreMs / copyMs);
        rounds.record("backup, cores busy", backupCores);
        rounds.record("restore, cores busy", restoreCores);
    });
    std::printf("folder: %.1f MB in %d files, archive %.1f MB\n", bytes / 1048576.0, files, archiveBytes / 1048576.0);
    rounds.print("plain copy, MB/s", Aim::none(), "MB/s");
    rounds.print("backup, MB/s", Aim::none(), "MB/s");
    rounds.print("restore, MB/s", Aim::none(), "MB/s");
    rounds.print("backup / plain copy", Aim::atMost(3.0));
    rounds.print("restore / plain copy", Aim::atMost(2.0));
    rounds.print("backup, cores busy", Aim::none());
    rounds.print("restore, cores busy", Aim::none());
}

// The rows of `source` read and written by one bare prepared insert of every column.
void insertBare(platform::db::Connection& source, platform::db::Connection& target)
{
    const QString columns = QStringLiteral(
        "Buchung_Nr, Konto_Nr, Konto_Name, Gegenkonto_Nr, GegenKonto_Name, Beleg_Nr, BelegDatum, BuchungsDatum, Text1, "
        "Text2, SollBasis, HabenBasis, SHBasis, Soll, Haben, SH, FremdWaehrung, MwStID, KostenStelle_ID, "
        "ErtragsKonto_Nr, ErtragsKonto, UStKonto_Nr, UStKonto");
    const QStringList names = columns.split(QStringLiteral(", "));
    QStringList parameters;
    for (const QString& name : names)
        parameters << QLatin1Char(':') + name;
    platform::db::TransactionGuard transaction(target);
    Statement(target, QStringLiteral("delete from KontoPosition")).execute();
    Statement rows(source, QStringLiteral("select %1 from KontoPosition").arg(columns));
    Statement insert(target, QStringLiteral("insert into KontoPosition (%1) values (%2)")
                                 .arg(columns, parameters.join(QStringLiteral(", "))));
    rows.execute();
    while (rows.next()) {
        for (int i = 0; i < names.size(); ++i)
            insert.set(names[i], rows.value(i));
        insert.execute();
    }
    transaction.commit();
}

void tableImport(Rounds& rounds)
{
    TemplateCopy source;
    fillLedger(source.connection(), kLedgerRows);
    rounds.run([&](int index) {
        TemplateCopy copied;
        TemplateCopy bare;
        double copierMs = 0;
        double bareMs = 0;
        const auto copy = [&] {
            copierMs = settledMs([&] {
                platform::db::TransactionGuard transaction(copied.connection());
                books::TableCopier(source.connection(), copied.connection(), QStringLiteral("Kontoposition"))
                    .copy(books::CopyMode::Replace);
                transaction.commit();
            });
        };
        const auto insert = [&] { bareMs = settledMs([&] { insertBare(source.connection(), bare.connection()); }); };
        benchsupport::bothInTurn(index, copy, insert);
        rounds.check(scalar(copied.connection(), QStringLiteral("select count(*) from KontoPosition")) == kLedgerRows,
                     "the copier imports every ledger row");
        rounds.record("table import by the copier, ms", copierMs);
        rounds.record("bare prepared inserts, ms", bareMs);
        rounds.record("copier / bare inserts", copierMs / bareMs);
    });
    std::printf("import of %d ledger rows:\n", int{kLedgerRows});
    rounds.print("table import by the copier, ms", Aim::none(), "ms");
    rounds.print("bare prepared inserts, ms", Aim::none(), "ms");
    rounds.print("copier / bare inserts", Aim::atMost(1.5));
}

}  // namespace

int main(int argc, char** argv)
{
    benchsupport::readOptions(argc, argv);
    QCoreApplication application(argc, argv);
    const qint64 megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : benchsupport::Sized{200, 10};
    Rounds rounds;
    backupAndRestore(rounds, megabytes * 1024 * 1024);
    tableImport(rounds);
    return rounds.exitCode();
}
