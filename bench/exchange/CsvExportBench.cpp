// Exports a journal of 100,000 rows (plain, VAT codes, foreign amounts, payments of debtors,
// merged split bookings with three positions) and 20,000 debtors with an open item each, file by
// file, beside a bare read of the same rows; prints rows/s and the ratio (aim within 1.5). Then
// imports 20,000 debtors through the debtor import into a fresh bookkeeping.

#include "common/BookSize.h"
#include "common/Options.h"
#include "common/Rounds.h"

#include "support/PostingBookkeeping.h"
#include "support/TestSession.h"

#include "exchange/CsvExportFiles.h"
#include "exchange/CsvImportForms.h"
#include "exchange/CsvImports.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <utility>

using namespace testsupport;
using platform::db::Statement;

namespace {

// Writes the journal in one transaction, its row kind chosen by i % 5: 1 is an expense on 4000
// with code E77; 2 books on 1025 with a foreign amount equal to the base amount; 3 credits account
// 100000 + i % 20000 with open item R(i % 20000); 4 with i % 10 == 4 gets Soll account 0 and three
// positions. Every other row books 1000 / 1020 with code "e". Example: i = 14 gives a split
// booking, while i = 9 stays plain.
void fillJournal(PostingBookkeeping& books, int rows)
{
    platform::db::Connection& connection = books.connection();
    platform::db::TransactionGuard transaction(connection);
    Statement journal(connection, QStringLiteral(
        "insert into Buchung (Buchung_Nr, BelegDatum, BuchungsDatum, Text1, SollKonto_Nr, HabenKonto_Nr, Betrag, "
        "BasisBetrag, Beleg_Nr, OPBeleg_Nr, MwSt_Code) values (:Nr, :D, :D, :T, :S, :H, :Betrag, :Basis, :Beleg, "
        ":OP, :Code)"));
    Statement position(connection, QStringLiteral(
        "insert into BookingPositions (ID, Booking_Nr, GegenKonto_Nr, Text, Betrag, BasisBetrag) "
        "values (:ID, :B, :G, :T, 0, :Basis)"));
    // Counts across the whole journal, so position IDs are unique and start at 1.
    int positionId = 0;
    for (int i = 1; i <= rows; ++i) {
        // Cents from 1000 to 500999; i = 1 gives 8919 cents, i.e. 89.19.
        const Money amount = Money::fromCents(1000 + (i * 7919) % 500000);
        int soll = 1000, haben = 1020;
        Money foreign;
        QString code = QStringLiteral("e"), op;
        switch (i % 5) {
        case 1: soll = 4000; code = QStringLiteral("E77"); break;
        case 2: soll = 1025; foreign = amount; break;
        case 3: soll = 1020; haben = 100000 + i % 20000; op = QStringLiteral("R%1").arg(i % 20000); break;
        case 4: if (i % 10 == 4) soll = 0; break;
        default: break;
        }
        journal.setInt(QStringLiteral("Nr"), i)
            .setDate(QStringLiteral("D"), QDate(2025, 1, 1).addDays(i % 360))
            .setString(QStringLiteral("T"), QStringLiteral("Bench %1").arg(i))
            .setInt(QStringLiteral("S"), soll)
            .setInt(QStringLiteral("H"), haben)
            .setMoney(QStringLiteral("Betrag"), foreign)
            .setMoney(QStringLiteral("Basis"), amount)
            .setString(QStringLiteral("Beleg"), QStringLiteral("B%1").arg(i))
            .setString(QStringLiteral("OP"), op)
            .setString(QStringLiteral("Code"), code)
            .execute();
        // Runs only for rows whose Soll account was set to 0 above, adding three positions of the
        // row's full amount on 4000.
        for (int p = 0; soll == 0 && p < 3; ++p) {
            position.setInt(QStringLiteral("ID"), ++positionId)
                .setInt(QStringLiteral("B"), i)
                .setInt(QStringLiteral("G"), 4000)
                .setString(QStringLiteral("T"), QStringLiteral("Position %1").arg(p))
                .setMoney(QStringLiteral("Basis"), amount)
                .execute();
        }
    }
    // Every row and position becomes visible in this single commit.
    transaction.commit();
}

// Debtor i gets number 300000 + i, an account of the same number in column 6 and one open item
// numbered 900000 + i of 1000 + i cents. All of them commit in one transaction.
void fillPartners(PostingBookkeeping& books, int partners)
{
    platform::db::Connection& connection = books.connection();
    platform::db::TransactionGuard transaction(connection);
    Statement debtor(connection, QStringLiteral(
        "insert into Debitoren (Debitor_Nr, Name, Strasse, PLZ, Ort, MahnenNach, SkontoTage, SkontoSatz, Waehrung) "
        "values (:Nr, :N, 'Weg 1', '3000', 'Bern', 30, 10, 2.5, 'CHF')"));
    Statement konto(connection, QStringLiteral("insert into Konto (Spalten_Nr, Konto_Nr, Name) values (6, :Nr, :N)"));
    Statement item(connection, QStringLiteral(
        "insert into Debitoren_OP (OP_Nr, Debitor_Nr, BelegDatum, Beleg, Text1, SkontoDatum, MahnDatum, OffenerBetrag) "
        "values (:Nr, :P, '2025-03-01', :B, 'Rechnung', '2025-03-11', '2025-03-31', :A)"));
    for (int i = 0; i < partners; ++i) {
        const int nr = 300000 + i;
        const QString name = QStringLiteral("Kunde %1").arg(i);
        debtor.setInt(QStringLiteral("Nr"), nr).setString(QStringLiteral("N"), name).execute();
        konto.setInt(QStringLiteral("Nr"), nr).setString(QStringLiteral("N"), name).execute();
        item.setInt(QStringLiteral("Nr"), 900000 + i)
            .setInt(QStringLiteral("P"), nr)
            .setString(QStringLiteral("B"), QStringLiteral("R%1").arg(i))
            .setMoney(QStringLiteral("A"), Money::fromCents(1000 + i))
            .execute();
    }
    transaction.commit();
}

// The rows of a query read and dropped: what the export cannot be faster than. In milliseconds.
double bareRead(platform::db::Connection& connection, const QString& sql, int& rows)
{
    // Adds up the lengths of every non-null column so the read must fetch each value; the `sink <
    // 0` term keeps the sum in use without changing the time.
    qsizetype sink = 0;
    const double ms = benchsupport::msOf([&] {
        // Reads under the same snapshot isolation that exportMs uses, so both timings read alike.
        platform::db::TransactionGuard snapshot(connection, platform::db::Isolation::Snapshot);
        Statement select(connection, sql);
        select.execute();
        // Reset inside the timed work, so `rows` holds the count of a single pass over the result.
        rows = 0;
        while (select.next()) {
            for (int c = 0; c < select.columnCount(); ++c)
                sink += select.isNull(c) ? 0 : select.getString(c).size();
            ++rows;
        }
        select.close();
    });
    // `sink` is never negative, so this adds nothing.
    return ms + (sink < 0 ? 1 : 0);
}

// Times one export of `file` under a snapshot and sets `bytes` to the size of what exportFile
// returns.
double exportMs(PostingBookkeeping& books, exchange::CsvExportFile file, qsizetype& bytes)
{
    return benchsupport::msOf([&] {
        platform::db::TransactionGuard snapshot(books.connection(), platform::db::Isolation::Snapshot);
        // Account lookups come from the session's account collection; the second member is left
        // empty.
        const exchange::CsvExportLookups lookups{*books.session().ContoCollection(), {}};
        bytes = exchange::exportFile(file, books.connection(), lookups).size();
    });
}

}  // namespace

int main(int argc, char** argv)
{
    // Options are read before QCoreApplication is built from the same arguments.
    benchsupport::readOptions(argc, argv);
    QCoreApplication app(argc, argv);
    // The first argument overrides the journal size and the second the number of debtors;
    // otherwise the Sized default applies.
    const int journalRows = argc > 1 ? std::atoi(argv[1]) : benchsupport::Sized{100000, 1000};
    const int partners = argc > 2 ? std::atoi(argv[2]) : benchsupport::Sized{20000, 200};
    testsupport::InSession<testsupport::PostingBookkeeping> books;
    fillJournal(books, journalRows);
    fillPartners(books, partners);
    // Reloads the account collection after the direct inserts above; a failed reload ends the run
    // with exit code 1.
    if (!books.reloadCollection())
        return 1;

    struct File {
        exchange::CsvExportFile file;
        QString bareSql;
    };
    // Pairs each export with a bare query over the same columns. The journal's left join gives a
    // split booking one row per position and every other booking one row with null position
    // columns.
    const File files[] = {
        {exchange::CsvExportFile::Buchungen,
         QStringLiteral("select b.Buchung_Nr, b.BelegDatum, b.BuchungsDatum, b.Text1, b.SollKonto_Nr, b.HabenKonto_Nr, "
                        "b.Betrag, b.BasisBetrag, b.Beleg_Nr, b.OPBeleg_Nr, b.MwSt_Code, p.GegenKonto_Nr, p.Text, "
                        "p.Betrag, p.BasisBetrag from Buchung b left join BookingPositions p on p.Booking_Nr = "
                        "b.Buchung_Nr order by b.Buchung_Nr, p.ID")},
        {exchange::CsvExportFile::Debitoren,
         QStringLiteral("select Debitor_Nr, Name, Strasse, PLZ, Ort, MahnenNach, SkontoTage, SkontoSatz from Debitoren "
                        "order by Debitor_Nr")},
        {exchange::CsvExportFile::Sachkonten,
         QStringLiteral("select Konto_Nr, Name, Kategorie, Spalten_Nr from Konto order by Konto_Nr, Spalten_Nr")},
        {exchange::CsvExportFile::OPDebitoren,
         QStringLiteral("select Debitor_Nr, BelegDatum, Beleg, Text1, SkontoDatum, MahnDatum, MwSt_Konto_Nr, "
                        "OffenerBetrag from Debitoren_OP order by OP_Nr")},
    };
    benchsupport::Rounds rounds;
    std::map<QString, std::pair<int, qsizetype>> sizes;   // rows and bytes of each file
    // Each round times the bare read and the export of every file; the round index goes to
    // bothInTurn along with both steps.
    rounds.run([&](int index) {
        for (const File& f : files) {
            const QString name = exchange::fileNameOf(f.file);
            int rows = 0;
            qsizetype bytes = 0;
            double bare = 0;
            double exported = 0;
            benchsupport::bothInTurn(
                index, [&] { bare = bareRead(books.connection(), f.bareSql, rows); },
                [&] { exported = exportMs(books, f.file, bytes); });
            // A file with no rows read or no bytes written fails the round's check.
            rounds.check(rows > 0 && bytes > 0, name.toStdString() + ": rows read and written");
            // Overwritten each round, so the sizes printed below come from the last round.
            sizes[name] = {rows, bytes};
            // The bare read's row count also serves the export. Example: 100,000 rows in 500 ms
            // gives 200,000 rows/s.
            rounds.record(name.toStdString() + ": export, rows/s", rows / exported * 1000.0);
            rounds.record(name.toStdString() + ": bare read, rows/s", rows / bare * 1000.0);
            // Above 1 means the export took longer than reading the same rows; the aim printed
            // below is at most 1.5.
            rounds.record(name.toStdString() + ": export / bare read", exported / bare);
        }
    });
    for (const File& f : files) {
        const QString name = exchange::fileNameOf(f.file);
        std::printf("%s: %d rows, %lld bytes\n", qPrintable(name), sizes[name].first, static_cast<long long>(sizes[name].second));
        rounds.print(name.toStdString() + ": export, rows/s", benchsupport::Aim::none(), "/s");
        rounds.print(name.toStdString() + ": bare read, rows/s", benchsupport::Aim::none(), "/s");
        rounds.print(name.toStdString() + ": export / bare read", benchsupport::Aim::atMost(1.5));
    }

    // 20,000 debtors through the debtor import into a fresh bookkeeping.
    QTemporaryDir dir;
    // Semicolon-separated with CRLF line ends, like the rows appended below.
    QByteArray csv = "Debitor_Nr;Name;Mahn-Tage;Skonto-Tage;Skonto-Satz;Strasse;PLZ;Ort\r\n";
    for (int i = 0; i < partners; ++i)
        csv += QStringLiteral("%1;Kunde %2;30;10;2.5;Weg 1;3000;Bern\r\n").arg(300000 + i).arg(i).toLatin1();
    QFile out(dir.filePath(QStringLiteral("Debitoren.csv")));
    // A failed open or a short write ends the run with exit code 1.
    if (!out.open(QIODevice::WriteOnly) || out.write(csv) != csv.size())
        return 1;
    out.close();
    QString said;
    // Every round imports into its own new bookkeeping, so the count of new debtors can be
    // compared with `partners`.
    rounds.run([&](int) {
        testsupport::InSession<testsupport::PostingBookkeeping> fresh;
        exchange::CsvImportForm& form = fresh.session().CsvImports().CSVDebitorenImport();
        form.FormShow();
        // The file answer is queued before the click that asks for a file.
        fresh.prompts().expectOpenFile(out.fileName());
        form.cxButtonEdit1PropertiesButtonClick();
        // Sets each column choice to the label of the import kind's field at the same position.
        for (std::size_t f = 0; f < form.cxComboBox.size(); ++f)
            form.cxComboBox[f] = form.kind().fields[f].label;
        // The debtor count before the import, so the check counts only rows the import added.
        const int before = fresh.rows("Debitoren");
        // Dirty pages are written out before timing so earlier writes do not land in the import's
        // time.
        benchsupport::settleDisk();
        // Only the import button's click is timed; the setup above stays outside the measurement.
        const double ms = benchsupport::msOf([&] { form.cxButton1Click(); });
        // Keeps the first 60 characters of the import's last message for the check text and the
        // closing line.
        said = fresh.prompts().lastMessage().left(60);
        rounds.check(fresh.rows("Debitoren") - before == partners, "every debtor imported: " + said.toStdString());
        const QStringList violations = fresh.bookViolations();
        rounds.check(violations.isEmpty(), "the imported books are sound: " + violations.join('\n').toStdString());
        rounds.record("debtor import, lines/s", partners / ms * 1000.0);
    });
    std::printf("debtor import of %d lines -> %s\n", partners, qPrintable(said));
    rounds.print("debtor import, lines/s", benchsupport::Aim::none(), "/s");
    // The exit code reflects the checks recorded in both parts of the run.
    return rounds.exitCode();
}
