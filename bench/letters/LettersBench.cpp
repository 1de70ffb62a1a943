// 1,000 debtors with five items each (three invoiced, two due for dunning at levels 2 and 1):
// 1,000 collective invoices and 1,000 dunning letters filled, laid out and written to PDF, then
// recorded. Prints the fill, the layout, letters per second and the time per page against the
// journal report's time per page in the same round, each the median of five rounds after a warm-up
// (each round in fresh books: writing the letters records them). With a folder as its argument the
// PDFs stay there.

#include "app/Session.h"
#include "books/datamodule/ReportTables.h"
#include "partners/Letters.h"
#include "partners/Partners.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportTemplateFile.h"
#include "support/TemplateBookkeeping.h"
#include "support/TestSession.h"

#include "common/BookSize.h"
#include "common/Options.h"
#include "common/Rounds.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <numeric>

using namespace platform;

namespace {

// Number of debtors. Their numbers run from 100001 upward, both in fillDebtors and in run.
constexpr benchsupport::Sized kDebtors{1000, 20};
constexpr benchsupport::Sized kJournalRows{20000, 500};

// Writes every debtor and its five open items in a single transaction.
void fillDebtors(db::Connection& connection)
{
    db::TransactionGuard transaction(connection);
    db::Statement debtor(connection, QStringLiteral(
        "insert into Debitoren (Debitor_Nr, Anrede, Vorname, Name, VName, Strasse, PLZ, Ort, Land, Waehrung, SkontoSatz, SkontoTage) "
        "values (:Nr, 'Sehr geehrte Damen und Herren', '', :Name, :VName, 'Bahnhofstrasse 1', '8001', 'Zürich', 'Schweiz', 'CHF', 2, 10)"));
    db::Statement item(connection, QStringLiteral(
        "insert into Debitoren_OP (OP_Nr, Debitor_Nr, Beleg, BelegDatum, Text1, OffenerBetrag, OffenerBasisBetrag, "
        "Status_Sign, Mahnstufe, MahnDatum) values (:OP, :Nr, :Beleg, :Datum, 'Beratung', :Betrag, :Betrag, :S, :Stufe, :MahnDatum)"));
    // The item number runs across all debtors, so debtor d holds items 5d + 1 to 5d + 5 and item
    // numbers go up to 5 × kDebtors.
    int op = 1;
    for (int d = 0; d < kDebtors; ++d) {
        const int nr = 100001 + d;
        const QString name = QStringLiteral("Kunde %1 AG").arg(d + 1);
        debtor.setInt(QStringLiteral("Nr"), nr).setString(QStringLiteral("Name"), name)
            .setString(QStringLiteral("VName"), QLatin1Char(' ') + name).execute();
        for (int i = 0; i < 5; ++i, ++op) {
            // Items 3 and 4 are due, with status M and dunning level 5 − i, giving level 2 and
            // level 1. Items 0 to 2 have status A and level 0.
            const bool due = i >= 3;
            item.setInt(QStringLiteral("OP"), op).setInt(QStringLiteral("Nr"), nr)
                .setString(QStringLiteral("Beleg"), QStringLiteral("R-%1").arg(op))
                .setDate(QStringLiteral("Datum"), QDate(2025, 1, 10).addDays(i * 7))
                .setMoney(QStringLiteral("Betrag"), Money::fromCents(10000 + (op * 7919) % 500000))
                .setString(QStringLiteral("S"), due ? QStringLiteral("M") : QStringLiteral("A"))
                .setInt(QStringLiteral("Stufe"), due ? 5 - i : 0);
            // Both branches bind MahnDatum, so every item sets it: due items get the fixed dunning
            // date, all others null.
            if (due)
                item.setDate(QStringLiteral("MahnDatum"), QDate(2025, 2, 20));
            else
                item.setNull(QStringLiteral("MahnDatum"));
            item.execute();
        }
    }
    transaction.commit();
}

// Writes the journal used for the comparison report in one transaction: Buchung_Nr 1…kJournalRows,
// account 1100 against 3200, and amounts from 5 to 1,000,004 cents.
void fillJournal(db::Connection& connection)
{
    db::TransactionGuard transaction(connection);
    db::Statement insert(connection, QStringLiteral(
        "insert into Buchung (Buchung_Nr, Beleg_Nr, BelegDatum, Text1, SollKonto_Nr, HabenKonto_Nr, BasisBetrag, MwSt_Code) "
        "values (:Nr, :Beleg, :Datum, 'Warenverkauf', 1100, 3200, :Betrag, 'e')"));
    for (int i = 0; i < kJournalRows; ++i) {
        insert.setInt(QStringLiteral("Nr"), i + 1).setString(QStringLiteral("Beleg"), QString::number(100000 + i))
            .setDate(QStringLiteral("Datum"), QDate(2025, 1, 1).addDays(i % 365))
            .setMoney(QStringLiteral("Betrag"), Money::fromCents((i * 7919) % 1000000 + 5))
            .execute();
    }
    transaction.commit();
}

// Page count and time per page of one kind of letter, used for the ratio against the journal
// report.
struct Letters {
    std::size_t pages = 0;
    double msPerPage = 0;
};

// One kind of letter for every debtor: its figures recorded under its name.
Letters run(benchsupport::Rounds& rounds, app::Session& session, partners::LetterKind& kind, const char* name,
                const QString& pdf)
{
    std::vector<int> debtors(kDebtors);
    // Fills in 100001 … 100000 + kDebtors, the numbers fillDebtors gave.
    std::iota(debtors.begin(), debtors.end(), 100001);
    SilentProgress progress;
    const std::string figure(name);
    // The fill and the layout are also timed on their own. The third timing covers writePdf, which
    // the figure name describes as filling, laying out, writing the PDF and recording.
    rounds.time(figure + ": fill the work tables, ms", [&] { kind.fill(debtors, {}, progress); });
    report::PreparedReport prepared;
    rounds.time(figure + ": lay out, ms", [&] { prepared = session.Partners().Letters().layOut(kind, std::nullopt).value(); });
    const double total = rounds.time(figure + ": fill, lay out, write PDF, record, ms", [&] {
        session.Partners().Letters().writePdf(kind, debtors, {}, pdf);
    });
    // The pages come from the separate layout step, and the size check is on the written file.
    rounds.check(!prepared.pages.empty() && QFileInfo(pdf).size() > 0, figure + ": laid out and written");
    // Total is in milliseconds, so 1,000 letters in 2,000 ms give 500 letters per second.
    rounds.record(figure + ": letters per second", kDebtors * 1000.0 / total);
    // Time per page is the whole writePdf time divided by the layout's page count, with a floor of
    // 1 page so that zero pages cannot divide by zero. For example, 2,000 ms over 1,000 pages
    // gives 2 ms.
    const Letters letters{prepared.pages.size(), total / static_cast<double>(std::max<std::size_t>(prepared.pages.size(), 1))};
    rounds.record(figure + ": time per page, ms", letters.msPerPage);
    return letters;
}

}  // namespace

int main(int argc, char* argv[])
{
    benchsupport::readOptions(argc, argv);
    QApplication application(argc, argv);
    QTemporaryDir temporary;
    // Without an argument the PDFs go to a temporary folder, which is removed when temporary goes
    // out of scope.
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path());
    benchsupport::Rounds rounds;
    Letters invoices;
    Letters dunning;
    std::size_t journalPages = 0;
    rounds.run([&](int) {
        // Built inside the round, so every round starts from new books and a new session.
        testsupport::InSession<testsupport::TemplateBookkeeping> book;
        app::Session& session = book.session();
        // The invoice text, two dunning texts with fees of 10 and 20, an interest rate of 5 and a
        // day count of 10 are set before any table is filled.
        session.State().RechnungsText = QStringLiteral("Wir danken für Ihren Auftrag und verrechnen Ihnen:");
        session.State().MahnungsText[0] = {QStringLiteral("Zahlungserinnerung"), Money::fromWhole(10)};
        session.State().MahnungsText[1] = {QStringLiteral("Zweite Mahnung"), Money::fromWhole(20)};
        session.State().GlobVerzugsZins = 5.0;
        session.State().Glob2Mahntage = 10;
        fillDebtors(book.connection());
        fillJournal(book.connection());
        // Removing the previous round's PDFs keeps the size check in run from passing on an old
        // file.
        for (const QString& file : {QStringLiteral("Mahnungen.pdf"), QStringLiteral("Rechnungen.pdf"), QStringLiteral("Journal.pdf")})
            QFile::remove(folder.filePath(file));

        // Dunning letters run before invoices in every round, on the same books.
        dunning = run(rounds, session, session.Partners().Letters().Dunning(), "dunning letters",
                           folder.filePath(QStringLiteral("Mahnungen.pdf")));
        invoices = run(rounds, session, session.Partners().Letters().Invoice(), "invoices",
                           folder.filePath(QStringLiteral("Rechnungen.pdf")));

        books::ReportTables tables(book.connection());
        // The journal report reads all bookings, the kJournalRows rows written above.
        tables.setJournalSource(books::ReportTables::JournalSource::AllBookings);
        report::ReportDataSets dataSets;
        tables.registerDataSets(dataSets);
        // The template is read before timing, so the journal time covers only layout and PDF
        // writing.
        const report::ReportTemplate journal =
            report::readTemplateFile(session.Reports().standardPath(QStringLiteral("BuchungenReport.fr3")));
        const double journalTime = rounds.time("journal: read, lay out, write PDF, ms", [&] {
            const report::PreparedReport prepared =
                report::ReportLayout(dataSets, session.programFolder().actDir(), QDateTime::currentDateTime()).layOut(journal);
            journalPages = prepared.pages.size();
            report::writePdf(prepared, folder.filePath(QStringLiteral("Journal.pdf")));
        });
        rounds.check(journalPages > 0, "the journal report has pages");
        // Uses the same 1-page floor as run. For example, invoices at 3 ms per page against a
        // journal at 1.5 ms per page give 2.0, the highest value the aim allows.
        const double journalPerPage = journalTime / static_cast<double>(std::max<std::size_t>(journalPages, 1));
        rounds.record("journal: time per page, ms", journalPerPage);
        rounds.record("invoices: time per page / the journal's", invoices.msPerPage / journalPerPage);
        rounds.record("dunning letters: time per page / the journal's", dunning.msPerPage / journalPerPage);
    });
    std::printf("pages: invoices %zu, dunning letters %zu, journal %zu\n", invoices.pages, dunning.pages, journalPages);
    for (const char* name : {"invoices", "dunning letters"}) {
        const std::string figure(name);
        // The fill aim is at most 1,000 ms for each kind of letter. The other figures are printed
        // without an aim.
        rounds.print(figure + ": fill the work tables, ms", benchsupport::Aim::atMost(1000), "ms");
        rounds.print(figure + ": lay out, ms", benchsupport::Aim::none(), "ms");
        rounds.print(figure + ": fill, lay out, write PDF, record, ms", benchsupport::Aim::none(), "ms");
        rounds.print(figure + ": letters per second", benchsupport::Aim::none(), "/s");
        rounds.print(figure + ": time per page, ms", benchsupport::Aim::none(), "ms");
        rounds.print(figure + ": time per page / the journal's", benchsupport::Aim::atMost(2.0));
    }
    rounds.print("journal: read, lay out, write PDF, ms", benchsupport::Aim::none(), "ms");
    rounds.print("journal: time per page, ms", benchsupport::Aim::none(), "ms");
    return rounds.exitCode();
}
