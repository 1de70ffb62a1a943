/*
 * Prints each standard report template of the program folder to PDF over fixed fixture rows and
 * checks the text that pdftotext extracts from it. The constructor fills the scratch report tables
 * of a template bookkeeping and runs the balances query once, so each test starts from the same
 * figures. pdfText loads one template under the name "Test", prepares it, writes the PDF into a
 * temporary folder and returns its layout text. The first test keeps one expectation list per
 * template; the second opens every dataset of the report engine and checks that the user-layout
 * dataset reads its account rows.
 */
#include "app/Session.h"
#include "books/datamodule/ReportTables.h"
#include "books/datamodule/TDataModule1.h"
#include "closing/Statements.h"
#include "platform/db/Statement.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/ReportEngine.h"
#include "support/TemplateBookkeeping.h"
#include "support/TestSession.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The standard templates of the program folder over fixture rows in the scratch tables of a
// bookkeeping: each is written to PDF and read back with pdftotext. The letters' templates are read
// back by the letters' own tests, over the letters' datasets.
class StandardTemplatesTest : public ::testing::Test {
protected:
    // Runs before each test. The header row is updated first so that templates printing the firm,
    // the period or the currencies find them.
    StandardTemplatesTest()
    {
        // A bookkeeping in euros with dollars as its second currency.
        book.execute(QStringLiteral("update Buchhaltung set Firma = 'Muster AG', ERFilterTitle = '01.01.2026 - 31.12.2026', "
                                    "BasisWaehrung = 'EUR', ZweitWaehrung = 'USD'"));
        // Each tuple fills the columns named in the insert below, in that order. Worked: Bank
        // 1234.5 plus Debitoren 500 gives 1734.5, the magnitude of Aktienkapital's Saldo_Minus, so
        // both totals print "1'734.50"; the 80 on the bank and on capital is what the
        // second-currency templates print as "80.00".
        const char* const kontoRows[] = {
            "(1, 'Aktiven', 10, 'Umlaufvermögen', 100, 'Flüssige Mittel', 1020, 'Bank', 0, 1234.5, 80, 80, 1234.5)",
            "(1, 'Aktiven', 10, 'Umlaufvermögen', 110, 'Forderungen', 1100, 'Debitoren', 0, 500, 0, 0, 500)",
            "(2, 'Passiven', 28, 'Eigenkapital', 280, 'Eigenkapital', 2800, 'Aktienkapital', 0, -1734.5, -80, -80, 1734.5)",
            "(3, 'Aufwand', 60, 'Betriebsaufwand', 600, 'Raumaufwand', 6000, 'Miete', 308, -1500, 0, 0, 1500)",
            "(4, 'Ertrag', 34, 'Betriebsertrag', 340, 'Dienstleistungen', 3400, 'Honorare', 303, 2400, 0, 0, 2400)"};
        for (const char* row : kontoRows)
            book.execute(QStringLiteral(
                "insert into Konto_Report (Spalten_Nr, Spalten_Name, StructA_Nr, StructA_Name, StructAB_Nr, StructAB_Name, "
                "Konto_Nr, Name, Kategorie_Nr, Saldo_Minus, ZweitWaehrung_Saldo, ZweitWaehrung_Saldo_Minus, SummeBasisMonatKumPM) values ")
                         + QString::fromUtf8(row));
        // The year's result is revenue less costs: 2400 - 1500 = 900, the "Jahresergebnis" and
        // "Ergebnis" that the expectations look for.
        book.execute(QStringLiteral("insert into BWA_REPORT (Kateg303, Gesamtleistung, Kateg308, Gesamtkosten, JahresErgebnis) "
                                    "values (2400, 2400, 1500, 1500, 900)"));
        // The trial balance needs 1020 in the account table as well as in the report rows.
        book.addKonto(1020, QStringLiteral("Bank"), 1, 111);
        // The trial balance lists this user's figures: 2400.00 debit and 1000.00 credit on 1020.
        book.execute(QStringLiteral("insert into KontoPosition (Buchung_Nr, Konto_Nr, BelegDatum, SollBasis, SHBasis) "
                                    "values (8, 1020, '2025-03-03', 2400, 2400)"));
        // A credit is stored with a negative SHBasis, so the balance of the two positions is 2400
        // - 1000 = 1400, the third figure expected from SaldenFilterReport.
        book.execute(QStringLiteral("insert into KontoPosition (Buchung_Nr, Konto_Nr, BelegDatum, HabenBasis, SHBasis) "
                                    "values (9, 1020, '2025-03-04', 1000, -1000)"));
        // The balances query is driven through its own handlers, in the order a user clicks them,
        // before any template is printed.
        closing::TSaldenQuery& salden = book.session().Statements().SaldenQuery();
        salden.FormShow();
        salden.cxRadioButton1Click();
        salden.cxButton1Click();
        // 810 on 10000 is 8.1 %, the rate the effective-method template is expected to name.
        book.execute(QStringLiteral("insert into Kennziffern_Wert (Ziffer200, Ziffer303, Ziffer3035, Ziffer500) values (10000, 10000, 810, 810)"));
        // 1240 on 20000 is 6.2 %, printed as "(6.20 %)" by the flat-rate template.
        book.execute(QStringLiteral("insert into Kennziffern_Wert2 (Ziffer200, Ziffer321, Ziffer3215, Satz1) values (20000, 20000, 1240, 6.2)"));
        // Actual figures 1450 and 1600 add up to 3050, the total expected from both the budget
        // comparison and the monthly comparison.
        book.execute(QStringLiteral("insert into SWREPORT (Konto_Nr, Konto_Name, Jahr, Januar, JanuarIst, Maerz, MaerzIst) "
                                    "values (6000, 'Miete', '2026', 1500, 1450, 1500, 1600)"));
        book.execute(QStringLiteral("insert into KontoPosition_Report (Buchung_Nr, Konto_Nr, Konto_Name, GegenKonto_Nr, Beleg_Nr, "
                                    "BelegDatum, Text1, SollBasis, HabenBasis, SHBasis) "
                                    "values (7, 1020, 'Bank', 3400, 'B7', '2026-03-03', 'Honorar Meier', 2400, 0, 2400)"));
        // One cost centre with one position of 350.25 on account 1020, which BAB prints under the
        // account's name "Bank".
        book.execute(QStringLiteral("insert into Kosten_ST (KS_Nr, KS_Name, ST) values (10, 'Werkstatt', 0)"));
        book.execute(QStringLiteral("insert into Kosten_ST_Positionen (ID, Kosten_ST_Nr, KBuchung_Nr, KostenArt_Nr, Betrag, Monat, Jahr) "
                                    "values (1, 10, 1, 1020, 350.25, 3, 2026)"));
    }

    // Returns the text pdftotext writes to standard output ("-"), laid out as on the page. If the
    // tool is missing or does not finish within 30 seconds, the text is empty or cut short and
    // every contains check on it fails.
    QString pdfText(const QString& templateFile)
    {
        auto& reports = book.session().Reports();
        reports.loadFromFile(QStringLiteral("Test"), reports.standardPath(templateFile));
        // Each PDF is named after its template, so files of different templates never overwrite
        // each other.
        const QString pdf = folder.filePath(templateFile + QStringLiteral(".pdf"));
        platform::report::writePdf(reports.prepare(QStringLiteral("Test")), pdf);
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        pdftotext.waitForFinished(30000);
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }

    // Constructed before the constructor body runs, so the session and its tables exist when the
    // rows are inserted.
    testsupport::InSession<testsupport::TemplateBookkeeping> book;
    // A fresh folder per test, removed with the fixture.
    QTemporaryDir folder;
};

struct TemplateCase {
    const char* file;
    std::vector<const char*> expected;  // headings, a row and the total
};

}  // namespace

// All expected strings use the apostrophe as thousands separator and two decimals.
TEST_F(StandardTemplatesTest, EveryFamilyPrintsItsHeadingsARowAndItsTotal)
{
    const TemplateCase cases[] = {
        // Both sides of a balance sheet positive, the result their difference.
        {"BilanzReport.fr3", {"Bilanz 01.01.2026 - 31.12.2026", "Saldo EUR", "Umlaufvermögen", "1020", "Bank", "1'234.50",
                              "Total Aktiven", "1'734.50", "Total Passiven", "Gewinn / Verlust", "Seite 1 von 1"}},
        {"BilanzOneFilterReport.fr3", {"Muster AG", "Saldo EUR", "Aktienkapital", "Total Passiven", "1'734.50"}},
        {"BilanzSecondCurrencyReport.fr3", {"Bilanz in zweiter Währung", "Saldo USD", "Bank", "80.00", "Total Passiven"}},
        {"BilanzSecondCurrencyOneReport.fr3", {"Bilanz in zweiter Währung", "Saldo USD", "Total Aktiven", "80.00"}},
        // Expenses positive, the result revenue less expenses.
        {"ErfolgsRechnungReport.fr3", {"Erfolgsrechnung 01.01.2026", "Betrag EUR", "Miete", "1'500.00", "Honorare", "2'400.00", "Ergebnis", "900.00"}},
        {"BWAReport.fr3", {"Betriebswirtschaftliche Auswertung", "Betrag EUR", "Dienstleistungserlöse", "Gesamtleistung", "2'400.00", "Jahresergebnis", "900.00"}},
        {"BWAKontenReport.fr3", {"mit Konten", "Vorjahr Monat", "Honorare", "2'400.00", "Total"}},
        {"BWAKontenReportMonth.fr3", {"Monat und kumuliert", "Miete", "1'500.00"}},
        {"BWAKontenReportAll.fr3", {"Ganze Buchungsperiode", "Abweichung", "3'900.00"}},
        {"SaldenFilterReport.fr3", {"Saldenliste", "Soll", "Haben", "1020", "2'400.00", "1'000.00", "1'400.00"}},
        {"MwStEffektiv.fr3", {"MWST-Abrechnung effektive Methode", "Betrag EUR", "Steuer EUR", "Leistungen zum Normalsatz 8.1 %", "10'000.00", "810.00"}},
        {"MwStSaldo.fr3", {"Saldosteuersatz", "Betrag EUR", "Steuer EUR", "(6.20 %)", "20'000.00", "1'240.00"}},
        {"SWReport.fr3", {"Budgetvergleich", "6000 Miete 2026", "März", "1'600.00", "Abweichung", "3'050.00"}},
        {"MonthsProfitsReport.fr3", {"Monatsvergleich", "Januar", "1'450.00", "3'050.00"}},
        {"KPReport.fr3", {"Kontenplan", "1020", "Bank"}},
        {"KontenReport.fr3", {"Kontoauszug", "1020 Bank", "Honorar Meier", "2'400.00"}},
        {"BAB.fr3", {"BAB Provisorisch", "Betrag EUR", "10 Werkstatt", "Bank", "350.25", "Total 10 Werkstatt"}},
        {"BuchungenReport.fr3", {"Buchungsjournal", "Betrag EUR"}},
    };
    // SCOPED_TRACE names the template in every failure message of its iteration.
    for (const TemplateCase& expectation : cases) {
        SCOPED_TRACE(expectation.file);
        const QString text = pdfText(QString::fromLatin1(expectation.file));
        for (const char* expected : expectation.expected)
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
        // The bookkeeping uses EUR and USD only, so any "CHF" in the output comes from a template
        // that does not take its currency from the bookkeeping.
        EXPECT_FALSE(text.contains(QStringLiteral("CHF"))) << text.toStdString();
    }
}

TEST_F(StandardTemplatesTest, EveryDataSetOpensAndTheUserLayoutDataSetReadsItsAccounts)
{
    // The category belongs to layout 5, and its one account, 3400, is the "Honorare" row inserted
    // in the constructor.
    book.execute(QStringLiteral("insert into Template_Kategorie (ID, GuV_BWA_Template_ID, Kategorie_ID, Name) values (1, 5, 303, 'Honorare')"));
    book.execute(QStringLiteral("insert into Template_Konto (ID, Template_Kategorie_ID, Konto_ID, Name) values (1, 1, 3400, 'Honorare')"));
    // Selects layout 5, so the BWA dataset reads the category and account inserted above.
    book.session().DataModule1().Reports().setAufbauID(5);
    auto& dataSets = book.session().Reports().DataSets();
    // Every registered dataset must open without throwing, whatever tables it reads.
    for (const QString& name : dataSets.names()) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_NO_THROW(dataSets.open(name));
    }
    const auto bwa = dataSets.open(QStringLiteral("BWA"));
    // The fatal assertion stops the test before row 0 is indexed on an empty result.
    ASSERT_EQ(bwa.rowCount(), 1u);
    // fieldIndex is dereferenced without a check, so a missing "KontoName" field is not reported
    // by a plain failure; the cell is expected to hold a QString.
    EXPECT_EQ(std::get<QString>(bwa.rows()[0][*bwa.fieldIndex(QStringLiteral("KontoName"))]), QStringLiteral("Honorare"));
}
