// The booking import: every line posted through the engine with its defaults, markers, padding,
// last accounts, VAT proposal or code, foreign amount and open items; a file imports whole or not
// at all, and every refusal says where and leaves the books as they were.

#include "CsvImportBook.h"

#include "books/VoucherDateCheck.h"
#include "books/datamodule/VatFigureStore.h"
#include "books/generators/Generators.h"
#include "exchange/BookingImportLines.h"
#include "exchange/CsvImportTexts.h"
#include "exchange/TCSVBuchungenImport.h"
#include "platform/db/IndexStatistics.h"
#include "platform/db/Statement.h"
#include "posting/InvoiceItems.h"
#include "posting/VatFigureRate.h"

#include <QFile>

#include <gtest/gtest.h>

#include <random>
#include <tuple>

namespace {

using platform::Money;
using testsupport::m;

// Runs booking CSV files through the import with the CsvImportBook helpers: file() writes the
// bytes, and import() runs them and returns every message shown. The tests check balances, the
// journal, open items and the messages. Tests of sound files trace amounts through defaults, VAT,
// foreign rates, discounts, vouchers and splits. Tests of refused or aborted files compare a
// Snapshot taken before with one taken after, since such a file must write nothing.
// expectSoundBooks asks bookViolations after the imports, so any file that does import must also
// leave books that pass those checks.
class CsvBookingImportTest : public testsupport::CsvImportBook, public testing::Test {
protected:
    void expectSoundBooks()
    {
        // The joined list of broken rules is printed when the check fails.
        EXPECT_TRUE(bookViolations().isEmpty()) << bookViolations().join(QLatin1Char('\n')).toStdString();
    }
    // What a refused file must leave untouched.
    struct Snapshot {
        // Rows in Buchung, the journal.
        int journal;
        // Rows in KontoPosition, the account positions.
        int ledger;
        // Sum of all balances, so amounts moved without a change in row counts are caught too.
        Money balances;
        // Rows in Debitoren_OP, the debtors' open items.
        int items;
        // The defaulted comparison lets EXPECT_EQ compare all four fields at once.
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot()
    {
        // The order matches the fields: journal, ledger positions, balance total, debtor open
        // items.
        return {rows("Buchung"), rows("KontoPosition"), balanceTotal(), rows("Debitoren_OP")};
    }
};

TEST_F(CsvBookingImportTest, PostsEveryLineAsTheBookkeeperWouldEnterIt)
{
    // An open item R-7 of 500.00 for debtor 100001, settled by the file's last line.
    invoice(100001, QStringLiteral("R-7"), "500.00");
    const Snapshot before = snapshot();
    // kHeader names the eight columns; the comment after each line says what that line checks.
    const QString path = file(QStringLiteral("buchungen.csv"), kHeader +
        "05.03.2025;06.03.2025;M-1;Miete M\xe4rz;1000;1020;1250.00;\r\n"
        "05.03.2025;05.03.2025;E-1;Material;4000;1020;107.70;\r\n"           // E77 proposed by 4000
        "05.03.2025;05.03.2025;E-2;Material ohne MWST;4000;1020;50.00;e\r\n"  // "e": no VAT
        "05.03.2025;05.03.2025;V-1;Verkauf netto;1020;3200;100.00;V77N\r\n"   // the file's code
        "05.03.2025;05.03.2025;F-1;Euro-Einlage;1025;1020;100.00;\r\n"        // foreign amount at 1.08
        "05.03.2025;05.03.2025;R-8;Rechnung;100001;3200;200.00;e\r\n"         // invoice: new item R-8
        "20.03.2025;20.03.2025;R-7;Zahlung;1020;100001;500.00;\r\n");         // payment settles R-7
    int reports = 0;
    // Counts the booksChanged reports raised during the import.
    const int listener = session().booksChanged().listen([&reports](const books::BooksChange&) { ++reports; });
    const QStringList said = import(path);
    session().booksChanged().forget(listener);
    ASSERT_EQ(said, QStringList{QStringLiteral("Buchungen erfolgreich importiert!")});
    EXPECT_EQ(reports, 1) << "one report of the whole file, after its commit";
    EXPECT_EQ(saldo(1000), m("1250.00"));
    // 107.70 gross at 7.7 % is 100.00 net plus 7.70 VAT on 1170.
    EXPECT_EQ(saldo(1170), m("7.70")) << "the proposed E77 splits 107.70";
    // 100.00 net plus 7.7 % is 7.70 VAT on 2200, 107.70 gross.
    EXPECT_EQ(saldo(2200), m("7.70")) << "V77N adds 7.7 % to the net 100.00";
    // 100.00 EUR at 1.08 gives 108.00 base; the foreign balance keeps the 100.00.
    EXPECT_EQ(saldo(1025), m("108.00"));
    EXPECT_EQ(fwSaldo(1025), m("100.00"));
    EXPECT_FALSE(item(100001, QStringLiteral("R-7"))) << "the payment settled the item in full";
    ASSERT_TRUE(item(100001, QStringLiteral("R-8")));
    // The invoice line opened R-8 for its full 200.00.
    EXPECT_EQ(item(100001, QStringLiteral("R-8"))->OffenerBetrag, m("200.00"));
    // Seven lines, each writing at least one journal row.
    EXPECT_GT(rows("Buchung"), before.journal + 6);
    EXPECT_EQ(platform::db::rowsSeenByStatistics(connection(), QStringLiteral("Buchung")), rows("Buchung"))
        << "the imported journal's indexes are counted";
    // The file's single byte for the umlaut must come back as ä.
    EXPECT_TRUE(journal().contains(QStringLiteral("M-1|Miete März|1000|1020|1250.00"))) << "read as Windows-1252";
    // The booking date comes from the file while the window is shown, and the flag goes with it.
    platform::db::Statement bookingDate(connection(), QStringLiteral(
        "select BuchungsDatum from KontoPosition where Beleg_Nr = 'M-1' and Konto_Nr = 1000"));
    bookingDate.execute();
    ASSERT_TRUE(bookingDate.next());
    EXPECT_EQ(bookingDate.getDate(0), QDate(2025, 3, 6));
    bookingDate.close();
    // After the import the session flag is not left set.
    EXPECT_FALSE(session().State().In_BuchungsDatum);
    expectSoundBooks();
}

// A payment within the discount days and its discount as lines of their own, as the open-item
// windows' journal holds them, in either order: each item of 1'077.00 (V77) of a debtor with
// "10 Tage 2%" is settled once, by 1'055.46 through the bank and 20.00 + 1.54 of discount, and no
// discount is worked out beside the payment.
TEST_F(CsvBookingImportTest, APaymentAndItsDiscountLinesSettleTheItemOnceInEitherOrder)
{
    // Terms of 10 days 2 % and 30 days net.
    setTerms(100001, {10, 2.0, 30, 0.0});
    // Each item of 1'077.00 is 1'000.00 net and 77.00 VAT. The 2 % discount is 21.54, split into
    // 20.00 net and 1.54 VAT, and 1'077.00 − 21.54 leaves the 1'055.46 paid.
    invoice(100001, QStringLiteral("R-1"), "1077.00", QStringLiteral("V77"));
    invoice(100001, QStringLiteral("R-2"), "1077.00", QStringLiteral("V77"));
    const QByteArray discountFirst =
        "14.03.2025;14.03.2025;R-1;Skonto;3800;100001;20.00;e;Z-1\r\n"
        "14.03.2025;14.03.2025;R-1;Skonto MWST;2200;100001;1.54;e;Z-1\r\n"
        "14.03.2025;14.03.2025;R-1;Zahlung;1020;100001;1055.46;e;Z-1\r\n";
    const QByteArray paymentFirst =
        "14.03.2025;14.03.2025;R-2;Zahlung;1020;100001;1055.46;e;Z-2\r\n"
        "14.03.2025;14.03.2025;R-2;Skonto;3800;100001;20.00;e;Z-2\r\n"
        "14.03.2025;14.03.2025;R-2;Skonto MWST;2200;100001;1.54;e;Z-2\r\n";
    const QString path = file(QStringLiteral("skonto.csv"),
                              "Belegdatum;Buchungsdatum;Beleg;Text;Sollkonto;Habenkonto;Betrag;MwSt-Code;Buchungsbeleg\r\n"
                                  + discountFirst + paymentFirst);
    ASSERT_EQ(import(path), QStringList{QStringLiteral("Buchungen erfolgreich importiert!")});
    // A discount worked out beside the payment would settle 21.54 more and leave a credit row.
    EXPECT_EQ(rows("Debitoren_OP where Debitor_Nr = 100001"), 0) << "both items settled, no credit left";
    EXPECT_EQ(saldo(100001), Money());
    // Bank: 2 × 1'055.46.
    EXPECT_EQ(saldo(1020), m("2110.92"));
    EXPECT_EQ(saldo(3800), m("-40.00"));
    // VAT: 2 × 77.00 less 2 × 1.54 = 150.92.
    EXPECT_EQ(saldo(2200), m("150.92"));
    expectSoundBooks();
}

// The journal of two items of two rates paid together in the open-item window less their
// discount, read back: each discount line settles as booked and records the rate its item holds
// there, so the voucher of two rates files its return as the window's payment did.
TEST_F(CsvBookingImportTest, DiscountLinesOfTwoRatesInOneVoucherRecordTheRateOfTheirItem)
{
    // After this, 3200 and 3210 carry the 8.1 % and 2.6 % rates the invoices below use.
    ASSERT_TRUE(useKmuRevenueAccounts());
    // Figure 235 on the discount account, so its reductions appear in the return; reload makes the
    // books see the change.
    execute(QStringLiteral("update Konto set Kennzahl = '235' where Konto_Nr = 3800"));
    ASSERT_TRUE(reload());
    // J: 1'081.00 with U81 is 1'000.00 net and 81.00 VAT. K: 513.00 with U26 is 500.00 net and
    // 13.00 VAT.
    for (const auto& [beleg, konto, amount, code] : {std::tuple("J", 3200, "1081.00", "U81"), std::tuple("K", 3210, "513.00", "U26")}) {
        posting::Booking invoice = request(100001, konto, amount, QString::fromLatin1(code));
        invoice.Beleg_Nr = QString::fromLatin1(beleg);
        invoice.BelegDatum = QDate(2025, 3, 10);
        ASSERT_TRUE(post(invoice).committed());
    }
    // 2 % of each: J's 21.62 = 20.00 + 1.62 leaves 1'059.38, and K's 10.26 = 10.00 + 0.26 leaves
    // 502.74. All six lines share the payment voucher Z-1.
    const QString path = file(QStringLiteral("zwei-saetze.csv"),
        "Belegdatum;Buchungsdatum;Beleg;Text;Sollkonto;Habenkonto;Betrag;MwSt-Code;Buchungsbeleg\r\n"
        "14.03.2025;14.03.2025;J;Skonto;3800;100001;20.00;e;Z-1\r\n"
        "14.03.2025;14.03.2025;J;Skonto MWST;2200;100001;1.62;e;Z-1\r\n"
        "14.03.2025;14.03.2025;J;Zahlung;1020;100001;1059.38;e;Z-1\r\n"
        "14.03.2025;14.03.2025;K;Skonto;3800;100001;10.00;e;Z-1\r\n"
        "14.03.2025;14.03.2025;K;Skonto MWST;2201;100001;0.26;e;Z-1\r\n"
        "14.03.2025;14.03.2025;K;Zahlung;1020;100001;502.74;e;Z-1\r\n");
    ASSERT_EQ(import(path), QStringList{QStringLiteral("Buchungen erfolgreich importiert!")});
    EXPECT_EQ(rows("Debitoren_OP where Debitor_Nr = 100001"), 0);
    // The VAT return places each discount by the rate it records: 20.00 on the 8.1 % line, 10.00
    // on the 2.6 % line, none left without a rate.
    books::VatFigureStore store(connection());
    QStringList reductions;
    // One sum per figure, tax figure and account; a discount left without a rate would appear as
    // an extra row.
    for (const auto& [share, amount] : store.sumsByTax(QDate(2025, 1, 1), QDate(2025, 3, 31), {235}, {3035, 3135}, {}))
        reductions << QStringLiteral("%1 %2 %3 %4").arg(share.figure).arg(share.taxFigure).arg(share.kontoNr).arg(amount.toString());
    EXPECT_EQ(reductions, (QStringList{QStringLiteral("235 3035 3800 -20.00"), QStringLiteral("235 3135 3800 -10.00")}));
    expectSoundBooks();
}

// Foreign lines as the export writes them, into books whose table says EUR 1.10: an invoice and a
// part payment given with both amounts keep them (no exchange difference the source never booked),
// a line at its rate converts as it was converted, and a revaluation moves the base amount alone.
TEST_F(CsvBookingImportTest, ForeignLinesKeepTheirBaseAmountsAndRates)
{
    // The table rate 1.10 is one the lines never use, so any conversion at it would show.
    setExchangeRate(1.10);
    // Ten columns and no booking date; Kurs is left empty where both amounts are given.
    const QString path = file(QStringLiteral("fremd.csv"),
        "Belegdatum;Beleg;Text;Sollkonto;Habenkonto;Betrag;MwSt-Code;Buchungsbeleg;Basisbetrag;Kurs\r\n"
        "10.03.2025;R-5;Rechnung;100002;3200;100.00;0;;108.00;\r\n"
        "20.03.2025;R-5;Zahlung;1020;100002;40.00;0;Z-5;43.20;\r\n"
        // 100.05 EUR at 1.12 is 112.056 CHF: net 112.06 and 8.62 VAT, where 112.06 would give 8.63.
        "20.03.2025;FN-1;Verkauf;1025;3200;100.05;V77N;;112.06;0.8928571428571428\r\n"
        "31.03.2025;RV-1;Bewertung;6940;1025;0;0;;170.00;\r\n");
    ASSERT_EQ(import(path), QStringList{QStringLiteral("Buchungen erfolgreich importiert!")});
    // One row per voucher, skipping exchange-difference rows whose text starts with Kurs.
    const auto journalRow = [this](const char* beleg) {
        platform::db::Statement select(connection(), QStringLiteral(
            "select BasisBetrag, coalesce(Betrag, 0), coalesce(Netto, 0), coalesce(MwSt, 0), Kurs from Buchung "
            "where Beleg_Nr = :B and Text1 not starting with 'Kurs'"));
        select.setString(QStringLiteral("B"), QString::fromLatin1(beleg)).execute();
        EXPECT_TRUE(select.next()) << beleg;
        const QString row = QStringLiteral("%1|%2|%3|%4|%5")
                                .arg(select.getMoney(0).toString(), select.getMoney(1).toString(),
                                     select.getMoney(2).toString(), select.getMoney(3).toString())
                                .arg(select.getDouble(4), 0, 'g', 10);
        select.close();
        return row;
    };
    // With Kurs empty, the rate is foreign over base: 100.00 / 108.00 = 0.9259259259.
    EXPECT_EQ(journalRow("R-5"), QStringLiteral("108.00|100.00|0.00|0.00|0.9259259259"));
    // 40.00 / 43.20 gives the same rate.
    EXPECT_EQ(journalRow("Z-5"), QStringLiteral("43.20|40.00|0.00|0.00|0.9259259259")) << "the rate its amounts give";
    // Base gross is 112.06 + 8.62 = 120.68, and foreign gross is 120.68 × 0.892857… = 107.75.
    EXPECT_EQ(journalRow("FN-1"), QStringLiteral("120.68|107.75|112.06|8.62|0.8928571429")) << "foreign gross 107.75";
    EXPECT_EQ(rows("Buchung where Text1 in ('Kursgewinn', 'Kursverlust')"), 0) << "1.10 is not the payment's rate";
    ASSERT_TRUE(item(100002, QStringLiteral("R-5")));
    // 100.00 − 40.00 foreign and 108.00 − 43.20 base remain open.
    EXPECT_EQ(item(100002, QStringLiteral("R-5"))->OffenerBetrag, m("60.00"));
    EXPECT_EQ(item(100002, QStringLiteral("R-5"))->OffenerBasisBetrag, m("64.80"));
    EXPECT_EQ(saldo(6940), m("170.00"));
    EXPECT_EQ(fwSaldo(1025), m("107.75")) << "the revaluation moves no euro";
    // FN-1 adds 120.68 base, and the revaluation takes 170.00.
    EXPECT_EQ(saldo(1025), m("120.68") - m("170.00"));
    expectSoundBooks();
}

// One input of the defaults test and the journal rows it must add.
struct LineCase {
    const char* name;
    QByteArray lines;
    QStringList journal;   // "Beleg|Text|Soll|Haben|BasisBetrag" of the rows written
};

TEST_F(CsvBookingImportTest, DefaultsMarkersPaddingAndLastAccounts)
{
    // In the empty line only credit 1020 is given: every other value takes its default, and the
    // text records each default taken. In the last case 5.00 from 1025 is 5.40 base at 1.08.
    const std::vector<LineCase> cases{
        {"empty values take defaults and mark the text",
         ";;;;;1020;;\r\n",
         {"e|e*Belegdatum eingefügt* *Buchungsdatum eingefügt* *Sollkonto eingefügt* *Betrag eingefügt* |9000|1020|1.00"}},
        {"a two-digit account is looked up as 0045",
         "05.03.2025;05.03.2025;K-1;Kleinkunde;45;3200;80.00;e\r\n", {"K-1|Kleinkunde|45|3200|80.00"}},
        {"a debit 0 takes the last debit account of an earlier line",
         "05.03.2025;05.03.2025;A-1;erste;1000;1020;10.00;\r\n05.03.2025;05.03.2025;A-2;zweite;0;3200;20.00;e\r\n",
         {"A-1|erste|1000|1020|10.00", "A-2|zweite|1000|3200|20.00"}},
        {"a credit 0 takes the last credit account; blank lines are skipped",
         "05.03.2025;05.03.2025;A-1;erste;1000;1020;10.00;\r\n;;;;;;;\r\n\r\n05.03.2025;05.03.2025;A-2;zweite;1025;0;5.00;\r\n",
         {"A-1|erste|1000|1020|10.00", "A-2|zweite|1025|1020|5.40"}},
    };
    for (const LineCase& c : cases) {
        // Books accumulate across cases, so only the rows this case adds are compared.
        const QStringList journalBefore = journal();
        const QStringList said = import(file(QStringLiteral("zeilen.csv"), kHeader + c.lines));
        EXPECT_EQ(said, QStringList{QStringLiteral("Buchungen erfolgreich importiert!")}) << c.name;
        EXPECT_EQ(journal().mid(journalBefore.size()), c.journal) << c.name;
        expectSoundBooks();
    }
}

TEST_F(CsvBookingImportTest, AFileWithoutVatCodesKeepsTheProposalAndVatFreeBooksIgnoreCodes)
{
    // With no MwSt-Code column, the proposal of 4000 splits 107.70 as in the first test.
    const QByteArray sevenColumns = "Belegdatum;Buchungsdatum;Beleg;Text;Sollkonto;Habenkonto;Betrag\r\n"
                                    "05.03.2025;05.03.2025;E-1;Material;4000;1020;107.70\r\n";
    EXPECT_EQ(import(file(QStringLiteral("sieben.csv"), sevenColumns)).back(), QStringLiteral("Buchungen erfolgreich importiert!"));
    EXPECT_EQ(saldo(1170), m("7.70")) << "the proposal of 4000 applies";

    // VAT-free books accept X99, which the refusal test rejects as unknown.
    session().State().UStFrei = true;
    EXPECT_EQ(import(file(QStringLiteral("frei.csv"), kHeader + "05.03.2025;05.03.2025;E-2;x;1000;1020;5.00;X99\r\n")).back(),
              QStringLiteral("Buchungen erfolgreich importiert!"));
    expectSoundBooks();
}

// A payment keeps its own voucher from "Buchungsbeleg" where the books do not hold it; else, and in
// files without that column, it draws a number that neither the books nor the file use. After the
// file the generator stands past the file's numbers.
TEST_F(CsvBookingImportTest, PaymentVouchersStayUnique)
{
    // Three items are paid below; R-3's voucher is then renamed Z-9, so the books hold Z-9.
    invoice(100001, QStringLiteral("R-1"), "100.00");
    invoice(100001, QStringLiteral("R-2"), "50.00");
    invoice(100001, QStringLiteral("R-3"), "20.00");
    execute(QStringLiteral("update Buchung set Beleg_Nr = 'Z-9' where Beleg_Nr = 'R-3'"));
    // next is the generator's next voucher number; the file itself uses next + 1 and next + 40.
    const int next = static_cast<int>(books::GetNextID(connection(), books::Generator::BelegNr));
    const QByteArray number = QByteArray::number(next + 1);
    const QByteArray bytes =
        "Belegdatum;Buchungsdatum;Beleg;Text;Sollkonto;Habenkonto;Betrag;MwSt-Code;Buchungsbeleg\r\n"
        "05.03.2025;05.03.2025;" + number + ";Kasse;1000;1020;10.00;e;\r\n"
        "20.03.2025;20.03.2025;R-1;Zahlung eigen;1020;100001;100.00;e;Z-1\r\n"
        "20.03.2025;20.03.2025;R-2;Zahlung belegt;1020;100001;50.00;e;Z-9\r\n"
        "20.03.2025;20.03.2025;R-3;Zahlung ohne;1020;100001;20.00;e;\r\n"
        "05.03.2025;05.03.2025;" + QByteArray::number(next + 40) + ";Kasse;1000;1020;5.00;e;\r\n";
    ASSERT_EQ(import(file(QStringLiteral("zahlungen.csv"), bytes)), QStringList{QStringLiteral("Buchungen erfolgreich importiert!")});
    const auto voucherOf = [this](const char* text) {
        platform::db::Statement select(connection(), QStringLiteral("select Beleg_Nr from Buchung where Text1 = :T"));
        select.setString(QStringLiteral("T"), QString::fromLatin1(text)).execute();
        const QString beleg = select.next() ? select.getString(0) : QString();
        select.close();
        return beleg;
    };
    // Z-1 is free in the books and is kept.
    EXPECT_EQ(voucherOf("Zahlung eigen"), QStringLiteral("Z-1"));
    const QString drawn = voucherOf("Zahlung belegt");
    EXPECT_NE(drawn, QStringLiteral("Z-9")) << "the books hold Z-9";
    EXPECT_NE(drawn, QString::fromLatin1(number)) << "the file uses that number";
    EXPECT_GT(drawn.toInt(), next) << "drawn from the generator";
    const QString without = voucherOf("Zahlung ohne");
    EXPECT_GT(without.toInt(), next);
    EXPECT_NE(without, QString::fromLatin1(number));
    EXPECT_NE(without, drawn);
    // The generator now stands past the file's highest number, next + 40.
    EXPECT_GT(books::GetNextID(connection(), books::Generator::BelegNr), next + 40);
    expectSoundBooks();
}

// Lines whose "Buchungsbeleg" repeats their voucher are a split voucher when there are two or more in
// a row sharing an account on one side; otherwise each is posted as it stands.
TEST_F(CsvBookingImportTest, MarkedLinesSharingAnAccountArePostedAsOneSplitVoucher)
{
    // S-1's two lines share credit 1020, while S-3's lines, 1000/1020 and 4000/1025, share
    // nothing.
    const QByteArray bytes =
        "Belegdatum;Buchungsdatum;Beleg;Text;Sollkonto;Habenkonto;Betrag;MwSt-Code;Buchungsbeleg\r\n"
        "05.03.2025;05.03.2025;S-1;Werkzeug;4000;1020;107.70;E77;S-1\r\n"
        "05.03.2025;05.03.2025;S-1;Porto;6510;1020;12.50;e;S-1\r\n"
        "05.03.2025;05.03.2025;S-2;Allein;4000;1020;20.00;e;S-2\r\n"            // one line: no split
        "05.03.2025;05.03.2025;S-3;Kasse;1000;1020;30.00;e;S-3\r\n"             // no account in common
        "05.03.2025;05.03.2025;S-3;Material;4000;1025;40.00;e;S-3\r\n"
        "05.03.2025;05.03.2025;S-4;Anders;4000;1020;10.00;e;X-4\r\n";           // another voucher: no mark
    ASSERT_EQ(import(file(QStringLiteral("split.csv"), bytes)), QStringList{QStringLiteral("Buchungen erfolgreich importiert!")});
    // One split row with debit 0 and credit 1020 for 107.70 + 12.50 = 120.20, backed by two
    // positions.
    EXPECT_EQ(journal().filter(QStringLiteral("S-1|")),
              QStringList{QStringLiteral("S-1|Split-Buchung|0|1020|120.20")});
    EXPECT_EQ(rows("BookingPositions"), 2);
    EXPECT_EQ(rows("Buchung where Split = 1"), 1);
    // S-2 gives one row, S-3 two and S-4 one.
    EXPECT_EQ(rows("Buchung where Beleg_Nr in ('S-2', 'S-3', 'S-4')"), 4);
    // The VAT comes from the E77 line inside the split.
    EXPECT_EQ(saldo(1170), m("7.70"));
    expectSoundBooks();
}

// One refused file and the message it must end with.
struct RefusalCase {
    const char* name;
    QByteArray bytes;      // the whole file
    QString message;       // the last message shown, %1 the file's name
};

TEST_F(CsvBookingImportTest, MalformedFilesAreRefusedWithTheirPlaceAndWriteNothing)
{
    const QByteArray good = "05.03.2025;05.03.2025;G-1;gut;1000;1020;10.00;\r\n";
    const QString notImported = QStringLiteral("Die Datei „%1“ wurde nicht importiert, es wurde nichts geschrieben:\n");
    // A lock up to 31.01.2025, for the case dated 15.01.2025.
    session().State().DatumSperre = QStringLiteral("31.01.2025");
    // Too long a value is quoted by its first 60 characters. Account numbers below four digits are
    // padded before the lookup. A credit 0 stays 0 when there is no earlier credit. The last two
    // groups are refused by the posting, with their field or with just their line.
    const std::vector<RefusalCase> cases{
        {"empty file", "", QStringLiteral("Die Datei „%1“ ist leer.")},
        {"undefined byte", kHeader + good + "05.03.2025;05.03.2025;G-2;M\x81;1000;1020;1.00;\r\n",
         notImported + QStringLiteral("Zeile 3, Spalte 4 („Text“): Ungültige Zeichenkodierung (erwartet Windows-1252 oder UTF-8).")},
        {"UTF-16 file", "\xFF\xFE" "B\0",
         notImported + QStringLiteral("Zeile 1: Ungültige Zeichenkodierung (erwartet Windows-1252 oder UTF-8).")},
        {"unclosed quote", kHeader + good + "05.03.2025;05.03.2025;G-2;\"offen;1000;1020;1.00;\r\n",
         notImported + QStringLiteral("Zeile 3, Spalte 4 („Text“): Anführungszeichen nicht geschlossen.")},
        {"more values than names", kHeader + good + "05.03.2025;05.03.2025;G-2;x;1000;1020;1.00;;zuviel\r\n",
         notImported + QStringLiteral("Zeile 3: Die Zeile hat 9 Werte, die Kopfzeile nur 8 Namen.")},
        {"fewer values than names", kHeader + good + "05.03.2025;1000;1020\r\n",
         notImported + QStringLiteral("Zeile 3: Die Zeile hat nur 3 Werte, die Kopfzeile 8 Namen.")},
        {"one value", kHeader + good + "05.03.2025\r\n",
         notImported + QStringLiteral("Zeile 3: Die Zeile hat nur 1 Wert, die Kopfzeile 8 Namen.")},
        {"account no number", kHeader + good + "05.03.2025;05.03.2025;G-2;x;10a;1020;1.00;\r\n",
         notImported + QStringLiteral("Zeile 3, Spalte 5 („Sollkonto“): „10a“ ist keine gültige Zahl.")},
        {"amount", kHeader + good + "05.03.2025;05.03.2025;G-2;x;1000;1020;zehn;\r\n",
         notImported + QStringLiteral("Zeile 3, Spalte 7 („Betrag“): „zehn“ ist kein gültiger Betrag.")},
        {"amount past the cents", kHeader + good + "05.03.2025;05.03.2025;G-2;x;1000;1020;100.005;\r\n",
         notImported + QStringLiteral("Zeile 3, Spalte 7 („Betrag“): „100.005“ hat mehr als zwei Nachkommastellen.")},
        {"base amount past the cents",
         "Belegdatum;Beleg;Sollkonto;Habenkonto;Betrag;Basisbetrag;Kurs\r\n05.03.2025;F-1;1025;1020;100.00;12,3456;\r\n",
         notImported + QStringLiteral("Zeile 2, Spalte 6 („Basisbetrag“): „12,3456“ hat mehr als zwei Nachkommastellen.")},
        {"rate", "Belegdatum;Beleg;Sollkonto;Habenkonto;Betrag;Basisbetrag;Kurs\r\n05.03.2025;F-1;1025;1020;100.00;;x\r\n",
         notImported + QStringLiteral("Zeile 2, Spalte 7 („Kurs“): ") + exchange::kCsvKeinKursText.arg(QStringLiteral("x"))},
        {"date", kHeader + good + "31.02.2025;05.03.2025;G-2;x;1000;1020;1.00;\r\n",
         notImported + QStringLiteral("Zeile 3, Spalte 1 („Belegdatum“): „31.02.2025“ ist kein gültiges Datum.")},
        {"voucher too long", kHeader + good + "05.03.2025;05.03.2025;" + QByteArray(101, 'B') + ";x;1000;1020;1.00;\r\n",
         notImported + QStringLiteral("Zeile 3, Spalte 3 („Beleg“): „") + QString(60, u'B') + QStringLiteral("…“ ist länger als 100 Zeichen.")},
        {"header too long", "a;b;c;d;e;f;g;h;i;j;k;l\r\n" + good,
         notImported + QStringLiteral("Zeile 1: Die Kopfzeile hat mehr als 11 Namen.")},
        {"unknown account", kHeader + good + "05.03.2025;05.03.2025;G-2;x;7777;1020;1.00;\r\n",
         notImported + QStringLiteral("Zeile 3, Spalte 5 („Sollkonto“): 7777 wurde im Kontenrahmen nicht gefunden!")},
        {"unknown padded account", kHeader + good + "05.03.2025;05.03.2025;G-2;x;1000;100;1.00;\r\n",
         notImported + QStringLiteral("Zeile 3, Spalte 6 („Habenkonto“): 0100 wurde im Kontenrahmen nicht gefunden!")},
        {"0 without an earlier account", kHeader + "05.03.2025;05.03.2025;G-2;x;0;1020;1.00;\r\n",
         notImported + QStringLiteral("Zeile 2, Spalte 5 („Sollkonto“): Für Konto 0 fehlt ein vorangehendes Sollkonto!")},
        {"both 0: the credit stays 0", kHeader + good + "05.03.2025;05.03.2025;G-2;x;0;0;1.00;\r\n",
         notImported + QStringLiteral("Zeile 3, Spalte 6 („Habenkonto“): 0 wurde im Kontenrahmen nicht gefunden!")},
        {"outside the period", kHeader + good + "05.03.2024;05.03.2025;G-2;x;1000;1020;1.00;\r\n",
         notImported + QStringLiteral("Zeile 3, Spalte 1 („Belegdatum“): Belegdatum ist nicht innerhalb Buchungsperiode!")},
        {"within the lock", kHeader + good + "15.01.2025;05.03.2025;G-2;x;1000;1020;1.00;\r\n",
         notImported + QStringLiteral("Zeile 3, Spalte 1 („Belegdatum“): Datum liegt innerhalb Buchungssperre!")},
        {"unknown VAT code", kHeader + good + "05.03.2025;05.03.2025;G-2;x;4000;1020;1.00;X99\r\n",
         notImported + QStringLiteral("Zeile 3, Spalte 8 („MwSt-Code“): Der MwSt-Code X99 ist nicht vorhanden!")},
        {"amount not mapped", "Belegdatum;Sollkonto;Habenkonto\r\n05.03.2025;1000;1020\r\n",
         QStringLiteral("Bitte ordnen Sie dem Feld „Betrag“ eine Spalte zu!")},
        // What the posting refuses of a line by its accounts and code is named with its field.
        {"the same account twice", kHeader + good + "05.03.2025;05.03.2025;G-2;x;1020;1020;1.00;\r\n" + good,
         notImported + QStringLiteral("Zeile 3, Spalte 6 („Habenkonto“): Soll- und Haben-Konto dürfen nicht dasselbe Konto sein!")},
        {"a code of another rate than the account's figure",
         kHeader + good + "05.03.2025;05.03.2025;G-2;x;1020;3200;1026.00;U26\r\n",
         notImported + QStringLiteral("Zeile 3, Spalte 8 („MwSt-Code“): ")
             + posting::kCodeZifferText.arg(QStringLiteral("U26"), QStringLiteral("2.6"), QStringLiteral("303"),
                                            QStringLiteral("8.1"), QStringLiteral("3200 Handelserlöse"))
             + QLatin1Char('\n')
             + posting::kKontoPasstText.arg(QStringLiteral("2.6"), QStringLiteral("3210 Handelserlöse reduzierter Satz"))},
        // What it refuses by the books as the lines before leave them, when the line is posted.
        {"the engine refuses a line", kHeader + good + "05.03.2025;05.03.2025;G-2;x;100001;3200;-1.00;e\r\n" + good,
         notImported + QStringLiteral("Zeile 3: ") + posting::kMinusbetragOhneOPText},
    };
    // The item and the revenue accounts are set up before the snapshot, so every case is compared
    // with the same books.
    invoice(100001, QStringLiteral("R-1"), "100.00");
    ASSERT_TRUE(useKmuRevenueAccounts());
    const Snapshot before = snapshot();
    for (const RefusalCase& c : cases) {
        const QString path = file(QStringLiteral("fehler.csv"), c.bytes);
        const QStringList said = import(path);
        ASSERT_FALSE(said.isEmpty()) << c.name;
        // %1 stands for the file name.
        EXPECT_EQ(said.back(), QString(c.message).replace(QStringLiteral("%1"), QStringLiteral("fehler.csv"))) << c.name;
        EXPECT_EQ(snapshot(), before) << c.name;
    }
    // A file larger than 64 MB is refused unread.
    QFile sparse(file(QStringLiteral("gross.csv"), kHeader));
    // A length of 1 GiB, refused by its size before it is read.
    ASSERT_TRUE(sparse.resize(1024LL * 1024 * 1024));
    EXPECT_EQ(import(sparse.fileName()).value(0), QStringLiteral("Die Datei „gross.csv“ ist zu gross (höchstens 64 MB)."));
    EXPECT_EQ(snapshot(), before);
    expectSoundBooks();
}

// A rate is a finite number within what the rate table holds (eight decimals, a pair kept either
// way round), and the foreign amount converted at it must fit the books and be a cent at least:
// the conversion never throws out of the import, and each refusal names line, field and value.
TEST_F(CsvBookingImportTest, RatesAndTheAmountsTheyConvertAreRefusedBeforeAnythingIsWritten)
{
    // Seven columns; each line books the euro bank 1025 against the franc bank 1020.
    const QByteArray header = "Belegdatum;Beleg;Sollkonto;Habenkonto;Betrag;Basisbetrag;Kurs\r\n";
    const QString notImported = QStringLiteral("Die Datei „kurs.csv“ wurde nicht importiert, es wurde nichts geschrieben:\n");
    // The message for a rate the table cannot hold.
    const auto badRate = [&notImported](const char* kurs) {
        return notImported + QStringLiteral("Zeile 2, Spalte 7 („Kurs“): ") + exchange::kCsvKeinKursText.arg(QLatin1String(kurs));
    };
    struct Case {
        const char* name;
        QByteArray line;   // the euro bank against the franc bank
        QString message;
    };
    // The base is the amount divided by the rate. 900000000000 / 0.00000001 is 9e19 CHF, too
    // large; 0.01 / 100000000 is 1e-10 CHF, below a cent. Valid rates run from 0.00000001 to its
    // reciprocal 100000000.
    const std::vector<Case> cases{
        {"infinite", "100.00;;inf", badRate("inf")},
        {"not a number", "100.00;;nan", badRate("nan")},
        {"zero", "100.00;;0", badRate("0")},
        {"negative", "100.00;;-0.92", badRate("-0.92")},
        {"smaller than the table's eight decimals", "100.00;;0.000000009", badRate("0.000000009")},
        {"the smallest number there is", "100.00;;1e-308", badRate("1e-308")},
        {"larger than the reciprocal of the smallest", "100.00;;100000001", badRate("100000001")},
        {"far larger", "100.00;;1e15", badRate("1e15")},
        {"the largest number there is", "100.00;;1e308", badRate("1e308")},
        {"an amount too large at the smallest rate", "900000000000;;0.00000001",
         notImported + QStringLiteral("Zeile 2, Spalte 5 („Betrag“): „900000000000“ ergibt zum Kurs 0.00000001 einen "
                                      "Betrag in CHF, der zu gross für die Buchhaltung ist.")},
        {"an amount below a cent at the largest rate", "0.01;;100000000",
         notImported + QStringLiteral("Zeile 2, Spalte 5 („Betrag“): „0.01“ ergibt zum Kurs 100000000 weniger als 0.01 CHF.")},
    };
    invoice(100001, QStringLiteral("R-1"), "100.00");
    const Snapshot before = snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file(QStringLiteral("kurs.csv"), header + "05.03.2025;F-1;1025;1020;" + c.line + "\r\n");
        // The refusal is the only message.
        EXPECT_EQ(import(path), QStringList{c.message});
        EXPECT_EQ(snapshot(), before);
    }
    // The limits themselves convert.
    const QString path = file(QStringLiteral("kurs.csv"), header + "05.03.2025;F-1;1025;1020;0.01;;0.00000001\r\n"
                                                                   "05.03.2025;F-2;1025;1020;1000000.00;;100000000\r\n");
    ASSERT_EQ(import(path), QStringList{QStringLiteral("Buchungen erfolgreich importiert!")});
    // The base and the foreign sums both come to 1'000'000.01.
    EXPECT_EQ(saldo(1025), m("1000000.01"));
    EXPECT_EQ(fwSaldo(1025), m("1000000.01"));
    expectSoundBooks();
}

TEST_F(CsvBookingImportTest, ManyProblemsAreListedTwentyAtATime)
{
    QByteArray lines = kHeader;
    // 25 lines whose amount is no number.
    for (int i = 0; i < 25; ++i)
        lines += "05.03.2025;05.03.2025;G;x;1000;1020;falsch;\r\n";
    const QStringList said = import(file(QStringLiteral("viele.csv"), lines));
    const QStringList shown = said.value(0).split(QLatin1Char('\n'));
    // A heading line, twenty problems and one line for the rest make 22.
    ASSERT_EQ(shown.size(), 22);
    EXPECT_EQ(shown[1], QStringLiteral("Zeile 2, Spalte 7 („Betrag“): „falsch“ ist kein gültiger Betrag."));
    // 25 − 20 = 5 problems are not listed.
    EXPECT_EQ(shown[21], QStringLiteral("… und 5 weitere"));
    // Nothing is written at all.
    EXPECT_EQ(rows("Buchung"), 0);
}

TEST_F(CsvBookingImportTest, ADatabaseErrorOrAbbrechenRollsTheWholeFileBack)
{
    // The trigger raises on a journal insert whose Text1 is 'Fehler', which is the file's second
    // line.
    execute(QStringLiteral("create exception E_CSV_TEST 'Testfehler'"));
    execute(QStringLiteral("create trigger T_CSV_TEST for Buchung before insert as begin "
                           "if (new.Text1 = 'Fehler') then exception E_CSV_TEST; end"));
    const QByteArray lines = kHeader +
        "05.03.2025;05.03.2025;A-1;erste;1000;1020;10.00;\r\n"
        "05.03.2025;05.03.2025;A-2;Fehler;1000;1020;20.00;\r\n"
        "05.03.2025;05.03.2025;A-3;dritte;1000;1020;30.00;\r\n";
    const Snapshot before = snapshot();
    int reports = 0;
    const int listener = session().booksChanged().listen([&reports](const books::BooksChange&) { ++reports; });
    const QStringList said = import(file(QStringLiteral("db.csv"), lines));
    ASSERT_FALSE(said.isEmpty());
    EXPECT_TRUE(said.back().startsWith(QStringLiteral("Die Datei „db.csv“ wurde nicht importiert, es wurde nichts geschrieben:\n"
                                                      "Zeile 3: Fehler bei DB-Zugriff, die Transaktion wird zurückgesetzt!")))
        << said.back().toStdString();
    // The first line's insert is rolled back as well.
    EXPECT_EQ(snapshot(), before);

    // The check pass takes three steps; the write pass stops before its second line.
    testsupport::StoppingProgress stop(5);
    // The same lines without the failing text, so only the stop ends the run.
    const QByteArray fine = QByteArray(lines).replace("Fehler", "zweite");
    EXPECT_EQ(import(file(QStringLiteral("abbruch.csv"), fine), &stop).back(),
              QStringLiteral("Der Import wurde abgebrochen, es wurde nichts importiert."));
    EXPECT_EQ(snapshot(), before);
    session().booksChanged().forget(listener);
    // Neither the failed nor the aborted file reports a change.
    EXPECT_EQ(reports, 0) << "nothing rolled back is reported";
    expectSoundBooks();
}

TEST_F(CsvBookingImportTest, ImportingAgainInOneShowingAsksFirst)
{
    exchange::TCSVBuchungenImport& f = form();
    const QString path = file(QStringLiteral("zweimal.csv"), kHeader + "05.03.2025;05.03.2025;A-1;x;1000;1020;10.00;\r\n");
    f.FormShow();
    // Import stays disabled until a file's header has been read.
    EXPECT_FALSE(f.cxButton1Enabled()) << "no header read yet";
    EXPECT_TRUE(session().State().In_BuchungsDatum);
    // The open-file dialog answers with path.
    prompts().expectOpenFile(path);
    f.cxButtonEdit1PropertiesButtonClick();
    EXPECT_TRUE(f.cxButton1Enabled());
    // l counts the header's eight names.
    EXPECT_EQ(f.l, 8);
    // Maps each column to its field in the kind's order.
    for (std::size_t i = 0; i < f.cxComboBox.size(); ++i)
        f.cxComboBox[i] = f.kind().fields[i].label;
    f.cxButton1Click();
    // The same file again in one showing asks first: no leaves one booking, and yes adds the
    // second.
    prompts().expectQuestion(false, QStringLiteral("bereits importiert"));
    f.cxButton1Click();
    EXPECT_EQ(rows("Buchung"), 1);
    prompts().expectQuestion(true, QStringLiteral("bereits importiert"));
    f.cxButton1Click();
    EXPECT_EQ(rows("Buchung"), 2);
    // A second file's names go behind the first's; the choices stay.
    prompts().expectOpenFile(path);
    f.cxButtonEdit1PropertiesButtonClick();
    // Eight new names behind the first file's eight.
    EXPECT_EQ(f.cxComboBoxItems.size(), 16);
    EXPECT_EQ(f.cxComboBox[6], QStringLiteral("Betrag"));
    f.FormClose();
    // Closing the window clears the booking-date flag that showing it set.
    EXPECT_FALSE(session().State().In_BuchungsDatum);
    EXPECT_TRUE(prompts().unexpected().isEmpty()) << prompts().unexpected().join('\n').toStdString();
    expectSoundBooks();
}

// Mutations of a good file never crash: they are refused with a place, or import soundly.
TEST_F(CsvBookingImportTest, MutatedFilesAreRefusedWithAPlaceOrImportSoundly)
{
    const QByteArray good = kHeader +
        "05.03.2025;05.03.2025;A-1;Miete;1000;1020;10.00;\r\n"
        "05.03.2025;05.03.2025;R-9;Rechnung;100001;3200;50.00;V77\r\n"
        "05.03.2025;05.03.2025;R-9;Zahlung;1020;100001;20.00;\r\n";
    // A fixed seed, so every run mutates the same bytes.
    std::mt19937 random(3401);
    // Separator, quote, line breaks, a digit, a letter, an undefined byte and number punctuation;
    // sizeof − 1 leaves out the terminating zero.
    const char replacements[] = ";\"\r\n0x\x81.,-";
    for (int round = 0; round < 40; ++round) {
        QByteArray bytes = good;
        // One to four bytes per round, by round % 4.
        for (int k = 0; k < 1 + round % 4; ++k)
            bytes[static_cast<qsizetype>(random() % bytes.size())] = replacements[random() % (sizeof replacements - 1)];
        const QStringList said = import(file(QStringLiteral("mutiert.csv"), bytes));
        ASSERT_FALSE(said.isEmpty()) << bytes.toStdString();
        const QString& last = said.back();
        // Accepted outcomes are success, a refusal that names its line, or the request to map a
        // field.
        EXPECT_TRUE(last == QStringLiteral("Buchungen erfolgreich importiert!") || last.contains(QStringLiteral("Zeile "))
                    || last.startsWith(QStringLiteral("Bitte ordnen Sie")))
            << last.toStdString();
        expectSoundBooks();
    }
}

}  // namespace
