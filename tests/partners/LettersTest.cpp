// The collective invoice and the dunning letters from the debtors' open items: the work tables
// each run fills, what printing records, and the letters as PDF read back. After every run the
// book invariants hold and no amount, balance or ledger row moved.

#include "LettersFixture.h"

#include "partners/LateInterest.h"
#include "platform/db/Connection.h"
#include "platform/ui/ModalDialogs.h"
#include "support/TestSession.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using partners::Letters;
using platform::Money;
using testsupport::m;
using Outcome = partners::Letters::Outcome;

// Every test here starts from the fixture's three debtors with the clock at 15.03.2025, as the
// dunning comments below assume.
class LettersTest : public partnertests::LettersBookkeeping, public testing::Test {
protected:
    // After each test, the book invariants must still hold and no prompt may have appeared that a
    // test did not expect. On failure, every message shown during the test is added to help read
    // it.
    void TearDown() override
    {
        EXPECT_TRUE(bookViolations().isEmpty()) << bookViolations().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(prompts().unexpected().isEmpty()) << prompts().unexpected().join(QLatin1Char('\n')).toStdString();
        if (HasFailure())
            ADD_FAILURE() << "messages:\n" << prompts().messages().join(QLatin1Char('\n')).toStdString();
    }

    // Items of debtor 100001: R-1 100.00 (A), R-2 80.00 paid 30.00 (R, 50.00 open), R-3 40.00
    // (M), R-4 60.00 (B); of 100002: E-1 EUR 200.00 (A).
    void invoiceItems()
    {
        invoice(100001, QStringLiteral("R-1"), "100.00");
        invoice(100001, QStringLiteral("R-2"), "80.00");
        // An ASSERT inside a helper returns only from the helper, so the calling test goes on
        // after such a failure.
        ASSERT_TRUE(post(payment(100001, QStringLiteral("R-2"), "30.00")).committed());
        invoice(100001, QStringLiteral("R-3"), "40.00");
        // The state is set directly, not reached through a letter run, so R-3 and R-4 stand for
        // items in any later state.
        setItemState(100001, QStringLiteral("R-3"), QStringLiteral("M"));
        invoice(100001, QStringLiteral("R-4"), "60.00");
        setItemState(100001, QStringLiteral("R-4"), QStringLiteral("B"));
        invoice(100002, QStringLiteral("E-1"), "200.00");
    }

    // A dunned item: level, dunning date (the next one; dunned since 10 days before).
    void dueItem(int partner, const char* beleg, const char* amount, int level, std::optional<QDate> mahnDatum)
    {
        invoice(partner, QString::fromLatin1(beleg), amount);
        setItemState(partner, QString::fromLatin1(beleg), QStringLiteral("M"));
        // The update matches on Beleg alone, so a test must not give the same voucher to two
        // debtors.
        platform::db::Statement update(connection(), QStringLiteral(
            "update Debitoren_OP set Mahnstufe = :Stufe, MahnDatum = :Datum where Beleg = :Beleg"));
        update.setInt(QStringLiteral("Stufe"), level).setString(QStringLiteral("Beleg"), QString::fromLatin1(beleg));
        // With no date, MahnDatum is stored as null. The letters then show no due day and charge
        // no interest for the item.
        if (mahnDatum)
            update.setDate(QStringLiteral("Datum"), *mahnDatum);
        else
            update.setNull(QStringLiteral("Datum"));
        update.execute();
    }
};

TEST(LateInterestTest, SimpleInterestOnA360DayYearRoundedHalfToEvenAtFourDecimals)
{
    const QDate today(2025, 3, 15);
    struct Case {
        const char* name;
        const char* amount;
        double rate;
        std::optional<QDate> since;
        const char* interest;
    };
    const Case cases[] = {
        {"36 days at 5 %", "1000.00", 5.0, today.addDays(-36), "5.0000"},
        {"one day", "1000.00", 5.0, today.addDays(-1), "0.1389"},
        {"no day", "1000.00", 5.0, today, "0.0000"},
        {"over a year, not compounded", "1000.00", 5.0, today.addDays(-400), "55.5556"},
        {"rate 0", "1000.00", 0.0, today.addDays(-36), "0.0000"},
        {"negative rate", "1000.00", -2.0, today.addDays(-36), "0.0000"},
        {"a tie rounds to the even 0", "1.00", 1.8, today.addDays(-1), "0.0000"},
        {"a tie rounds to the even 2", "3.00", 1.8, today.addDays(-1), "0.0002"},
        {"dunning date after today", "1000.00", 5.0, today.addDays(3), "0.0000"},
        {"no dunning date", "1000.00", 5.0, std::nullopt, "0.0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The exact string pins all four decimals, so a result rounded to cents, or not rounded at
        // all, fails.
        EXPECT_EQ(partners::BerechneVerzugsZins(m(c.amount), today, c.since, c.rate).toExactString(),
                  QString::fromLatin1(c.interest));
    }
}

// The day an item fell due: by its voucher date and the debtor's dunning days, never later than
// its dunning date allows at its level (15 days between levels here).
TEST(LateInterestTest, AnItemFellDueByItsTermsWhateverItsLevel)
{
    // The arguments are voucher date, debtor's dunning days, dunning date, level and days between
    // levels. Example: 10.04.2026 + 30 days = 10.05.2026. At level 2 the schedule gives 09.06.2026
    // − 2 × 15 days, the same day.
    struct Case {
        const char* name;
        std::optional<QDate> belegDatum;
        int dunningDays;
        std::optional<QDate> mahnDatum;
        int level;
        std::optional<QDate> due;
    };
    const QDate invoiced(2026, 4, 10);
    const QDate due(2026, 5, 10);
    // With 45 dunning days the terms give 25.05.2026. The dunning date at level 1 allows only
    // 25.05.2026 − 15 = 10.05.2026, so the earlier day wins. Without dunning days or a voucher
    // date, the schedule alone decides. Without a dunning date, the terms alone decide. With
    // neither date, there is no day.
    const Case cases[] = {
        {"not yet due", invoiced, 30, due, 0, due},
        {"level 1", invoiced, 30, due.addDays(15), 1, due},
        {"level 2", invoiced, 30, due.addDays(30), 2, due},
        {"a remainder due again at level 1", invoiced, 30, due.addDays(30), 1, due},
        {"dunning days grown since", invoiced, 45, due.addDays(15), 1, due},
        {"no dunning days: by the schedule", invoiced, 0, due.addDays(30), 2, due},
        {"no voucher date", std::nullopt, 30, due.addDays(15), 1, due},
        {"neither date", std::nullopt, 30, std::nullopt, 1, std::nullopt},
        {"no dunning date", invoiced, 30, std::nullopt, 1, due},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(partners::FirstDueDate(c.belegDatum, c.dunningDays, c.mahnDatum, c.level, 15), c.due);
    }
}

// The arguments are the total, the part still within its discount date, and the rate in percent.
// The result is the total less the rate of that part, rounded half to even once. Example: 150.00 −
// 2 % of 100.00 = 148.00.
TEST(CollectiveInvoiceTest, TheDiscountOfTheItemsStillInTimeIsRoundedToCentsOnce)
{
    EXPECT_EQ(partners::SkontoBetragOf(m("150.00"), m("150.00"), 2.0), m("147.00"));
    EXPECT_EQ(partners::SkontoBetragOf(m("150.00"), m("100.00"), 2.0), m("148.00"));   // 50.00 past its date
    EXPECT_EQ(partners::SkontoBetragOf(m("150.00"), Money(), 2.0), Money());           // every date passed
    EXPECT_EQ(partners::SkontoBetragOf(m("150.00"), m("150.00"), 0.0), Money());
    // 100.25 × 2 % = 2.005 rounds to 2.00, giving 98.25. 100.75 gives 2.015 → 2.02, so 98.73.
    EXPECT_EQ(partners::SkontoBetragOf(m("100.25"), m("100.25"), 2.0), m("98.25"));   // 2.005 is a tie: 2.00
    EXPECT_EQ(partners::SkontoBetragOf(m("100.75"), m("100.75"), 2.0), m("98.73"));   // 2.015: 2.02
    EXPECT_EQ(partners::SkontoBetragOf(m("99.90"), m("99.90"), 2.5), m("97.40"));    // 2.4975: 2.50
}

TEST_F(LettersTest, InvoicePerDebtorListsAAndRItemsAndPrintingMakesThemF)
{
    invoiceItems();
    const Figures before = figures();
    const int r1 = opNr(100001, "R-1"), r2 = opNr(100001, "R-2"), r3 = opNr(100001, "R-3"), r4 = opNr(100001, "R-4");
    const int e1 = opNr(100002, "E-1");

    // With the preview set to close, the run fills its work tables but records nothing. That lets
    // the tables be read before anything is printed.
    exportPdf = false;
    EXPECT_EQ(letters().bRechnungClick({100002, 100001, 100003}, {}), Outcome::NotPrinted);
    // Filled and shown, nothing recorded.
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(letter(r1), QStringLiteral("A"));
    EXPECT_EQ(letter(r2), QStringLiteral("R"));
    // Selection order; no salutation carried over; 2 % of R-1's 100.00 off (R-2, paid in part, has
    // no discount left); no discount rate, no discount; 100003 has nothing to invoice: no letter.
    EXPECT_EQ(rowsOf(QStringLiteral("select Debitor_Nr, Anrede, Land, Waehrung, USt_ID, RechnungsText, SkontoSatz, "
                                     "SkontoTage, Betrag, SkontoBetrag from Rechnung order by Debitor_Nr")),
              (QStringList{QStringLiteral("100001|Sehr geehrte Frau Meier|Schweiz|CHF|CHE-123.456.789 MWST|"
                                          "Wir danken für Ihren Auftrag und verrechnen Ihnen:|2|10|150.00|148.00"),
                           QStringLiteral("100002||Deutschland|EUR|CHE-123.456.789 MWST|"
                                          "Wir danken für Ihren Auftrag und verrechnen Ihnen:|0|0|200.00|0.00")}));
    // Ordered by Beleg, E-1 of 100002 comes before the R items of 100001.
    EXPECT_EQ(rowsOf(QStringLiteral("select Debitor_Nr, Beleg, OffenerBetrag from RechnungPositionen order by Beleg")),
              (QStringList{QStringLiteral("100002|E-1|200.00"), QStringLiteral("100001|R-1|100.00"),
                           QStringLiteral("100001|R-2|50.00")}));
    // The report's data set keeps the order in which the debtors were chosen, so 100002 comes
    // first even though the SQL above sorts by number.
    const auto dataSet = session().Reports().DataSets().open(QStringLiteral("Rechnung"));
    ASSERT_EQ(dataSet.rowCount(), 2u);
    EXPECT_EQ(std::get<std::int64_t>(dataSet.rows()[0][*dataSet.fieldIndex(QStringLiteral("Debitor_Nr"))]), 100002);

    // The same selection, now exported, records each listed item as F with the S icon. Items that
    // were not listed keep their state.
    exportPdf = true;
    EXPECT_EQ(letters().bRechnungClick({100002, 100001, 100003}, {}), Outcome::Printed);
    for (const int nr : {r1, r2, e1}) {
        EXPECT_EQ(letter(nr), QStringLiteral("F"));
        EXPECT_EQ(statusIcon(nr), iconFile("S.ico"));
    }
    EXPECT_EQ(letter(r3), QStringLiteral("M"));
    EXPECT_EQ(letter(r4), QStringLiteral("B"));
    // Printing changes no journal or ledger row count and no total or debtor balance.
    EXPECT_EQ(figures(), before);

    // The letters as the bookkeeper sends them.
    const QString text = pdfText();
    for (const char* expected : {"Treuhand Muster AG", "Seestrasse 5", "6003 Luzern", "Anna Meier", "Bahnhofstrasse 1",
                                 "8001 Zürich", "Rechnung", "MWST-Nr. CHE-123.456.789 MWST", "Sehr geehrte Frau Meier",
                                 "Wir danken für Ihren Auftrag", "R-1", "100.00", "50.00", "Total CHF", "150.00",
                                 "Zahlbar innert 10 Tagen mit Skonto 2 %", "148.00", "Handel GmbH", "79539 Lörrach",
                                 "Total EUR", "200.00", "Seite 2 von 2"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // The discount line only where a rate is set: once, for 100001.
    EXPECT_EQ(text.count(QStringLiteral("Zahlbar innert")), 1);
}

// The bookkeeping's label is set so the test can show that it never reaches the letter.
TEST_F(LettersTest, TheInvoiceGreetsAFirmInGeneralShowsItsVatAndNoBookkeepingLabel)
{
    execute(QStringLiteral("update Buchhaltung set Bezeichnung = 'Buchhaltung 2026'"));
    // Entered without a salutation, the partner window stores the name alone behind a blank.
    execute(QStringLiteral("update Debitoren set Anrede = ' Handel GmbH,' where Debitor_Nr = 100002"));
    invoiceItems();
    // R-1 was booked with 8.1 % VAT: its 100.00 hold 7.49.
    execute(QStringLiteral("update Debitoren_OP set MwSt_Prozent = 8.1 where Beleg = 'R-1'"));

    EXPECT_EQ(letters().bRechnungClick({100001, 100002}, {}), Outcome::Printed);
    EXPECT_EQ(rowsOf(QStringLiteral("select Debitor_Nr, Anrede from Rechnung order by Debitor_Nr")),
              (QStringList{QStringLiteral("100001|Sehr geehrte Frau Meier"),
                           QStringLiteral("100002|Sehr geehrte Damen und Herren,")}));
    EXPECT_EQ(rowsOf(QStringLiteral("select Beleg, MwSt_Prozent, MwStBetrag from RechnungPositionen order by Beleg")),
              (QStringList{QStringLiteral("E-1|0|0.00"), QStringLiteral("R-1|8.1|7.49"), QStringLiteral("R-2|0|0.00")}));

    const QString text = pdfText();
    // The rate that is stored as 8.1 is printed with two decimals as 8.10 %.
    for (const char* expected : {"Sehr geehrte Damen und Herren,", "MWST-Nr. CHE-123.456.789 MWST", "8.10 %",
                                 "darin enthaltene MWST", "7.49"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Buchhaltung 2026"))) << text.toStdString();
    // Only the letter with VAT says how much it holds.
    EXPECT_EQ(text.count(QStringLiteral("darin enthaltene MWST")), 1);
}

TEST_F(LettersTest, ADunningTextOfThreeLinesPrintsEveryLineAboveTheItems)
{
    // Index 0 of the texts holds level 1, the level of both items below.
    session().State().MahnungsText[0].Text = QStringLiteral(
        "Trotz unserer Zahlungserinnerung sind die unten aufgeführten Rechnungen noch nicht bezahlt.\n"
        "Bitte überweisen Sie den ausstehenden Betrag innert zehn Tagen auf unser Konto, damit wir Ihnen keine weiteren "
        "Kosten verrechnen müssen.\n"
        "Sollten Sie die Zahlung bereits veranlasst haben, betrachten Sie dieses Schreiben als gegenstandslos.");
    dueItem(100001, "D-1", "100.00", 1, std::nullopt);
    dueItem(100001, "D-2", "60.00", 1, std::nullopt);

    EXPECT_EQ(letters().bMahnungClick({100001}, {}), Outcome::Printed);
    // The text is simplified so that a sentence the PDF wrapped over two lines still matches as
    // one string.
    const QString text = pdfText().simplified();
    const QStringList lines{QStringLiteral("noch nicht bezahlt."), QStringLiteral("innert zehn Tagen"),
                            QStringLiteral("Kosten verrechnen müssen."), QStringLiteral("als gegenstandslos.")};
    for (const QString& line : lines)
        EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\n" << text.toStdString();
    // The first item follows the whole text, nothing is drawn over it.
    EXPECT_GT(text.indexOf(QStringLiteral("D-1")), text.indexOf(QStringLiteral("als gegenstandslos.")));
}

// An item's text too long for its column wraps within it: nothing of it reaches the day it fell
// due. The letter asks for payment as its level's text does, and nothing else asks otherwise.
TEST_F(LettersTest, ADunningLetterWrapsTheItemTextBeforeItsDueDateAndAsksForPaymentOnce)
{
    // The level's own text asks for payment within 10 days. The letter must not add a second
    // request, which the check for "umgehend" below stands for.
    session().State().MahnungsText[0].Text = QStringLiteral(
        "Sehr geehrte Damen und Herren\n\nDie unten aufgeführte Rechnung ist noch offen.\n\n"
        "Wir bitten Sie, den ausstehenden Betrag innert 10 Tagen zu überweisen.\n\nFreundliche Grüsse");
    dueItem(100001, "D-1", "2064.00", 1, QDate(2025, 3, 10));
    execute(QStringLiteral("update Debitoren_OP set Text1 = 'Rechnung 24 Pharmalog Handbuch Lizenz 2026' "
                           "where Beleg = 'D-1'"));

    EXPECT_EQ(letters().bMahnungClick({100001}, {}), Outcome::Printed);
    const QStringList lines = pdfText().split(QLatin1Char('\n'));
    // pdftotext keeps the lines of the table, so the item's row is found by its due-day text.
    const auto due = std::find_if(lines.begin(), lines.end(),
                                  [](const QString& line) { return line.contains(QStringLiteral("fällig seit")); });
    ASSERT_NE(due, lines.end()) << lines.join(QLatin1Char('\n')).toStdString();
    // The text's first part must be followed by the due-day column on the same line. The rest of
    // the text must come whole on the next line.
    EXPECT_TRUE(due->contains(QRegularExpression(QStringLiteral("Rechnung 24 Pharmalog\\s+fällig seit"))))
        << due->toStdString();
    // Even a part of the wrapped word on the due line would mean the text ran into the next
    // column.
    EXPECT_FALSE(due->contains(QStringLiteral("Handbu"))) << due->toStdString();
    EXPECT_TRUE(std::next(due) != lines.end() && std::next(due)->simplified() == QStringLiteral("Handbuch Lizenz 2026"))
        << lines.join(QLatin1Char('\n')).toStdString();
    const QString text = lines.join(QLatin1Char(' ')).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("innert 10 Tagen"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("umgehend"))) << text.toStdString();
}

TEST_F(LettersTest, InvoiceOfItemsPickedOneByOneSkipsUGAndB)
{
    invoice(100001, QStringLiteral("A-1"), "100.00");
    invoice(100001, QStringLiteral("M-1"), "40.00");
    setItemState(100001, QStringLiteral("M-1"), QStringLiteral("M"));
    invoice(100001, QStringLiteral("F-1"), "70.00");
    invoice(100001, QStringLiteral("G-1"), "30.00");
    setItemState(100001, QStringLiteral("G-1"), QStringLiteral("M"));
    invoice(100001, QStringLiteral("B-1"), "20.00");
    setItemState(100001, QStringLiteral("B-1"), QStringLiteral("B"));
    invoice(100001, QStringLiteral("U-1"), "10.00");
    // Paying 25.00 on 10.00 leaves the item at −15.00 in state U.
    ASSERT_TRUE(post(payment(100001, QStringLiteral("U-1"), "25.00")).committed());   // overpaid: U of -15.00
    const int a = opNr(100001, "A-1"), mItem = opNr(100001, "M-1"), f = opNr(100001, "F-1"), g = opNr(100001, "G-1");
    const int b = opNr(100001, "B-1");
    // The overpaid item is looked up by its state rather than by its voucher.
    const std::vector<QStringList> u = {rowsOf(QStringLiteral("select OP_Nr from Debitoren_OP where Status_Sign = 'U'"))};
    ASSERT_EQ(u.front().size(), 1);
    const int uItem = u.front().front().toInt();
    // F and G made by the letters themselves.
    ASSERT_EQ(letters().bRechnungClick({}, {f}), Outcome::Printed);
    ASSERT_EQ(letters().bMahnungClick({}, {g}), Outcome::Printed);
    ASSERT_EQ(letter(f), QStringLiteral("F"));
    ASSERT_EQ(letter(g), QStringLiteral("G"));
    const Figures before = figures();

    struct Case {
        const char* name;
        std::vector<int> picked;
        QStringList positions;
        std::vector<int> invoiced;
    };
    // Picked out of order, the positions still come sorted by Beleg. A, M and F items are invoiced
    // again. In the second case A-1, already F from the first case, is taken once more, while U, G
    // and B are left out.
    const Case cases[] = {
        {"A, M and F taken", {mItem, a, f}, {QStringLiteral("A-1|100.00"), QStringLiteral("F-1|70.00"), QStringLiteral("M-1|40.00")},
         {a, mItem, f}},
        {"U, G and B skipped", {uItem, g, b, a}, {QStringLiteral("A-1|100.00")}, {a}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(letters().bRechnungClick({}, c.picked), Outcome::Printed);
        EXPECT_EQ(rowsOf(QStringLiteral("select Beleg, OffenerBetrag from RechnungPositionen order by Beleg")), c.positions);
        for (const int nr : c.invoiced)
            EXPECT_EQ(letter(nr), QStringLiteral("F"));
    }
    EXPECT_EQ(letter(uItem), QStringLiteral("U"));
    EXPECT_EQ(letter(g), QStringLiteral("G"));
    EXPECT_EQ(letter(b), QStringLiteral("B"));
    // M became F: the debtor has nothing left to dun.
    EXPECT_EQ(partnerMahnIcon(100001), iconFile("E.ico"));

    // All skipped: said with why, and nothing printed.
    const int shown = previews;
    // When no picked item can be invoiced, nothing is printed. The message counts each reason once
    // per item: one credit, one dunned, one B.
    EXPECT_EQ(letters().bRechnungClick({}, {uItem, g, b}), Outcome::NothingToPrint);
    EXPECT_EQ(prompts().lastMessage(), partners::kKeinePositionFakturierbarText
                                           + QStringLiteral("\n1 Posten ist im Minus (Gutschrift)."
                                                            "\n1 Posten ist als Zahlung vorbereitet und noch nicht gebucht."
                                                            "\n1 Posten ist bereits gemahnt."));
    // No preview opened and no figure moved.
    EXPECT_EQ(previews, shown);
    EXPECT_EQ(figures(), before);
}

TEST_F(LettersTest, EachRunShowsOnlyItsOwnRows)
{
    invoiceItems();
    exportPdf = false;
    // Each run empties the work tables before filling them. After the second run only 100002's
    // rows remain, for invoices and for all three dunning tables alike.
    ASSERT_EQ(letters().bRechnungClick({100001}, {}), Outcome::NotPrinted);
    ASSERT_EQ(letters().bRechnungClick({100002}, {}), Outcome::NotPrinted);
    EXPECT_EQ(rowsOf(QStringLiteral("select Debitor_Nr from Rechnung")), QStringList{QStringLiteral("100002")});
    EXPECT_EQ(rowsOf(QStringLiteral("select Beleg from RechnungPositionen")), QStringList{QStringLiteral("E-1")});

    dueItem(100001, "D-1", "100.00", 1, QDate(2025, 3, 1));
    dueItem(100002, "D-2", "50.00", 2, QDate(2025, 3, 1));
    ASSERT_EQ(letters().bMahnungClick({100001}, {}), Outcome::NotPrinted);
    ASSERT_EQ(letters().bMahnungClick({100002}, {}), Outcome::NotPrinted);
    EXPECT_EQ(rowsOf(QStringLiteral("select Debitor_Nr from Mahnung")), QStringList{QStringLiteral("100002")});
    EXPECT_EQ(rowsOf(QStringLiteral("select Mahnstufe from MahnungStufen")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(rowsOf(QStringLiteral("select Beleg from MahnungPositionen")), QStringList{QStringLiteral("D-2")});
}

TEST_F(LettersTest, NothingChosenIsSaidAndAChoiceLeftWithoutOkPrintsNothing)
{
    invoiceItems();
    // An empty selection of debtors and items is answered before any table is filled.
    EXPECT_EQ(letters().bRechnungClick({}, {}), Outcome::NothingToPrint);
    EXPECT_EQ(prompts().lastMessage(), partners::kNichtsGewaehltText);
    EXPECT_EQ(letters().bMahnungClick({}, {}), Outcome::NothingToPrint);
    EXPECT_EQ(prompts().lastMessage(), partners::kNichtsGewaehltText);
    // A debtor with nothing to invoice gets no invoice of 0.00.
    EXPECT_EQ(letters().bRechnungClick({100003}, {}), Outcome::NothingToPrint);
    EXPECT_EQ(prompts().lastMessage(), partners::kKeineOffenenPostenText);
    EXPECT_EQ(previews, 0);
    // Leaving the report choice without OK cancels the run before the preview, and R-1 stays A.
    confirmChoice = false;
    EXPECT_EQ(letters().bRechnungClick({100001}, {}), Outcome::Cancelled);
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(letter(opNr(100001, "R-1")), QStringLiteral("A"));
}

TEST_F(LettersTest, DunningGroupsByLevelWithEachFeeOnceAndAddsInterest)
{
    // Today is 15.03.2025; the debtor has no dunning days of its own, so an item fell due
    // MahnDatum − 10 days × its level.
    dueItem(100001, "D-1", "100.00", 2, QDate(2025, 2, 23));   // due since 03.02., 40 days: 0.5556
    dueItem(100001, "D-2", "200.00", 2, QDate(2025, 2, 23));   // 40 days: 1.1111
    dueItem(100001, "D-3", "50.00", 1, std::nullopt);          // no date: no interest
    dueItem(100001, "D-4", "30.00", 1, QDate(2025, 3, 30));    // due since after today: none
    invoice(100001, QStringLiteral("A-1"), "500.00");          // not due: not listed
    const Figures before = figures();
    const int d1 = opNr(100001, "D-1"), d3 = opNr(100001, "D-3"), a1 = opNr(100001, "A-1");

    struct Fees {
        const char* name;
        const char* level1;
        const char* level2;
        QStringList levels;
        const char* sum;   // open 380.00 + fees + interest 1.67
    };
    // The sum is 100 + 200 + 50 + 30 = 380.00, plus fees and 0.5556 + 1.1111 = 1.6667 → 1.67
    // interest. A fee of −5.00 is stored as 0.00, so the second case adds no fee.
    const Fees cases[] = {
        {"two fees", "10.00", "20.00", {QStringLiteral("2|Zweite Mahnung: bitte zahlen Sie jetzt.|20.00"),
                                        QStringLiteral("1|Zahlungserinnerung: bestimmt ein Versehen.|10.00")}, "411.67"},
        {"fee 0 and negative", "0.00", "-5.00", {QStringLiteral("2|Zweite Mahnung: bitte zahlen Sie jetzt.|0.00"),
                                                 QStringLiteral("1|Zahlungserinnerung: bestimmt ein Versehen.|0.00")}, "381.67"},
    };
    exportPdf = false;
    for (const Fees& c : cases) {
        SCOPED_TRACE(c.name);
        session().State().MahnungsText[0].Mahnkosten = m(c.level1);
        session().State().MahnungsText[1].Mahnkosten = m(c.level2);
        EXPECT_EQ(letters().bMahnungClick({100001}, {}), Outcome::NotPrinted);
        // Levels are ordered by ID, and level 2 was written first. Each level appears once with
        // its fee, though two items share level 2.
        EXPECT_EQ(rowsOf(QStringLiteral("select Mahnstufe, Mahntext, Mahnkosten from MahnungStufen order by ID")), c.levels);
        EXPECT_EQ(rowsOf(QStringLiteral("select Debitor_Nr, Anrede, Verzugszins, SumDebitorBetrag from Mahnung")),
                  QStringList{QStringLiteral("100001|Sehr geehrte Frau Meier|1.67|%1").arg(QString::fromLatin1(c.sum))});
    }
    // The positions show the day each item fell due, not its stored dunning date. D-3 has none, so
    // the column stays empty.
    EXPECT_EQ(rowsOf(QStringLiteral("select s.Mahnstufe, p.Beleg, p.MahnDatum, p.OffenerBetrag from MahnungPositionen p "
                                    "join MahnungStufen s on s.ID = p.Mahnstufe_ID order by s.ID, p.BelegDatum, p.Beleg")),
              (QStringList{QStringLiteral("2|D-1|03.02.2025|100.00"), QStringLiteral("2|D-2|03.02.2025|200.00"),
                           QStringLiteral("1|D-3||50.00"), QStringLiteral("1|D-4|20.03.2025|30.00")}));
    EXPECT_EQ(letter(d1), QStringLiteral("M"));   // the preview closed without output, as it said
    // The preview's note shows that only a printed letter counts as sent.
    EXPECT_EQ(letters().Preview().Hinweis, partners::kNurDruckenVersendetText.arg(QStringLiteral("Mahnung")));

    session().State().MahnungsText[0].Mahnkosten = m("10.00");
    session().State().MahnungsText[1].Mahnkosten = m("20.00");
    exportPdf = true;
    // Printed with the usual fees, the dunned items become G with the MP icon. The debtor's icon
    // becomes E because no item is left to dun.
    EXPECT_EQ(letters().bMahnungClick({100001}, {}), Outcome::Printed);
    for (const int nr : {d1, d3}) {
        EXPECT_EQ(letter(nr), QStringLiteral("G"));
        EXPECT_EQ(statusIcon(nr), iconFile("MP.ico"));
    }
    EXPECT_EQ(letter(a1), QStringLiteral("A"));
    EXPECT_EQ(partnerMahnIcon(100001), iconFile("E.ico"));
    EXPECT_EQ(figures(), before);

    const QString text = pdfText();
    for (const char* expected : {"Treuhand Muster AG", "Anna Meier", "8001 Zürich", "Mahnung", "Mahnstufe 2",
                                 "Zweite Mahnung: bitte zahlen Sie jetzt.", "Mahngebühr", "20.00", "Mahnstufe 1",
                                 "Zahlungserinnerung", "10.00", "D-1", "fällig seit 03.02.2025", "200.00", "Verzugszins",
                                 "1.67", "Total CHF", "411.67"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // The higher level comes first in the letter too.
    EXPECT_LT(text.indexOf(QStringLiteral("Mahnstufe 2")), text.indexOf(QStringLiteral("Mahnstufe 1")));
}

TEST_F(LettersTest, DunningOfPickedItemsGroupsLikeADebtorAndKnowsNoLevelSeven)
{
    dueItem(100001, "L1-A", "100.00", 1, std::nullopt);
    dueItem(100001, "L2-A", "200.00", 2, std::nullopt);
    dueItem(100001, "L1-B", "50.00", 1, std::nullopt);
    dueItem(100001, "L7-A", "70.00", 7, std::nullopt);
    invoice(100001, QStringLiteral("A-1"), "10.00");
    const int l1a = opNr(100001, "L1-A"), l2a = opNr(100001, "L2-A"), l1b = opNr(100001, "L1-B");
    const int l7 = opNr(100001, "L7-A"), a1 = opNr(100001, "A-1");

    // Picked as level 1, 2, 1 (and an A item, not taken): one group and one fee per level.
    EXPECT_EQ(letters().bMahnungClick({}, {l1a, l2a, a1, l1b}), Outcome::Printed);
    EXPECT_EQ(rowsOf(QStringLiteral("select Mahnstufe, Mahnkosten from MahnungStufen order by ID")),
              (QStringList{QStringLiteral("2|20.00"), QStringLiteral("1|10.00")}));
    EXPECT_EQ(rowsOf(QStringLiteral("select SumDebitorBetrag from Mahnung")), QStringList{QStringLiteral("380.00")});
    EXPECT_EQ(letter(a1), QStringLiteral("A"));
    // Level 7 is still due: the debtor keeps its dunning icon.
    EXPECT_EQ(partnerMahnIcon(100001), iconFile("M.ico"));

    EXPECT_EQ(letters().bMahnungClick({}, {l7}), Outcome::Printed);
    // No text or fee is set for level 7. It gets a group with an empty text and 0.00, and is still
    // dunned.
    EXPECT_EQ(rowsOf(QStringLiteral("select Mahnstufe, Mahntext, Mahnkosten from MahnungStufen")),
              QStringList{QStringLiteral("7||0.00")});
    EXPECT_EQ(letter(l7), QStringLiteral("G"));
    EXPECT_EQ(partnerMahnIcon(100001), iconFile("E.ico"));

    // An A item picked alone gives nothing to dun, and the message says why.
    EXPECT_EQ(letters().bMahnungClick({}, {a1}), Outcome::NothingToPrint);
    EXPECT_EQ(prompts().lastMessage(),
              partners::kKeinePositionMahnbarText + QStringLiteral("\n1 Posten ist noch nicht zur Mahnung fällig."));
}

// Today is 15.03.2025, 10 days between levels. An item long overdue is marked due when the window
// opens, then paid in part and dunned the same day: its first letter is of level 1, and only a
// printed letter lets the next due date raise the level, once per letter run.
TEST_F(LettersTest, ALevelRisesOnlyAfterALetterOfItWasPrinted)
{
    // Dunning days are changed in the database, so the session reloads to see them.
    execute(QStringLiteral("update Debitoren set MahnenNach = 30 where Debitor_Nr = 100001"));
    ASSERT_TRUE(reload());
    const int r9 = invoice(100001, QStringLiteral("R-9"), "100.00");
    execute(QStringLiteral("update Debitoren_OP set MahnDatum = '2025-02-20' where Beleg = 'R-9'"));
    const QString state = QStringLiteral("select Status_Sign, Mahnstufe, MahnDatum, OffenerBetrag from Debitoren_OP "
                                         "where Beleg = 'R-9'");
    const QString levels = QStringLiteral("select Mahnstufe, Mahnkosten from MahnungStufen order by ID");
    partners::TDebitorenOP& window = session().Partners().DebitorenOP();
    // Each call runs the window's dunning hook for debtor 100001. Because exportPdf is set, each
    // run prints.
    const auto letterRun = [&] { window.runListHook(partners::OpenItemWindow::ListHook::Mahnung, {100001}); };

    // Opening the window marks the item due: level 1, next date 20.02.2025 + 10 = 02.03.2025.
    window.sbDebitorenClick();
    EXPECT_EQ(rowsOf(state), QStringList{QStringLiteral("M|1|02.03.2025|100.00")});
    EXPECT_EQ(window.item(r9)->Status_Sign, QStringLiteral("M")) << "the window shows what it marked";
    ASSERT_TRUE(post(payment(100001, QStringLiteral("R-9"), "30.00")).committed());
    EXPECT_EQ(rowsOf(state), QStringList{QStringLiteral("R|1|02.03.2025|70.00")}) << "a part payment keeps level and date";

    // The part payment left level and date as they were. The letter is therefore of level 1 with
    // its 10.00 fee, and the next date becomes 12.03.2025.
    letterRun();
    EXPECT_EQ(rowsOf(levels), QStringList{QStringLiteral("1|10.00")}) << "the first letter, not a second";
    EXPECT_EQ(rowsOf(state), QStringList{QStringLiteral("G|1|12.03.2025|70.00")});

    // Paid in part once more, due again (12.03.): the letter of level 1 went out, so it rises.
    ASSERT_TRUE(post(payment(100001, QStringLiteral("R-9"), "20.00")).committed());
    // 12.03.2025 has passed and a level-1 letter was printed, so this run raises the item to level
    // 2 with its 20.00 fee and moves the date to 22.03.2025.
    letterRun();
    EXPECT_EQ(rowsOf(levels), QStringList{QStringLiteral("2|20.00")});
    EXPECT_EQ(rowsOf(state), QStringList{QStringLiteral("G|2|22.03.2025|50.00")});
    // A further run the same day finds it not due: nothing rises twice.
    letterRun();
    EXPECT_EQ(rowsOf(state), QStringList{QStringLiteral("G|2|22.03.2025|50.00")});
}

// 5 % late interest on an invoice of 4'320.00 of 10.04.2026 that fell due on 10.05.2026 (30 dunning
// days, 15 between levels), dunned through the debtor window: from 10.05.2026 at every level,
// also for what a part payment of 2'080.00 leaves, and the letter shows that day.
//   level 1 on 30.12.2026:          4'320.00 × 5 % × 234 / 360 = 140.40
//   level 2 on 16.01.2027:          4'320.00 × 5 % × 251 / 360 = 150.60   (not 141.60 from 25.05.)
//   remainder, level 1, 18.11.2026: 2'240.00 × 5 % × 192 / 360 =  59.73   (not 55.07 from 25.05.)
struct InterestCase {
    const char* name;
    std::vector<QDate> opened;     // the debtor window opened on these days, without a letter
    std::vector<QDate> printed;    // earlier letters printed on these days
    const char* partPayment;       // paid before the letter, or null
    QDate letterDay;
    int level;
    const char* open;
    const char* interest;
};

class LateInterestLetters : public LettersTest, public testing::WithParamInterface<InterestCase> {};

TEST_P(LateInterestLetters, RunFromTheDayTheItemFellDue)
{
    const InterestCase& c = GetParam();
    // Sets 15 days between levels, as the figures above assume.
    session().State().Glob2Mahntage = 15;
    execute(QStringLiteral("update Debitoren set MahnenNach = 30 where Debitor_Nr = 100001"));
    ASSERT_TRUE(reload());
    invoice(100001, QStringLiteral("R-7"), "4320.00");
    // 10.04.2026 + 30 dunning days = 10.05.2026, the same day as the stored dunning date. Every
    // case must show that day.
    execute(QStringLiteral("update Debitoren_OP set BelegDatum = '2026-04-10', MahnDatum = '2026-05-10' where Beleg = 'R-7'"));
    partners::TDebitorenOP& window = session().Partners().DebitorenOP();
    // Opening the window on a given day marks the item due on that day without printing anything.
    for (const QDate& day : c.opened) {
        clock().set(day);
        window.sbDebitorenClick();
    }
    // In the part-payment case, 4'320.00 − 2'080.00 leaves 2'240.00 open.
    if (c.partPayment)
        ASSERT_TRUE(post(payment(100001, QStringLiteral("R-7"), c.partPayment)).committed());
    // An earlier printed letter lets the final run raise the level, as in the Level2 case.
    for (const QDate& day : c.printed) {
        clock().set(day);
        window.runListHook(partners::OpenItemWindow::ListHook::Mahnung, {100001});
    }
    clock().set(c.letterDay);
    window.runListHook(partners::OpenItemWindow::ListHook::Mahnung, {100001});

    EXPECT_EQ(rowsOf(QStringLiteral("select s.Mahnstufe, p.MahnDatum, p.OffenerBetrag from MahnungPositionen p "
                                    "join MahnungStufen s on s.ID = p.Mahnstufe_ID")),
              QStringList{QStringLiteral("%1|10.05.2026|%2").arg(c.level).arg(QString::fromLatin1(c.open))});
    EXPECT_EQ(rowsOf(QStringLiteral("select Verzugszins from Mahnung")), QStringList{QString::fromLatin1(c.interest)});
    EXPECT_TRUE(pdfText().contains(QStringLiteral("fällig seit 10.05.2026")));
}

// Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(
    Figures, LateInterestLetters,
    testing::Values(
        InterestCase{"Level1", {}, {}, nullptr, QDate(2026, 12, 30), 1, "4320.00", "140.40"},
        InterestCase{"Level2", {}, {QDate(2026, 12, 30)}, nullptr, QDate(2027, 1, 16), 2, "4320.00", "150.60"},
        InterestCase{"RemainderAfterAPartPayment", {QDate(2026, 6, 1)}, {}, "2080.00", QDate(2026, 11, 18), 1,
                     "2240.00", "59.73"}),
    [](const auto& info) { return std::string(info.param.name); });

// A letter greets and closes once, whatever its levels' texts say; a name without first name
// stands without a blank before it.
TEST_F(LettersTest, ALetterOfTwoLevelsGreetsAndClosesOnce)
{
    // Each level's text comes with its own greeting and closing. Only the middle paragraph is
    // stored for its level.
    const QString greeted = QStringLiteral("Sehr geehrte Damen und Herren\n\n%1\n\nFreundliche Grüsse");
    session().State().MahnungsText[0].Text = greeted.arg(QStringLiteral("Eine Erinnerung."));
    session().State().MahnungsText[1].Text = greeted.arg(QStringLiteral("Die zweite Mahnung."));
    dueItem(100001, "D-1", "100.00", 2, std::nullopt);
    dueItem(100001, "D-2", "60.00", 1, std::nullopt);
    dueItem(100002, "D-3", "40.00", 1, std::nullopt);

    EXPECT_EQ(letters().bMahnungClick({100001, 100002}, {}), Outcome::Printed);
    // 100001 gets levels 2 and 1, and 100002 gets level 1, so level 1's text is stored twice.
    EXPECT_EQ(rowsOf(QStringLiteral("select Mahnstufe, Mahntext from MahnungStufen order by ID")),
              (QStringList{QStringLiteral("2|Die zweite Mahnung."), QStringLiteral("1|Eine Erinnerung."),
                           QStringLiteral("1|Eine Erinnerung.")}));
    // The debtor without a first name is stored without a leading blank.
    EXPECT_EQ(rowsOf(QStringLiteral("select VName from Mahnung order by Debitor_Nr")),
              (QStringList{QStringLiteral("Anna Meier"), QStringLiteral("Handel GmbH")}));
    const QString text = pdfText();
    // Two letters: Frau Meier's greeted by name, the firm's without salutation; each closed once.
    EXPECT_EQ(text.count(QStringLiteral("Sehr geehrte")), 1) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Freundliche Grüsse")), 2) << text.toStdString();
}

TEST_F(LettersTest, AnInvoiceOffersNoDiscountWhoseDateHasPassed)
{
    invoice(100001, QStringLiteral("R-1"), "100.00");
    // The discount date, 14.03.2025, is one day before today.
    execute(QStringLiteral("update Debitoren_OP set SkontoDatum = '2025-03-14' where Beleg = 'R-1'"));

    EXPECT_EQ(letters().bRechnungClick({100001}, {}), Outcome::Printed);
    // With its date passed, the invoice carries rate 0 and 0.00 discount, and the PDF shows no
    // discount line.
    EXPECT_EQ(rowsOf(QStringLiteral("select SkontoSatz, Betrag, SkontoBetrag from Rechnung")),
              QStringList{QStringLiteral("0|100.00|0.00")});
    EXPECT_FALSE(pdfText().contains(QStringLiteral("Skonto")));
}

// Two debtors chosen, one with nothing due yet: no letter claims "Total CHF 0.00", and the run
// names the debtors left out and why. With nothing to claim from any, nothing is printed.
TEST_F(LettersTest, ADebtorWithNothingToClaimGetsNoLetterAndTheRunSaysSo)
{
    dueItem(100001, "D-1", "100.00", 1, std::nullopt);
    invoice(100002, QStringLiteral("E-1"), "200.00");

    EXPECT_EQ(letters().bMahnungClick({100002, 100001, 100003}, {}), Outcome::Printed);
    // D-1's 100.00 plus the 10.00 level-1 fee makes 110.00. 100002 has only an item that is not
    // yet due, so it gets no letter.
    EXPECT_EQ(rowsOf(QStringLiteral("select Debitor_Nr, SumDebitorBetrag from Mahnung")),
              QStringList{QStringLiteral("100001|110.00")});
    // The debtors left out are listed once, in the order they were chosen, each with its reason.
    EXPECT_EQ(prompts().messages(),
              QStringList{QStringLiteral("Diese Debitoren erhalten keine Mahnung:\n"
                                         "Debitor 100002 Handel GmbH: 1 Posten ist noch nicht zur Mahnung fällig.\n"
                                         "Debitor 100003 Leer AG: keine Offenen Posten.")});
    const QString text = pdfText();
    EXPECT_EQ(text.count(QStringLiteral("Total CHF")), 1) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Handel GmbH"))) << text.toStdString();
    // A debtor left out keeps its items' states.
    EXPECT_EQ(letter(opNr(100002, "E-1")), QStringLiteral("A"));

    prompts().clearMessages();
    const int before = previews;
    // When no chosen debtor has anything to dun, nothing is printed and the reasons are counted. A
    // lone debtor with no items gets the no-items message instead.
    EXPECT_EQ(letters().bMahnungClick({100002, 100003}, {}), Outcome::NothingToPrint);
    EXPECT_EQ(prompts().messages(),
              QStringList{partners::kNichtsZuMahnenText + QStringLiteral("\n1 Posten ist noch nicht zur Mahnung fällig.")});
    EXPECT_EQ(letters().bMahnungClick({100003}, {}), Outcome::NothingToPrint);
    EXPECT_EQ(prompts().lastMessage(), partners::kKeineOffenenPostenText);
    EXPECT_EQ(previews, before);

    // The collective invoice leaves out and names a debtor alike.
    prompts().clearMessages();
    // For invoices E-1 can be billed, so only 100003 is named as left out.
    EXPECT_EQ(letters().bRechnungClick({100002, 100003}, {}), Outcome::Printed);
    EXPECT_EQ(prompts().messages(),
              QStringList{QStringLiteral("Diese Debitoren erhalten keine Rechnung:\nDebitor 100003 Leer AG: keine Offenen Posten.")});
}

TEST_F(LettersTest, ATemplateThatFailsOrAPreviewClosedWithoutOutputRecordsNothing)
{
    invoiceItems();
    const int r1 = opNr(100001, "R-1");
    QTemporaryDir designs;
    const QString broken = designs.filePath(QStringLiteral("Kaputt.fr3"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The template names a data set that does not exist, so the report engine refuses it.
    file.write("<report name=\"x\" format=\"1\"><band kind=\"masterData\" dataset=\"Gibtsnicht\"/></report>");
    file.close();

    // The choice is set to a design of one's own. Both letter kinds are then refused with the
    // engine's message, before any preview and before any item is recorded.
    choice = partners::TRMStdInd::Design;
    designFile = broken;
    EXPECT_EQ(letters().bRechnungClick({100001}, {}), Outcome::TemplateRefused);
    EXPECT_EQ(prompts().lastMessage(), platform::report::ReportEngine::WrongReportMessage);
    EXPECT_EQ(letters().bMahnungClick({100001}, {}), Outcome::TemplateRefused);
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(letter(r1), QStringLiteral("A"));
    EXPECT_EQ(letter(opNr(100001, "R-3")), QStringLiteral("M"));

    // A design that loads prints with it.
    designFile = session().Reports().standardPath(QStringLiteral("RechnungReport.fr3"));
    EXPECT_EQ(letters().bRechnungClick({100001}, {}), Outcome::Printed);
    EXPECT_EQ(letter(r1), QStringLiteral("F"));
}

TEST_F(LettersTest, AMissingStandardTemplateIsTheEnginesErrorAndRecordsNothing)
{
    invoiceItems();
    // A program folder with the icons but without the letters' templates.
    QTemporaryDir program;
    // Only the icons are copied into the new program folder.
    for (const char* icon : {"A.ico", "E.ico", "M.ico", "MP.ico", "S.ico", "SP.ico"})
        ASSERT_TRUE(QFile::copy(session().programFolder().filePath(QString::fromLatin1(icon)),
                                QDir(program.path()).filePath(QString::fromLatin1(icon))));
    // A second session shares the database but looks for templates in that folder. Its refusal
    // names the missing file.
    testsupport::TestSession other(program.path());
    other.session->UniDBConnection1().attach(databaseParams());
    other.session->dialogs().bind(other.session->Partners().Letters().RMStdInd(), [](partners::TRMStdInd& dialog) { dialog.bOKClick(); });
    EXPECT_EQ(other.session->Partners().Letters().bRechnungClick({100001}, {}), Outcome::TemplateRefused);
    EXPECT_TRUE(other.prompts.lastMessage().contains(QStringLiteral("RechnungReport.fr3")))
        << other.prompts.lastMessage().toStdString();
    // The fixture's session still finds R-1 unchanged.
    EXPECT_EQ(letter(opNr(100001, "R-1")), QStringLiteral("A"));
    other.session->UniDBConnection1().detach();
}

TEST_F(LettersTest, AnItemAnotherUserChangedBetweenFillAndPrintKeepsItsNewStateAndIsNamed)
{
    invoiceItems();
    const int r1 = opNr(100001, "R-1"), r2 = opNr(100001, "R-2");
    platform::db::Connection other;
    other.attach(databaseParams());
    // This runs in the preview after the tables are filled and before the export. Another
    // connection sets R-2 to B.
    beforeExport = [&] {
        platform::db::Statement change(other, QStringLiteral("update Debitoren_OP set Status_Sign = 'B' where OP_Nr = :Nr"));
        change.setInt(QStringLiteral("Nr"), r2).execute();
    };
    // The print goes ahead. R-1 becomes F, R-2 keeps the B the other user gave it, and the message
    // names its debtor and voucher.
    EXPECT_EQ(letters().bRechnungClick({100001}, {}), Outcome::Printed);
    EXPECT_EQ(letter(r1), QStringLiteral("F"));
    EXPECT_EQ(letter(r2), QStringLiteral("B"));
    EXPECT_EQ(prompts().lastMessage(), partners::kInzwischenGeaendertText + QStringLiteral("\nDebitor 100001, Beleg R-2"));
    other.detach();
    // R-2 is set back to R before TearDown runs its checks.
    setItemState(100001, QStringLiteral("R-2"), QStringLiteral("R"));
}

TEST_F(LettersTest, ABatchCallerRecordsOnceItsPdfIsWritten)
{
    invoiceItems();
    dueItem(100002, "D-9", "90.00", 1, QDate(2025, 3, 1));
    // writePdf writes straight to the given path without a report choice or preview. Items are
    // recorded only once that file is written: D-9 becomes G and E-1 becomes F.
    EXPECT_EQ(letters().writePdf(letters().Dunning(), {100002}, {}, pdfPath()), Outcome::Printed);
    EXPECT_EQ(letter(opNr(100002, "D-9")), QStringLiteral("G"));
    EXPECT_TRUE(pdfText().contains(QStringLiteral("Total EUR")));
    EXPECT_EQ(letters().writePdf(letters().Invoice(), {100002}, {}, pdfPath()), Outcome::Printed);
    EXPECT_EQ(letter(opNr(100002, "E-1")), QStringLiteral("F"));
}

}  // namespace
