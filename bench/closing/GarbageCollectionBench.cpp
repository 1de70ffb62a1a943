// Where cooperative garbage collection could cost: the reads right after a mass update meet the
// old record versions the update left, and under the cooperative policy the reader removes them
// itself, where the engine's own policy leaves them to its background collector. On a grown year
// (20,000 bookings on 1,000 accounts, 5,000 open items) each round runs, with the program's
// cooperative collection and with the engine's own, one after the other, which first alternating:
// "Stapel buchen" of 1,000 pending rows, the trial balance computed and shown right after, the
// booking import of 1,000 lines, and the year-end closing right after. Both ways must close to the
// same balances. Each figure is the median of five rounds after a warm-up; forced writes off.

#include "common/BookSize.h"
#include "common/BookingImport.h"
#include "common/Options.h"
#include "common/Rounds.h"

#include "YearFill.h"

#include "support/GarbageCollection.h"
#include "support/TempDatabase.h"
#include "support/YearBookkeeping.h"

#include "app/Session.h"
#include "app/TForm1.h"
#include "app/print/PrintDispatch.h"
#include "books/datamodule/PendingBookingStore.h"
#include "books/datamodule/TDataModule1.h"
#include "books/generators/Generators.h"
#include "closing/Statements.h"
#include "journal/BatchPosting.h"
#include "platform/db/AttachmentParameters.h"
#include "platform/db/TransactionGuard.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/ModalDialogs.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

namespace {

using platform::Money;
using platform::db::GarbageCollection;

constexpr benchsupport::Sized kBookings{20000, 500};
constexpr benchsupport::Sized kPendingRows{1000, 20};
constexpr benchsupport::Sized kImportLines{1000, 20};

const char* nameOf(GarbageCollection policy)
{
    return policy == GarbageCollection::Cooperative ? "cooperative" : "engine's own";
}

// Booking `i` of a mix that leaves old versions where the program's writers leave them: balances
// of chart accounts, with and without VAT, and debtor invoices whose items the next line pays.
struct Line {
    QDate date;
    QString beleg;
    int soll;
    int haben;
    Money amount;
    QString opBeleg;   // the invoice a payment settles
};

Line lineOf(const QString& prefix, int i)
{
    const QDate date = QDate(2025, 1, 1).addDays((i / 4) % 360);
    const Money amount = Money::fromCents(1000 + (i * 7919) % 500000);
    const Money invoiced = Money::fromCents(1000 + ((i - 1) * 7919) % 500000);
    switch (i % 4) {
    case 0: return {date, prefix + QString::number(i), 1000, 1020, amount, {}};
    case 1: return {date, prefix + QString::number(i), 4000, 1020, amount, {}};
    case 2: return {date, prefix + QString::number(i), 100001, 3200, amount, {}};
    default: return {date, prefix + QString::number(i), 1020, 100001, invoiced, prefix + QString::number(i - 1)};
    }
}

void stagePendingRows(testsupport::YearBookkeeping& book, int n)
{
    books::GeneratorDraw numbers(book.connection(), books::Generator::CBuchungNr);
    platform::db::TransactionGuard transaction(book.connection());
    for (int i = 0; i < n; ++i) {
        const Line line = lineOf(QStringLiteral("S"), i);
        books::CBuchungRow row;
        row.CBuchung_Nr = numbers.next();
        row.BelegDatum = line.date;
        row.BuchungsDatum = line.date;
        row.Text1 = QStringLiteral("Stapel %1").arg(i);
        row.Beleg_Nr = line.beleg;
        row.OPBeleg_Nr = line.opBeleg;
        row.BasisBetrag = line.amount;
        row.SollKonto_Nr = line.soll;
        row.Soll = book.label(line.soll);
        row.HabenKonto_Nr = line.haben;
        row.Haben = book.label(line.haben);
        book.session().DataModule1().PendingBookings().insert(row);
    }
    transaction.commit();
}

// A booking file of `n` lines of the mix; a payment names the invoice it settles by its voucher.
QString writeBookingFile(const QTemporaryDir& dir, int n)
{
    QByteArray bytes = "Belegdatum;Buchungsdatum;Beleg;Text;Sollkonto;Habenkonto;Betrag;MwSt-Code\r\n";
    for (int i = 0; i < n; ++i) {
        const Line line = lineOf(QStringLiteral("I"), i);
        const QString date = line.date.toString(QStringLiteral("dd.MM.yyyy"));
        bytes += QStringLiteral("%1;%1;%2;Import %3;%4;%5;%6;\r\n")
                     .arg(date, line.opBeleg.isEmpty() ? line.beleg : line.opBeleg, QString::number(i),
                          QString::number(line.soll), QString::number(line.haben), line.amount.toString())
                     .toLatin1();
    }
    QFile file(dir.filePath(QStringLiteral("buchungen.csv")));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write the booking file");
    return file.fileName();
}

// The trial balance of the whole period computed and laid out, as "Saldenliste" and "Drucken" do.
void trialBalance(app::Session& session)
{
    closing::TSaldenQuery& salden = session.Statements().SaldenQuery();
    salden.FormShow();
    salden.cxRadioButton1Click();
    salden.cxButton1Click();
    session.PrintDispatcher().SaldenListe = true;
    session.Form1().ActivePage = app::TForm1::Page::Erfolgsrechnung;
    session.Form1().run(books::Command::PrintClick);
}

const char* const kSteps[] = {"Stapel buchen", "trial balance right after", "booking import",
                              "year-end right after"};
constexpr int kStepCount = 4;

struct Side {
    double ms[kStepCount] = {};              // of each step, in the order of kSteps
    std::map<std::int64_t, Money> balances;   // of the new period, after the closing
};

// One way's run on a grown year of its own, made under `policy`.
Side runOneWay(benchsupport::Rounds& rounds, GarbageCollection policy)
{
    platform::db::setEmbeddedGarbageCollection(policy);
    const std::string way = nameOf(policy);
    Side side;
    testsupport::YearBookkeeping book;
    fillYear(book, kBookings);
    app::Session& session = book.session();
    rounds.check(testsupport::backgroundCollectorRuns(book.connection()) == (policy == GarbageCollection::EngineDefault),
                 way + ": the file runs with that garbage collection");
    int pages = 0;
    session.dialogs().bind(session.Reports().Preview(), [&](platform::report::ReportPreview& preview) {
        pages += static_cast<int>(preview.Report.pages.size());
    });
    session.dialogs().bind(session.Statements().SaldenQuery(), [](closing::TSaldenQuery&) {});

    stagePendingRows(book, kPendingRows);
    int posted = 0;
    side.ms[0] = benchsupport::msOf([&] {
        for (const auto& row : session.Batch().bBookingOutClick())
            posted += row.outcome.committed() ? 1 : 0;
    });
    rounds.check(posted == kPendingRows, way + ": Stapel buchen posts every row: " + book.prompts().lastMessage().toStdString());
    side.ms[1] = benchsupport::msOf([&] { trialBalance(session); });
    rounds.check(pages > 0, way + ": the trial balance is laid out");

    QTemporaryDir dir;
    const QString file = writeBookingFile(dir, kImportLines);
    const qint64 journalBefore = testsupport::scalar(book.connection(), QStringLiteral("select count(*) from Buchung"));
    exchange::TCSVBuchungenImport& import = benchsupport::bookingImportOf(book, file);
    side.ms[2] = benchsupport::msOf([&] { import.cxButton1Click(); });
    import.FormClose();
    rounds.check(testsupport::scalar(book.connection(), QStringLiteral("select count(*) from Buchung")) - journalBefore
                     == kImportLines,
                 way + ": the import books every line: " + book.prompts().lastMessage().toStdString());

    bool closed = false;
    side.ms[3] = benchsupport::msOf([&] {
        closed = book.close() == closing::PeriodClosing::Outcome::Closed;
    });
    rounds.check(closed, way + ": the year closes: " + book.prompts().messages().join(u'\n').toStdString());
    side.balances = balancesOf(session.UniDBConnection1());
    return side;
}

void record(benchsupport::Rounds& rounds, const Side& cooperative, const Side& engine)
{
    double total[2] = {};
    for (int step = 0; step < kStepCount; ++step) {
        rounds.record(std::string("cooperative: ") + kSteps[step], cooperative.ms[step]);
        rounds.record(std::string("engine's own: ") + kSteps[step], engine.ms[step]);
        rounds.record(std::string("cooperative / engine's own: ") + kSteps[step], cooperative.ms[step] / engine.ms[step]);
        total[0] += cooperative.ms[step];
        total[1] += engine.ms[step];
    }
    rounds.record("cooperative / engine's own: all four steps", total[0] / total[1]);
}

}  // namespace

int main(int argc, char* argv[])
{
    benchsupport::readOptions(argc, argv);
    QApplication application(argc, argv);
    std::printf("a year of %d bookings a round; %d pending rows, %d import lines; forced writes off\n",
                static_cast<int>(kBookings), static_cast<int>(kPendingRows), static_cast<int>(kImportLines));
    std::fflush(stdout);

    benchsupport::Rounds rounds;
    rounds.run([&](int round) {
        Side cooperative;
        Side engine;
        benchsupport::bothInTurn(
            round, [&] { cooperative = runOneWay(rounds, GarbageCollection::Cooperative); },
            [&] { engine = runOneWay(rounds, GarbageCollection::EngineDefault); });
        rounds.check(!cooperative.balances.empty() && cooperative.balances == engine.balances,
                     "both ways close the year to the same balances");
        record(rounds, cooperative, engine);
    });
    platform::db::setEmbeddedGarbageCollection(GarbageCollection::Cooperative);
    for (const std::string& figure : rounds.figures()) {
        const bool ratio = figure.rfind("cooperative / ", 0) == 0;
        rounds.print(figure, benchsupport::Aim::none(), ratio ? "" : "ms");
    }
    return rounds.exitCode();
}
