// The statements over 100,000 ledger rows on 1,000 accounts (year 2025): balance sheet, income
// statement (month, cumulated, prior year) and trial balance each computed and shown (laid out
// by the report engine); in the same run the grouped period read against a plain SUM(SHBasis)
// over the same range, and the monthly comparison; each figure the median of five rounds after a
// warm-up.

#include "app/Session.h"
#include "app/TForm1.h"
#include "app/print/PrintDispatch.h"
#include "closing/Statements.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/ModalDialogs.h"
#include "support/TemplateBookkeeping.h"
#include "support/TestSession.h"
#include "support/TimedStep.h"

#include "common/BookSize.h"
#include "common/Options.h"
#include "common/Rounds.h"

#include <QApplication>

#include <cstdio>
#include <functional>

namespace {

// Account count. Ledger rows pick 10000 + (i * 7) % kAccounts, so every row lands on an account
// that fill inserts.
constexpr benchsupport::Sized kAccounts{1000, 100};
// Rows go in pairs sharing a booking number. An even count leaves no debit without its credit, so
// the whole year sums to zero.
constexpr benchsupport::Sized kLedgerRows{100000, 2000};

using testsupport::timed;

// Accounts 1 to 1000 spread over the four classes, with prior-year months; ledger rows in
// balanced pairs over the year.
void fill(platform::db::Connection& connection)
{
    // All account and ledger inserts share one transaction, committed once at the end.
    platform::db::TransactionGuard transaction(connection);
    platform::db::Statement account(connection, QStringLiteral(
        "insert into Konto (Spalten_Nr, Spalten_Name, StructA_Nr, StructA_Name, StructAB_Nr, StructAB_Name, Konto_Nr, Name,"
        " Kategorie, PJanuar, PFebruar, PMaerz) values (:S, 'Klasse', :A, 'Obergruppe', :AB, 'Gruppe', :K, :N, 301, 10, 20, 30)"));
    for (int i = 0; i < kAccounts; ++i) {
        // Classes cycle 1 to 4, with five upper groups and 25 groups per class: i = 6 gives class
        // 3, upper group 31, group 306, account 10006.
        const int spalte = i % 4 + 1;
        account.setInt("S", spalte).setInt("A", spalte * 10 + i % 5).setInt("AB", spalte * 100 + i % 25)
            .setInt("K", 10000 + i).setString("N", QStringLiteral("Konto %1").arg(10000 + i)).execute();
    }
    platform::db::Statement row(connection, QStringLiteral(
        "insert into KontoPosition (Buchung_Nr, Konto_Nr, BelegDatum, SollBasis, HabenBasis, SHBasis, SH)"
        " values (:B, :K, :D, :Soll, :Haben, :SH, :SH)"));
    for (int i = 0; i < kLedgerRows; ++i) {
        const bool debit = i % 2 == 0;
        // Both rows of a pair get the same amount, from 10.00 up to 509.99. Rows 0 and 1 form
        // booking 1, debiting 10000 and crediting 10007 by 10.00, both dated the first of January.
        const platform::Money amount = platform::Money::fromCents(1000 + (i / 2) % 50000);
        // The date advances one day per pair and wraps after 365 days, so every row stays in 2025.
        // :SH is bound once but fills both SHBasis and SH with the signed amount.
        row.setInt("B", i / 2 + 1).setInt("K", 10000 + (i * 7) % kAccounts)
            .setDate("D", QDate(2025, 1, 1).addDays((i / 2) % 365))
            .setMoney("Soll", debit ? amount : platform::Money()).setMoney("Haben", debit ? platform::Money() : amount)
            .setMoney("SH", debit ? amount : -amount).execute();
    }
    transaction.commit();
}

}  // namespace

int main(int argc, char* argv[])
{
    benchsupport::readOptions(argc, argv);
    QApplication application(argc, argv);
    testsupport::InSession<testsupport::TemplateBookkeeping> book;
    timed("insert 1,000 accounts and 100,000 ledger rows (setup)", [&] { fill(book.connection()); });
    app::Session& session = book.session();
    closing::Statements& statements = session.Statements();
    int pages = 0;
    // Every report preview adds its page count. The total runs over all rounds and is checked each
    // round against pagesBefore.
    session.dialogs().bind(session.Reports().Preview(), [&](platform::report::ReportPreview& preview) {
        pages += static_cast<int>(preview.Report.pages.size());
    });
    // The three query dialogs get handlers that do nothing; their fields are set directly below.
    session.dialogs().bind(statements.ERQuery(), [](closing::TERQuery&) {});
    session.dialogs().bind(statements.BilanzQuery(), [](closing::TBilanzQuery&) {});
    session.dialogs().bind(statements.SaldenQuery(), [](closing::TSaldenQuery&) {});
    app::TForm1& form = session.Form1();
    // Which statement is laid out follows the page set active before the print command runs.
    const auto print = [&](app::TForm1::Page page) {
        form.ActivePage = page;
        form.run(books::Command::PrintClick);
    };
    auto& er = statements.ERQuery();
    // month is 1-based while the radio group is 0-based, so March selects index 2. The
    // whole-period flag is set and its click handler run before cxButton1Click computes.
    const auto erQuery = [&](int month, bool whole) {
        er.BWA = false;
        er.FormShow();
        er.cxRadioGroup1 = month - 1;
        er.Year.cbJahr = QStringLiteral("2025");
        er.cGesamtPeriode = whole;
        er.cGesamtPeriodeClick();
        er.cxButton1Click();
    };

    closing::LedgerSums sums(book.connection());
    const QDate von(2025, 1, 1);
    const QDate bis(2025, 12, 31);
    // Prepared once outside the rounds, so only its execution is timed.
    platform::db::Statement plain(book.connection(), QStringLiteral(
        "select sum(SHBasis) from KontoPosition where BelegDatum >= :Von and BelegDatum <= :Bis"));
    benchsupport::Rounds rounds;
    rounds.run([&](int) {
        // Taken per round so the check below sees only this round's pages.
        const int pagesBefore = pages;
        rounds.time("balance sheet view (current balances)", [&] { form.click(app::MenuEntry::Bilanz1); });
        rounds.time("balance sheet, whole period, computed and shown", [&] {
            auto& bilanz = statements.BilanzQuery();
            bilanz.FormShow();
            bilanz.cxRadioButton1Click();
            bilanz.cxButton1Click();
            print(app::TForm1::Page::Bilanz);
        });
        rounds.time("income statement, March with prior year, shown", [&] {
            erQuery(3, false);
            print(app::TForm1::Page::Erfolgsrechnung);
        });
        rounds.time("income statement, cumulated whole period, shown", [&] {
            erQuery(1, true);
            print(app::TForm1::Page::Erfolgsrechnung);
        });
        rounds.time("trial balance, whole period, computed and shown", [&] {
            auto& salden = statements.SaldenQuery();
            salden.FormShow();
            salden.cxRadioButton1Click();
            salden.cxButton1Click();
            // The trial balance prints from the income statement page, with the dispatcher's
            // SaldenListe flag set first.
            session.PrintDispatcher().SaldenListe = true;
            print(app::TForm1::Page::Erfolgsrechnung);
        });
        rounds.check(pages > pagesBefore && book.prompts().messages().empty(),
                     "the statements laid out without a message: " + book.prompts().lastMessage().toStdString());
        // Three turns of each side: a burst of load meets both.
        double grouped = 0;
        double flat = 0;
        for (int turn = 0; turn < 3; ++turn) {
            grouped += benchsupport::msOf([&] { sums.read(von, bis); });
            flat += benchsupport::msOf([&] {
                // The sum is fetched but not read; closing lets the same statement execute again
                // on the next turn.
                plain.setDate("Von", von).setDate("Bis", bis).execute();
                plain.next();
                plain.close();
            });
        }
        // Each side's average over three turns. The ratio of the sums equals the ratio of the
        // averages, so 30 ms grouped against 15 ms plain gives 2.
        rounds.record("grouped period read, whole year", grouped / 3);
        rounds.record("plain SUM(SHBasis), whole year", flat / 3);
        rounds.record("ratio grouped / plain", grouped / flat);
        rounds.time("monthly comparison, twelve months", [&] { statements.Monatsvergleich().monthProfits(2025); });
    });
    // Total pages over every round run, printed once rather than as a median.
    benchsupport::Rounds::printOnce("pages laid out, all rounds", pages);
    // Timings print in milliseconds; the ratio has no unit and prints on its own after them.
    for (const std::string& figure : rounds.figures())
        if (figure != "ratio grouped / plain")
            rounds.print(figure, benchsupport::Aim::none(), "ms");
    rounds.print("ratio grouped / plain", benchsupport::Aim::none());
    return rounds.exitCode();
}
