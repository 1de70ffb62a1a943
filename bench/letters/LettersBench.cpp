// 1,000 debtors with five items each (three invoiced, two due for dunning at levels 2 and 1):
// 1,000 collective invoices and 1,000 dunning letters filled, laid out and written to PDF, then
// recorded. Prints the fill, the layout, letters per second and the time per page against the
// journal report's time per page in the same run. With a folder as its argument the PDFs stay there.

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
#include "support/TimedStep.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <numeric>

using namespace platform;
using testsupport::timed;

namespace {

constexpr int kDebtors = 1000;
constexpr int kJournalRows = 20000;

void fillDebtors(db::Connection& connection)
{
    db::TransactionGuard transaction(connection);
    db::Statement debtor(connection, QStringLiteral(
        "insert into Debitoren (Debitor_Nr, Anrede, Vorname, Name, VName, Strasse, PLZ, Ort, Land, Waehrung, SkontoSatz, SkontoTage) "
        "values (:Nr, 'Sehr geehrte Damen und Herren', '', :Name, :VName, 'Bahnhofstrasse 1', '8001', 'Zürich', 'Schweiz', 'CHF', 2, 10)"));
    db::Statement item(connection, QStringLiteral(
        "insert into Debitoren_OP (OP_Nr, Debitor_Nr, Beleg, BelegDatum, Text1, OffenerBetrag, OffenerBasisBetrag, "
        "Status_Sign, Mahnstufe, MahnDatum) values (:OP, :Nr, :Beleg, :Datum, 'Beratung', :Betrag, :Betrag, :S, :Stufe, :MahnDatum)"));
    int op = 1;
    for (int d = 0; d < kDebtors; ++d) {
        const int nr = 100001 + d;
        const QString name = QStringLiteral("Kunde %1 AG").arg(d + 1);
        debtor.setInt(QStringLiteral("Nr"), nr).setString(QStringLiteral("Name"), name)
            .setString(QStringLiteral("VName"), QLatin1Char(' ') + name).execute();
        for (int i = 0; i < 5; ++i, ++op) {
            const bool due = i >= 3;
            item.setInt(QStringLiteral("OP"), op).setInt(QStringLiteral("Nr"), nr)
                .setString(QStringLiteral("Beleg"), QStringLiteral("R-%1").arg(op))
                .setDate(QStringLiteral("Datum"), QDate(2025, 1, 10).addDays(i * 7))
                .setMoney(QStringLiteral("Betrag"), Money::fromCents(10000 + (op * 7919) % 500000))
                .setString(QStringLiteral("S"), due ? QStringLiteral("M") : QStringLiteral("A"))
                .setInt(QStringLiteral("Stufe"), due ? 5 - i : 0);
            if (due)
                item.setDate(QStringLiteral("MahnDatum"), QDate(2025, 2, 20));
            else
                item.setNull(QStringLiteral("MahnDatum"));
            item.execute();
        }
    }
    transaction.commit();
}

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

struct LetterFigures {
    qint64 fill = 0;
    qint64 layout = 0;
    qint64 total = 0;
    std::size_t pages = 0;
};

LetterFigures run(app::Session& session, partners::LetterKind& kind, const QString& pdf)
{
    std::vector<int> debtors(kDebtors);
    std::iota(debtors.begin(), debtors.end(), 100001);
    SilentProgress progress;
    LetterFigures figures;
    const QString name = kind.component();
    figures.fill = timed(qPrintable(QStringLiteral("  %1: fill the work tables").arg(name)),
                         [&] { kind.fill(debtors, {}, progress); });
    report::PreparedReport prepared;
    figures.layout = timed(qPrintable(QStringLiteral("  %1: lay out").arg(name)), [&] {
        prepared = session.Partners().Letters().layOut(kind, std::nullopt).value();
    });
    figures.pages = prepared.pages.size();
    figures.total = timed(qPrintable(QStringLiteral("%1: fill, lay out, write PDF, record").arg(name)), [&] {
        session.Partners().Letters().writePdf(kind, debtors, {}, pdf);
    });
    return figures;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testsupport::InSession<testsupport::TemplateBookkeeping> book;
    app::Session& session = book.session();
    session.State().RechnungsText = QStringLiteral("Wir danken für Ihren Auftrag und verrechnen Ihnen:");
    session.State().MahnungsText[0] = {QStringLiteral("Zahlungserinnerung"), Money::fromWhole(10)};
    session.State().MahnungsText[1] = {QStringLiteral("Zweite Mahnung"), Money::fromWhole(20)};
    session.State().GlobVerzugsZins = 5.0;
    session.State().Glob2Mahntage = 10;
    timed("insert 1,000 debtors with 5,000 items (setup)", [&] { fillDebtors(book.connection()); });
    timed("insert 20,000 journal rows (setup)", [&] { fillJournal(book.connection()); });
    QTemporaryDir temporary;
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path());

    const LetterFigures dunning = run(session, session.Partners().Letters().Dunning(), folder.filePath(QStringLiteral("Mahnungen.pdf")));
    const LetterFigures invoices = run(session, session.Partners().Letters().Invoice(), folder.filePath(QStringLiteral("Rechnungen.pdf")));

    books::ReportTables tables(book.connection());
    tables.setJournalSource(books::ReportTables::JournalSource::AllBookings);
    report::ReportDataSets dataSets;
    tables.registerDataSets(dataSets);
    const report::ReportTemplate journal = report::readTemplateFile(session.Reports().standardPath(QStringLiteral("BuchungenReport.fr3")));
    std::size_t journalPages = 0;
    const qint64 journalTime = timed("journal: read, lay out, write PDF", [&] {
        const report::PreparedReport prepared =
            report::ReportLayout(dataSets, session.programFolder().actDir(), QDateTime::currentDateTime()).layOut(journal);
        journalPages = prepared.pages.size();
        report::writePdf(prepared, folder.filePath(QStringLiteral("Journal.pdf")));
    });

    const double journalPerPage = static_cast<double>(journalTime) / static_cast<double>(journalPages);
    for (const auto& [name, figures] : {std::pair{"invoices", invoices}, std::pair{"dunning letters", dunning}}) {
        const double perPage = static_cast<double>(figures.total) / static_cast<double>(figures.pages);
        std::printf("%-48s %8zu pages\n", name, figures.pages);
        std::printf("  %-46s %8.0f (fill %lld ms, aim: well under 1000)\n", "letters per second",
                    kDebtors * 1000.0 / static_cast<double>(figures.total), static_cast<long long>(figures.fill));
        std::printf("  %-46s %8.2f ms, journal %.2f ms (ratio %.2f, aim: at most 2)\n", "time per page", perPage,
                    journalPerPage, perPage / journalPerPage);
    }
    return 0;
}
