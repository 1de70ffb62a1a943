/*
 * Prints each statement template through the main form's menu over a fresh scheme book, then
 * checks the PDF text for its heading, title, rows and totals. Each case holds a print action.
 * Before clicking a menu entry, it may change the session state, the database, or the callback
 * that answers the query dialog. The book records every report it shows, and exactly one must
 * appear per case. Expected lines become patterns, and every one must match somewhere in the text.
 * A second test grows the balance sheet past one page and checks that the result stays with the
 * liabilities' total.
 */
#include "StatementsShellFixture.h"

#include "app/TForm1.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>
#include <vector>

namespace {

using closingtest::ShellSchemeBook;

// Answers the income statement query with the period choice and year that the cases call March
// 2025, then runs it.
void march(closing::TERQuery& query)
{
    query.cxRadioGroup1 = 2;
    query.Year.cbJahr = QStringLiteral("2025");
    query.cxButton1Click();
}

// Answers a balance sheet query with the whole period and runs it.
void wholePeriod(closing::TBilanzQuery& query)
{
    query.cxRadioButton1Click();
    query.cxButton1Click();
}

// Sets EUR as second currency both in table Buchhaltung and in the session state, so the database
// and the running session agree. The balance sheet query is answered with the whole period.
void secondCurrency(ShellSchemeBook& book)
{
    book.execute(QStringLiteral("update Buchhaltung set ZweitWaehrung = 'EUR'"));
    book.session().State().AktZweitWaehrung = QStringLiteral("EUR");
    book.session().State().KPandFW = true;
    book.views().bZweiteWaehrungBilanz = true;
    book.bilanzUser = wholePeriod;
}

// One statement printed from the menus over the scheme book, written to PDF and read back.
struct TemplateCase {
    // Template the case expects. It labels failure messages and picks out the trial balance cases
    // for the totals check.
    const char* file;
    // Name the shown report must carry.
    const char* reportName;
    // Sets up the book and clicks a menu entry; it runs once on a book of its own.
    std::function<void(ShellSchemeBook&)> print;
    // Lines of the PDF text; a space stands for any run of blanks between the words of a line.
    std::vector<const char*> lines;
};

QRegularExpression linePattern(const char* line)
{
    // For example, "1020 Bank 4'827.00" splits into three words. Each is escaped so that '.' and
    // the apostrophe match only themselves, then joined with \s+. The result matches the three
    // words separated by any whitespace, line breaks included.
    QStringList words = QString::fromUtf8(line).split(QLatin1Char(' '));
    for (QString& word : words)
        word = QRegularExpression::escape(word);
    return QRegularExpression(words.join(QStringLiteral("\\s+")));
}

TEST(StatementTemplatesTest, EveryStatementTemplatePrintsItsHeadingTitleRowsAndTotalsFromTheBooks)
{
    using app::MenuEntry;
    // The expected totals agree with each other: Total Passiven 5'154.00 plus the 1'500.00 result
    // gives Total Aktiven 6'654.00.
    const TemplateCase cases[] = {
        {"BilanzReport.fr3", "Bilanz",
         [](ShellSchemeBook& book) {
             book.bilanzUser = wholePeriod;
             book.session().Form1().click(MenuEntry::Bilanz2);
         },
         {"Muster Treuhand GmbH", "Bilanz per 31.12.2025", "1020 Bank 4'827.00", "Total Aktiven 6'654.00",
          "2200 Geschuldete MWST 154.00", "Total Passiven 5'154.00", "Gewinn / Verlust 1'500.00"}},
        {"BilanzOneFilterReport.fr3", "Bilanz",
         [](ShellSchemeBook& book) {
             book.session().State().A = 1;
             book.bilanzUser = wholePeriod;
             book.session().Form1().click(MenuEntry::Bilanz2);
         },
         {"Bilanz per 31.12.2025", "1000 Kasse 1'827.00", "Total Aktiven 6'654.00", "Gewinn / Verlust 1'500.00"}},
        // 4827.00 CHF at EUR -> CHF 1.08 are 4469.44 EUR; the result is the sum of the rounded rows.
        {"BilanzSecondCurrencyReport.fr3", "Bilanz in zweiter Währung",
         [](ShellSchemeBook& book) {
             secondCurrency(book);
             book.session().Form1().click(MenuEntry::BilanzmitzweiterWaehrung2);
         },
         {"Bilanz in zweiter Währung per 31.12.2025", "Saldo EUR", "1020 Bank 4'469.44", "2030 Darlehen EUR 4'629.63",
          "Gewinn / Verlust 1'388.89"}},
        {"BilanzSecondCurrencyOneReport.fr3", "Bilanz in zweiter Währung",
         [](ShellSchemeBook& book) {
             book.session().State().A = 1;
             secondCurrency(book);
             book.session().Form1().click(MenuEntry::BilanzmitzweiterWaehrung2);
         },
         {"Bilanz in zweiter Währung per 31.12.2025", "1000 Kasse 1'691.67", "Gewinn / Verlust 1'388.89"}},
        {"ErfolgsRechnungReport.fr3", "Erfolgsrechnung",
         [](ShellSchemeBook& book) {
             // The menu entry opens the income statement view, and bERQueryClick then opens the
             // query that erUser answers with March.
             book.session().Form1().click(MenuEntry::sbGuV);
             book.erUser = march;
             book.statements().bERQueryClick();
         },
         {"Erfolgsrechnung Maerz 2025", "3200 Warenertrag 1'000.00", "6000 Raumaufwand 800.00",
          "8900 Direkte Steuern 60.00", "Ergebnis 400.00"}},
        // The current balances name the booking period, as does the query of the whole period.
        {"ErfolgsRechnungReport.fr3", "Erfolgsrechnung",
         [](ShellSchemeBook& book) { book.session().Form1().click(MenuEntry::Erfolgsrechnung2); },
         {"Erfolgsrechnung 01.01.2025 – 31.12.2025", "3200 Warenertrag 2'500.00", "Ergebnis 1'500.00"}},
        {"ErfolgsRechnungReport.fr3", "Erfolgsrechnung",
         [](ShellSchemeBook& book) {
             book.session().Form1().click(MenuEntry::sbGuV);
             // The whole-period box is set and its click handler called, as a real click would do,
             // before the query runs.
             book.erUser = [](closing::TERQuery& query) {
                 query.cGesamtPeriode = true;
                 query.cGesamtPeriodeClick();
                 query.cxButton1Click();
             };
             book.statements().bERQueryClick();
         },
         {"Erfolgsrechnung 01.01.2025 – 31.12.2025", "Ergebnis 1'500.00"}},
        {"BWAReport.fr3", "Betriebswirtschaftliche Auswertung",
         [](ShellSchemeBook& book) {
             book.erUser = [](closing::TERQuery& query) {
                 // With cKonten cleared, the BWA menu prints BWAReport.fr3, the scheme without
                 // account rows.
                 query.cKonten = false;
                 march(query);
             };
             book.session().Form1().click(MenuEntry::BWA1);
         },
         {"Betriebswirtschaftliche Auswertung Maerz 2025", "Handelserlöse 1'000.00", "Gesamtleistung 1'000.00",
          "Rohertrag 1'000.00", "Raumaufwand 800.00", "Vorläufiges Ergebnis 210.00", "Direkte Steuern 60.00",
          "Jahresergebnis 400.00"}},
        // Prior year from the account's PJanuar … PMaerz: month 800.00, cumulated 1100.00.
        {"BWAKontenReport.fr3", "BWA mit Konten",
         [](ShellSchemeBook& book) {
             // For 3200 the prior-year March is 800.00, and January to March is 100 + 200 + 800 =
             // 1100.00. The expected row then shows 1000.00 - 800.00 = 200.00 and 2500.00 -
             // 1100.00 = 1400.00.
             book.execute(QStringLiteral("update Konto set PJanuar = 100, PFebruar = 200, PMaerz = 800"
                                         " where Konto_Nr = 3200"));
             book.erUser = march;
             book.session().Form1().click(MenuEntry::BWA1);
         },
         {"Betriebswirtschaftliche Auswertung mit Konten Maerz 2025", "Monat und kumuliert mit Vorjahr",
          "3200 Warenertrag 1'000.00 2'500.00 800.00 1'100.00 200.00 1'400.00",
          "Total 400.00 1'500.00 800.00 1'100.00"}},
        // A period over two calendar years cumulates from its start and has no prior year.
        {"BWAKontenReportMonth.fr3", "BWA mit Konten",
         [](ShellSchemeBook& book) {
             // A period from July 2024 to June 2025 spans two calendar years, so the month
             // template without prior-year columns is expected.
             book.session().State().Periode_Beginn = QStringLiteral("01.07.2024");
             book.session().State().Periode_Ende = QStringLiteral("30.06.2025");
             book.erUser = march;
             book.session().Form1().click(MenuEntry::BWA1);
         },
         {"Monat und kumuliert", "3200 Warenertrag 1'000.00 2'500.00", "6800 Finanzaufwand -20.00 -20.00",
          "Total 400.00 1'500.00"}},
        {"BWAKontenReportAll.fr3", "BWA mit Konten",
         [](ShellSchemeBook& book) {
             book.erUser = [](closing::TERQuery& query) {
                 query.cGesamtPeriode = true;
                 query.cGesamtPeriodeClick();
                 query.cxButton1Click();
             };
             book.session().Form1().click(MenuEntry::BWA1);
         },
         {"Betriebswirtschaftliche Auswertung mit Konten Gesamte Periode", "Ganze Buchungsperiode",
          "8000 Ausserordentlicher Ertrag 300.00", "Total 1'500.00"}},
        {"SaldenFilterReport.fr3", "Saldenliste",
         [](ShellSchemeBook& book) {
             // March's trial balance: the bank's 1'107.00 debits less its 880.00 credits give the
             // 227.00 shown.
             book.saldenUser = [](closing::TSaldenQuery& query) {
                 query.Period.cxRadioGroup1 = 2;
                 query.Period.Year.cbJahr = QStringLiteral("2025");
                 query.cxButton1Click();
             };
             book.session().Form1().click(MenuEntry::Saldenliste1);
         },
         {"Saldenliste März 2025", "1020 Bank 1'107.00 880.00 227.00", "3200 Warenertrag 0.00 1'000.00 1'000.00"}},
        // The opening account has no side: its balance is its debits less its credits.
        {"SaldenFilterReport.fr3", "Saldenliste",
         [](ShellSchemeBook& book) {
             // Books 200.00 from 9000 to 1000 on 2 January. This raises 9000's credits to 5'200.00
             // against 5'000.00 debits, giving -200.00. Kasse shows 2'077.00 - 50.00 = 2'027.00.
             book.book(1000, 9000, "200.00", QDate(2025, 1, 2));
             book.saldenUser = [](closing::TSaldenQuery& query) {
                 query.cxRadioButton1Click();
                 query.cxButton1Click();
             };
             book.session().Form1().click(MenuEntry::Saldenliste1);
         },
         {"Saldenliste Gesamter Zeitraum", "9000 Eröffnungsbilanz 5'000.00 5'200.00 -200.00",
          "1000 Kasse 2'077.00 50.00 2'027.00"}},
        {"MonthsProfitsReport.fr3", "Erfolgsrechnung Monatsvergleich",
         [](ShellSchemeBook& book) {
             // Queues 2025 as the answer to the year prompt of the month comparison.
             book.prompts().expectInput(QStringLiteral("2025"));
             book.session().Form1().click(MenuEntry::ErfolgsrechnungMonatsvergleiche1);
         },
         {"Januar 1'000.00", "Februar 100.00", "März 400.00", "April 0.00", "Total 1'500.00"}},
    };
    for (const TemplateCase& c : cases) {
        // Each case gets a new book, so changes made by one print action do not reach the next.
        ShellSchemeBook book;
        c.print(book);
        // On failure the prompt messages are printed, to show why no report or more than one
        // appeared.
        ASSERT_EQ(book.shown.size(), 1u) << c.file << ": " << book.prompts().messages().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(book.shown[0].name, QString::fromUtf8(c.reportName)) << c.file;
        // Text read back from the PDF of the one shown report.
        const QString text = closingtest::pdfText(book.shown[0]);
        for (const char* line : c.lines)
            EXPECT_TRUE(linePattern(line).match(text).hasMatch()) << c.file << ": " << line << "\n" << text.toStdString();
        if (QString::fromUtf8(c.file) == QLatin1String("SaldenFilterReport.fr3")) {
            // The trial balance's debits equal its credits; its balances, signed by the account's
            // side, have no total.
            const auto total = QRegularExpression(QStringLiteral("^Total\\s+([-\\d']+\\.\\d\\d)\\s+\\1\\s*$"),
                                                  QRegularExpression::MultilineOption).match(text);
            EXPECT_TRUE(total.hasMatch()) << text.toStdString();
        }
    }
}

// However many accounts push the balance sheet onto a second page, its result stands on the
// page of the liabilities' total.
TEST(StatementTemplatesTest, TheBalanceSheetsResultStaysOnThePageOfItsTotals)
{
    // One book grows by one account per round, so the sheet gets longer with each print.
    ShellSchemeBook book;
    book.bilanzUser = wholePeriod;
    bool printedOnTwoPages = false;
    // Accounts 1600 to 1624 make 25 rounds. Each new account gets 1.00 booked against 2030, so it
    // appears with a balance.
    for (int kontoNr = 1600; kontoNr < 1625; ++kontoNr) {
        book.addKonto(kontoNr, QStringLiteral("Anlage %1").arg(kontoNr), 1);
        // The book must reload after each new account before it can take a booking on it.
        ASSERT_TRUE(book.reload());
        book.book(kontoNr, 2030, "1.00", QDate(2025, 4, 1));
        // Cleared so that shown holds only this round's report.
        book.shown.clear();
        book.session().Form1().click(app::MenuEntry::Bilanz2);
        ASSERT_EQ(book.shown.size(), 1u) << kontoNr;
        const auto& pages = book.shown[0].pages;
        // Records whether any round spilled onto a second page, so the check below was run on more
        // than one page.
        printedOnTwoPages = printedOnTwoPages || pages.size() > 1;
        QStringList lastPage;
        for (const auto& item : pages.back().items)
            lastPage << item.text;
        EXPECT_TRUE(lastPage.contains(QStringLiteral("Gewinn / Verlust"))) << kontoNr;
        EXPECT_TRUE(lastPage.contains(QStringLiteral("Total Passiven"))) << kontoNr << ": " << lastPage.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_TRUE(printedOnTwoPages);
}

}  // namespace
