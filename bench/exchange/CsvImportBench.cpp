// Imports a booking file of 2,000 lines (plain, VAT by the accounts' proposal and by the file's
// code, foreign currency, debtor invoices and their payments) through the booking import's
// "Import", and posts the same bookings by a poster, each in its own transaction, into a second
// bookkeeping; prints the check pass alone and the ratio, then both against bare prepared writes
// of the same rows with the page writes per line; each the median of five rounds after a warm-up,
// with forced writes on (half the lines) and then off.

#include "common/BookSize.h"
#include "common/BookingImport.h"
#include "common/Options.h"
#include "common/WriteCost.h"

#include "support/PostingBookkeeping.h"
#include "support/TestSession.h"
#include "support/WriteModes.h"

#include "exchange/TCSVBuchungenImport.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace testsupport;
using benchsupport::BareBooking;
using benchsupport::WriteCost;
using benchsupport::measureWrites;
using benchsupport::recordCost;

namespace {

struct Line {
    QString beleg;
    int soll;
    int haben;
    Money amount;
    QString code;   // the file's code; empty keeps the proposal
};

Line lineOf(int i)
{
    const Money amount = Money::fromCents(1000 + (i * 7919) % 500000);
    switch (i % 6) {
    case 0: return {QStringLiteral("P%1").arg(i), 1000, 1020, amount, {}};
    case 1: return {QStringLiteral("E%1").arg(i), 4000, 1020, amount, {}};
    case 2: return {QStringLiteral("V%1").arg(i), 1020, 3200, amount, QStringLiteral("V77N")};
    case 3: return {QStringLiteral("F%1").arg(i), 1025, 1020, amount, {}};
    case 4: return {QStringLiteral("R%1").arg(i), 100001, 3200, amount, QStringLiteral("e")};
    default: return {QStringLiteral("R%1").arg(i - 1), 1020, 100001, Money::fromCents(1000 + ((i - 1) * 7919) % 500000), {}};
    }
}

QByteArray fileOf(int n, bool brokenAtEnd)
{
    QByteArray bytes = "Belegdatum;Buchungsdatum;Beleg;Text;Sollkonto;Habenkonto;Betrag;MwSt-Code\r\n";
    for (int i = 0; i < n; ++i) {
        const Line l = lineOf(i);
        const QString date = QDate(2025, 1, 1).addDays((i / 6) % 360).toString(QStringLiteral("dd.MM.yyyy"));
        bytes += QStringLiteral("%1;%1;%2;Bench %3;%4;%5;%6;%7\r\n")
                     .arg(date, l.beleg, QString::number(i), QString::number(l.soll), QString::number(l.haben),
                          l.amount.toString(), l.code)
                     .toLatin1();
    }
    if (brokenAtEnd)
        bytes += "01.01.2025;01.01.2025;X;x;1000;1020;kein Betrag;\r\n";
    return bytes;
}

WriteCost import(InSession<PostingBookkeeping>& books, const QString& path, int lines)
{
    exchange::TCSVBuchungenImport& form = benchsupport::bookingImportOf(books, path);
    const WriteCost cost = measureWrites(books.connection(), lines, [&] { form.cxButton1Click(); });
    form.FormClose();
    return cost;
}

QString write(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    QFile file(dir.filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
    return file.fileName();
}

// The bare counterpart of line `i`: its journal and ledger rows on chart accounts (the debtor's
// invoice and payment on the collective account, without the partner's rows and items).
BareBooking bareLine(int i)
{
    const Line l = lineOf(i);
    const QDate date = QDate(2025, 1, 1).addDays((i / 6) % 360);
    switch (i % 6) {
    case 1: return BareBooking::withVat(date, l.beleg, 4000, 1020, l.amount, QStringLiteral("E77"), 1170, BareBooking::Tax::Input);
    case 2: return BareBooking::withVat(date, l.beleg, 1020, 3200, l.amount, l.code, 2200, BareBooking::Tax::Output);
    case 4: return BareBooking::plain(date, l.beleg, 1100, 3200, l.amount);
    case 5: return BareBooking::plain(date, l.beleg, 1020, 1100, l.amount);
    default: return BareBooking::plain(date, l.beleg, l.soll, l.haben, l.amount);
    }
}

// One round: the import of `n` lines against a poster and bare prepared writes, in the write mode
// set for new databases; the imported books must be sound and hold every line.
void round(benchsupport::Rounds& rounds, int n, int index)
{
    QTemporaryDir dir;
    testsupport::InSession<testsupport::PostingBookkeeping> imported;
    testsupport::InSession<testsupport::PostingBookkeeping> direct;

    const WriteCost check = import(imported, write(dir, "kaputt.csv", fileOf(n, true)), n);
    const QString broken = imported.prompts().lastMessage();
    const QString file = write(dir, "buchungen.csv", fileOf(n, false));
    benchsupport::settleDisk();
    const WriteCost importing = import(imported, file, n);
    const QString said = imported.prompts().lastMessage();

    direct.session().State().In_BuchungsDatum = true;
    benchsupport::settleDisk();
    const WriteCost poster = measureWrites(direct.connection(), n, [&] {
        for (int i = 0; i < n; ++i) {
            const Line l = lineOf(i);
            posting::Booking r = direct.request(l.soll, l.haben, "0", std::nullopt);
            r.BelegDatum = QDate(2025, 1, 1).addDays((i / 6) % 360);
            r.BuchungsDatum = r.BelegDatum;
            r.Text = QStringLiteral("Bench %1").arg(i);
            r.Beleg_Nr = l.beleg;
            r.BasisBetrag = l.amount;
            if (l.soll == 1025)
                r.FWBetrag = l.amount;
            if (l.haben == 100001) {
                r.OPBeleg_Nr = l.beleg;
                r.Beleg_Nr = QStringLiteral("Z%1").arg(i);
            }
            if (!l.code.isEmpty())
                r.MwSt_Code = l.code == QStringLiteral("e") ? QString() : l.code;
            direct.post(r);
        }
    });
    benchsupport::settleDisk();
    const WriteCost bare = benchsupport::bareBaseline(n, bareLine);

    rounds.check(imported.rows("Buchung") == n && direct.rows("Buchung") == n,
                 "every line imported and posted: " + said.toStdString());
    const QStringList violations = imported.bookViolations();
    rounds.check(violations.isEmpty(), "the imported books are sound: " + violations.join('\n').toStdString());
    rounds.record("check pass alone (broken last line), ms", check.ms);
    rounds.record("import / Poster", importing.ms / poster.ms);
    recordCost(rounds, "bare", bare, bare);
    recordCost(rounds, "import", importing, bare);
    recordCost(rounds, "Poster", poster, bare);
    if (index < 0)   // the warm-up says what both files gave
        std::printf("the broken file: %s\nthe import: %s\n", qPrintable(broken), qPrintable(said));
}

bool run(int n)
{
    if (testsupport::forcedWrites())
        std::printf("(half the lines of a run without forced writes: every commit waits for the disk)\n");
    std::printf("%d lines a round\n", n);
    benchsupport::Rounds rounds;
    rounds.run([&](int index) { round(rounds, n, index); });
    rounds.print("check pass alone (broken last line), ms", benchsupport::Aim::none(), "ms");
    rounds.print("import / Poster", benchsupport::Aim::atMost(1.3));
    benchsupport::printCosts(rounds, {"bare", "import", "Poster"});
    return rounds.sound();
}

}  // namespace

int main(int argc, char** argv)
{
    benchsupport::readOptions(argc, argv);
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : benchsupport::Sized{2000, 60};
    // Forced writes cost a disk write per page: half the lines keep that run within minutes.
    return testsupport::forEachWriteMode([n](const testsupport::WriteMode& mode) { return run(mode.forced ? n / 2 : n); })
               ? 0
               : 1;
}
