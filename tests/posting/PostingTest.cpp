// Posting through OKBtnClick: balances, journal and ledger rows of plain, partner and VAT
// bookings, the booking date and the voucher numbers.

#include "PostingFixture.h"

#include "books/generators/Generators.h"
#include "platform/db/Statement.h"
#include "posting/InvoiceItems.h"
#include "posting/PostingEngine.h"
#include "posting/SettlementPlan.h"
#include "posting/TBuchungsErfassung.h"

#include <map>

namespace postingtest {
namespace {

using platform::db::Statement;
using posting::PostingResult;

// One booking through the fixture's request: Soll and Haben account, gross amount, VAT code, and
// what it must leave behind.
struct BookingCase {
    const char* name;
    int soll;
    int haben;
    const char* amount;
    const char* code;                        // "" = no VAT
    // The number of KontoPosition rows written for the booking: two for a plain booking, one more
    // when a partner's collective account moves, and one more for each VAT part split off.
    int ledgerRows;
    std::map<int, const char*> balances;     // every account the booking changes
};

class BookingTest : public PostingFixture, public testing::WithParamInterface<BookingCase> {};

TEST_P(BookingTest, ChangesBalancesByItsLedgerRows)
{
    const BookingCase& c = GetParam();
    const auto outcome = post(request(c.soll, c.haben, c.amount, QString::fromLatin1(c.code)));
    ASSERT_EQ(outcome.result, PostingResult::Posted) << outcome.message.toStdString();
    // A posted booking raises no prompt and leaves no transaction open.
    EXPECT_TRUE(prompts.messages().isEmpty());
    EXPECT_FALSE(connection().inTransaction());

    // Only non-zero balances are read, so any account the booking should not touch shows up as a
    // difference in the map compared below.
    Statement changed(connection(), QStringLiteral("select Konto_Nr, Saldo from Konto where Saldo <> 0"));
    changed.execute();
    std::map<int, QString> actual;
    while (changed.next())
        actual[static_cast<int>(changed.getInt(0))] = changed.getMoney(1).toString();
    std::map<int, QString> expected;
    for (const auto& [nr, amount] : c.balances)
        expected[nr] = m(amount).toString();
    EXPECT_EQ(actual, expected);

    Statement ledger(connection(), QStringLiteral("select count(*) from KontoPosition where Buchung_Nr = :Nr"));
    ledger.setInt(QStringLiteral("Nr"), outcome.Buchung_Nr).execute();
    ledger.next();
    EXPECT_EQ(ledger.getInt(0), c.ledgerRows);
    ledger.close();
    // After posting, the amount field is cleared for the next entry.
    EXPECT_TRUE(engine().eBasisBetrag.Value().isZero());
    expectBooksBalance();
}

// A partner booking also moves the partner's collective account by the same amount (1100 for the
// debtor, 2000 for the creditor), hence three ledger rows. The booking against 9000 changes only
// the balance of 1000.
INSTANTIATE_TEST_SUITE_P(
    Plain, BookingTest,
    testing::Values(
        BookingCase{"expense_paid_by_bank", 4000, 1020, "100.00", "", 2, {{4000, "100.00"}, {1020, "-100.00"}}},
        BookingCase{"sale_to_bank", 1020, 3200, "50.00", "", 2, {{1020, "50.00"}, {3200, "50.00"}}},
        BookingCase{"liability_paid", 2200, 1020, "30.00", "", 2, {{2200, "-30.00"}, {1020, "-30.00"}}},
        BookingCase{"opening_account_takes_no_balance", 1000, 9000, "5000.00", "", 2, {{1000, "5000.00"}}},
        BookingCase{"debtor_invoice", 100001, 3200, "100.00", "", 3, {{100001, "100.00"}, {1100, "100.00"}, {3200, "100.00"}}},
        BookingCase{"debtor_payment", 1020, 100001, "100.00", "", 3, {{1020, "100.00"}, {100001, "-100.00"}, {1100, "-100.00"}}},
        BookingCase{"creditor_invoice", 4000, 200001, "80.00", "", 3, {{4000, "80.00"}, {200001, "80.00"}, {2000, "80.00"}}},
        BookingCase{"creditor_payment", 200001, 1020, "80.00", "", 3, {{200001, "-80.00"}, {2000, "-80.00"}, {1020, "-80.00"}}}),
    [](const testing::TestParamInfo<BookingCase>& info) { return std::string(info.param.name); });

// Gross codes take 107.70 as 100.00 + 7.70, and the N codes take 100.00 as the net and add 7.70.
// With B77 the bank pays only 100.00, while 7.70 goes both to 1170 and to 2203 in an extra row.
// With a creditor and B77, the partner and its collective account take 100.00 only. S77 reverses
// the expense and its input tax. Even at 0.21 the parts add back to the gross: 0.20 + 0.01.
INSTANTIATE_TEST_SUITE_P(
    Vat, BookingTest,
    testing::Values(
        BookingCase{"revenue_gross", 1020, 3200, "107.70", "V77", 3, {{1020, "107.70"}, {3200, "100.00"}, {2200, "7.70"}}},
        BookingCase{"revenue_net_based", 1020, 3200, "100.00", "V77N", 3, {{1020, "107.70"}, {3200, "100.00"}, {2200, "7.70"}}},
        BookingCase{"expense_gross", 4000, 1020, "107.70", "E77", 3, {{4000, "100.00"}, {1170, "7.70"}, {1020, "-107.70"}}},
        BookingCase{"expense_net_based", 4000, 1020, "100.00", "E77N", 3, {{4000, "100.00"}, {1170, "7.70"}, {1020, "-107.70"}}},
        BookingCase{"fixed_asset", 1500, 1020, "107.70", "E77", 3, {{1500, "100.00"}, {1170, "7.70"}, {1020, "-107.70"}}},
        BookingCase{"self_assessed", 4000, 1020, "107.70", "B77", 4, {{4000, "100.00"}, {1020, "-100.00"}, {1170, "7.70"}, {2203, "7.70"}}},
        BookingCase{"remainder_to_vat", 1020, 3200, "0.21", "V77", 3, {{1020, "0.21"}, {3200, "0.20"}, {2200, "0.01"}}},
        BookingCase{"debtor_invoice_vat", 100001, 3200, "107.70", "V77", 4,
                    {{100001, "107.70"}, {1100, "107.70"}, {3200, "100.00"}, {2200, "7.70"}}},
        BookingCase{"creditor_invoice_vat", 4000, 200001, "107.70", "E77", 4,
                    {{4000, "100.00"}, {1170, "7.70"}, {2000, "107.70"}, {200001, "107.70"}}},
        BookingCase{"creditor_invoice_self_assessed", 4000, 200001, "107.70", "B77", 5,
                    {{4000, "100.00"}, {2000, "100.00"}, {200001, "100.00"}, {1170, "7.70"}, {2203, "7.70"}}},
        BookingCase{"discount_on_expense", 1020, 4000, "107.70", "S77", 4, {{1020, "107.70"}, {4000, "-100.00"}, {1170, "-7.70"}}}),
    [](const testing::TestParamInfo<BookingCase>& info) { return std::string(info.param.name); });

TEST_F(PostingFixture, RevenueWithVatWritesGrossNetAndVatRows)
{
    const auto outcome = post(request(1020, 3200, "107.70", QStringLiteral("V77")));
    ASSERT_EQ(outcome.result, PostingResult::Posted);

    // Exactly one journal row holds gross, net and VAT together, and BuchungsTyp is a single blank
    // here.
    Statement journal(connection(), QStringLiteral(
        "select BasisBetrag, Netto, MwSt, MwSt_Code, SollKonto_Nr, HabenKonto_Nr, BuchungsTyp, Text1 from Buchung"));
    journal.execute();
    ASSERT_TRUE(journal.next());
    EXPECT_EQ(journal.getMoney(0), m("107.70"));
    EXPECT_EQ(journal.getMoney(1), m("100.00"));
    EXPECT_EQ(journal.getMoney(2), m("7.70"));
    EXPECT_EQ(journal.getString(3), QStringLiteral("V77"));
    EXPECT_EQ(journal.getInt(4), 1020);
    EXPECT_EQ(journal.getInt(5), 3200);
    EXPECT_EQ(journal.getString(6), QStringLiteral(" "));
    EXPECT_EQ(journal.getString(7), QStringLiteral("Testbuchung"));
    journal.close();

    Statement ledger(connection(), QStringLiteral(
        "select Konto_Nr, SollBasis, HabenBasis, SHBasis, Gegenkonto_Nr, Text1, MwStID from KontoPosition order by Konto_Nr"));
    ledger.execute();
    QStringList rows;
    while (ledger.next()) {
        rows << QStringLiteral("%1 S%2 H%3 SH%4 G%5 '%6' %7")
                    .arg(ledger.getInt(0)).arg(ledger.getMoney(1).toString(), ledger.getMoney(2).toString(),
                         ledger.getMoney(3).toString()).arg(ledger.getInt(4))
                    .arg(ledger.getString(5), ledger.getString(6));
    }
    // Each ledger row names its counter account. The VAT row goes to 2200 against the bank without
    // a text, and all three rows carry the code in MwStID.
    EXPECT_EQ(rows, (QStringList{"1020 S107.70 H0.00 SH107.70 G3200 'Testbuchung' V77",
                                 "2200 S0.00 H7.70 SH7.70 G1020 '' V77",
                                 "3200 S0.00 H100.00 SH100.00 G1020 'Testbuchung' V77"}));
}

TEST_F(PostingFixture, NonDeductibleInputTaxIsBookedAsThirdPart)
{
    const auto outcome = post(request(4000, 1020, "107.70", QStringLiteral("NA77")));
    ASSERT_EQ(outcome.result, PostingResult::Posted);
    EXPECT_EQ(saldo(4000), m("100.00"));
    // The VAT of 7.70 is split into 6.16 on 1170 and 1.54 on 6510, four fifths and one fifth; the
    // latter is written as a journal row of its own.
    EXPECT_EQ(saldo(1170), m("6.16"));
    EXPECT_EQ(saldo(6510), m("1.54"));
    EXPECT_EQ(saldo(1020), m("-107.70"));

    Statement third(connection(), QStringLiteral(
        "select SollKonto_Nr, HabenKonto_Nr, BasisBetrag, BuchungsTyp, MwSt_Typ, Beleg_Nr, Text1 from Buchung "
        "where Buchung_Nr <> :Nr"));
    third.setInt(QStringLiteral("Nr"), outcome.Buchung_Nr).execute();
    ASSERT_TRUE(third.next());
    EXPECT_EQ(third.getInt(0), 6510);
    EXPECT_EQ(third.getInt(1), 1170);
    EXPECT_EQ(third.getMoney(2), m("1.54"));
    // The third booking is typed KursDiffBuchung with MwSt_Typ TAB, has no voucher and keeps the
    // main booking's text.
    EXPECT_EQ(third.getString(3), QStringLiteral("KursDiffBuchung"));
    EXPECT_EQ(third.getString(4), QStringLiteral("TAB"));
    EXPECT_EQ(third.getString(5), QString());
    EXPECT_EQ(third.getString(6), QStringLiteral("Testbuchung"));
    third.close();
    // The session's NewID ends up as the number of this third booking, not of the main one.
    EXPECT_EQ(session().State().NewID, poster().worked().ThirdBooking_Nr);
    expectBooksBalance();
}

// Every row of a booking carries its booking date, the partner's own too: a journal read back from a
// file keeps the day each booking was entered.
TEST_F(PostingFixture, EveryRowIsDatedWithTheBookingDate)
{
    // With booking-date entry on, the request's date must reach the journal and every ledger row.
    session().State().In_BuchungsDatum = true;
    auto r = request(100001, 3200, "100.00");
    ASSERT_EQ(post(r).result, PostingResult::Posted);

    Statement journal(connection(), QStringLiteral("select BuchungsDatum, SollKonto_Nr, OP_Nr from Buchung"));
    journal.execute();
    ASSERT_TRUE(journal.next());
    EXPECT_EQ(journal.getDate(0), QDate(2025, 3, 12));
    EXPECT_EQ(journal.getInt(1), 100001);
    journal.close();

    Statement ledger(connection(), QStringLiteral(
        "select Konto_Nr, BuchungsDatum, Gegenkonto_Nr, SHBasis from KontoPosition order by Konto_Nr"));
    ledger.execute();
    QStringList rows;
    while (ledger.next()) {
        rows << QStringLiteral("%1 %2 G%3 %4").arg(ledger.getInt(0)).arg(ledger.getDate(1).toString(Qt::ISODate))
                    .arg(ledger.getInt(2)).arg(ledger.getMoney(3).toString());
    }
    // The partner's row and its collective account's row name 3200 as counter account, while the
    // revenue row names the partner 100001, not 1100.
    EXPECT_EQ(rows, (QStringList{"1100 2025-03-12 G3200 100.00", "3200 2025-03-12 G100001 100.00",
                                 "100001 2025-03-12 G3200 100.00"}));
}

TEST_F(PostingFixture, EveryBookingStartsWithoutTheStateOfTheLastOne)
{
    ASSERT_EQ(post(request(1020, 3200, "107.70", QStringLiteral("V77"))).result, PostingResult::Posted);
    ASSERT_EQ(post(request(1020, 3200, "50.00", QString())).result, PostingResult::Posted);

    // The second booking is read back to show that the first one's VAT leaves nothing behind: no
    // net, another code, and 2200 still holds only the first 7.70.
    Statement second(connection(), QStringLiteral(
        "select BasisBetrag, Netto, MwSt_Code from Buchung order by Buchung_Nr desc rows 1"));
    second.execute();
    ASSERT_TRUE(second.next());
    EXPECT_EQ(second.getMoney(0), m("50.00"));
    EXPECT_TRUE(second.getMoney(1).isZero());
    EXPECT_EQ(second.getString(2), QStringLiteral("e"));
    second.close();
    EXPECT_EQ(saldo(2200), m("7.70"));
    expectBooksBalance();
}

TEST_F(PostingFixture, VatCodeZeroMeansNoVat)
{
    engine().cbSoll.selectText(label(1020));
    engine().cbHaben.selectText(label(3200));
    // Choosing code 0 books the whole gross without VAT and leaves the picker with no selection
    // afterwards.
    engine().cbMwSt.selectText(QStringLiteral("0"));
    engine().cxDateEdit1 = QDate(2025, 3, 1);
    engine().eBasisBetrag.setValue(m("107.70"));
    ASSERT_EQ(engine().OKBtnClick().result, PostingResult::Posted);
    EXPECT_EQ(engine().cbMwSt.ItemIndex(), -1);
    EXPECT_EQ(saldo(3200), m("107.70"));
    EXPECT_TRUE(saldo(2200).isZero());
}

TEST_F(PostingFixture, StagingPreviewSplitsTheAmountByTheChosenCode)
{
    engine().cxCheckBox1 = true;
    engine().eBasisBetrag.setValue(m("107.70"));
    engine().cbMwSt.selectText(QStringLiteral("V77"));
    EXPECT_EQ(engine().Engine().Netto_Amount, m("100.00"));
    EXPECT_EQ(engine().Engine().MwSt_Amount, m("7.70"));

    // A net-based code keeps the typed amount as the net. The preview's VAT is not rounded to
    // cents: 10.01 × 0.077 = 0.77077, shown to four places as 0.7708.
    engine().eBasisBetrag.setValue(m("10.01"));
    engine().cbMwSt.selectText(QStringLiteral("V77N"));
    EXPECT_EQ(engine().Engine().Netto_Amount, m("10.01"));
    EXPECT_EQ(engine().Engine().MwSt_Amount.toExactString(), QStringLiteral("0.7708"));

    // Code 0 clears the selection and both preview amounts.
    engine().cbMwSt.selectText(QStringLiteral("0"));
    EXPECT_EQ(engine().cbMwSt.ItemIndex(), -1);
    EXPECT_TRUE(engine().Engine().Netto_Amount.isZero());
    EXPECT_TRUE(engine().Engine().MwSt_Amount.isZero());
}

// The payment (bank debited, debtor credited) enables the open-item field and keeps R-17 both in
// the journal and in the partner's ledger row. The invoice has the field disabled, so the same
// R-17 is dropped from both.
TEST_F(PostingFixture, OpenItemVoucherIsStoredOnlyWhileItsFieldIsEnabled)
{
    auto payment = request(1020, 100001, "40.00");
    payment.OPBeleg_Nr = QStringLiteral("R-17");
    ASSERT_EQ(post(payment).result, PostingResult::Posted);
    auto invoice = request(100001, 3200, "60.00");
    invoice.OPBeleg_Nr = QStringLiteral("R-17");
    ASSERT_EQ(post(invoice).result, PostingResult::Posted);

    Statement personal(connection(), QStringLiteral(
        "select p.KostenStelle_ID, b.OPBeleg_Nr from KontoPosition p join Buchung b on b.Buchung_Nr = p.Buchung_Nr "
        "where p.Konto_Nr = 100001 order by p.Buchung_Nr"));
    personal.execute();
    QStringList rows;
    while (personal.next())
        rows << personal.getString(0) + QLatin1Char('/') + personal.getString(1);
    EXPECT_EQ(rows, (QStringList{"R-17/R-17", "/"}));
    expectBooksBalance();
}

TEST_F(PostingFixture, AccountsProposeTheirVatCode)
{
    // With no code given, the accounts propose one: on 3200 it splits off 7.70 to 2200.
    auto r = request(1020, 3200, "107.70", std::nullopt);
    ASSERT_EQ(post(r).result, PostingResult::Posted);
    EXPECT_EQ(saldo(2200), m("7.70"));

    // Once UStFrei is set and the poster restarted, the same booking adds its full 107.70 to 3200
    // (100.00 + 107.70 = 207.70) and nothing to 2200.
    session().State().UStFrei = true;
    ASSERT_TRUE(poster().start());
    ASSERT_EQ(post(r).result, PostingResult::Posted);
    EXPECT_EQ(saldo(2200), m("7.70"));
    EXPECT_EQ(saldo(3200), m("207.70"));
}

// Under automatic numbering a booking gets its number when it is saved, at the first row that
// carries it. Every refusal comes before that, so none gives a number away: the bookings posted
// carry numbers that follow each other.
TEST_F(PostingFixture, AutomaticVoucherNumbersAreDrawnOnlyForCommittedBookings)
{
    session().State().AutoBelegNr = true;
    ASSERT_TRUE(poster().start());
    // The generator's value before the first automatic booking, which draws before + 1.
    const std::int64_t before = books::generatorValue(connection(), books::Generator::BelegNr);
    const auto automatic = [this](int soll, int haben, const char* amount) {
        auto r = request(soll, haben, amount);
        // Resetting Beleg_Nr leaves the voucher to automatic numbering.
        r.Beleg_Nr.reset();
        return r;
    };
    ASSERT_EQ(post(automatic(4000, 1020, "10.00")).result, PostingResult::Posted);
    auto invoice = request(100001, 3200, "50.00");
    invoice.Beleg_Nr = QStringLiteral("R-1");
    ASSERT_EQ(post(invoice).result, PostingResult::Posted);
    // Marking every debtor item with status B makes a second payment of R-1 be refused as already
    // paid.
    execute(QStringLiteral("update Debitoren_OP set Status_Sign = 'B'"));

    struct Refusal {
        const char* name;
        posting::Booking booking;
        QString message;
    };
    auto paidAgain = automatic(1020, 100001, "50.00");
    paidAgain.OPBeleg_Nr = QStringLiteral("R-1");
    const Refusal refusals[] = {
        {"debtor against creditor", automatic(100001, 200001, "10.00"),
         posting::kDebitorGegenKreditorText.arg(QStringLiteral("100001 Muster AG"), QStringLiteral("200001 Lieferant AG"))},
        {"credit note without its invoice", automatic(100001, 3200, "-10.00"), posting::kMinusbetragOhneOPText},
        {"no amount", automatic(4000, 1020, "0.00"), posting::kBetragFehltText},
        {"an item merged into a payment", paidAgain, posting::kBereitsBezahltText},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        prompts.clearMessages();
        EXPECT_EQ(post(refusal.booking).result, PostingResult::Refused);
        EXPECT_EQ(prompts.lastMessage(), refusal.message);
        // No refusal advances the generator: it stays at the number drawn by the first automatic
        // booking.
        EXPECT_EQ(books::generatorValue(connection(), books::Generator::BelegNr), before + 1);
    }
    prompts.clearMessages();
    ASSERT_EQ(post(automatic(100001, 3200, "20.00")).result, PostingResult::Posted);
    ASSERT_EQ(post(automatic(1020, 4000, "5.00")).result, PostingResult::Posted);
    QStringList vouchers;
    Statement journal(connection(), QStringLiteral("select Beleg_Nr from Buchung order by Buchung_Nr"));
    for (journal.execute(); journal.next();)
        vouchers << journal.getString(0);
    // The typed R-1 keeps its voucher, and the automatic numbers follow each other with no gap
    // left by the four refusals.
    EXPECT_EQ(vouchers, (QStringList{QString::number(before + 1), QStringLiteral("R-1"), QString::number(before + 2),
                                     QString::number(before + 3)}));
    // The automatic debtor invoice opens its item under the number it drew.
    EXPECT_TRUE(item(100001, QString::number(before + 2))) << "the invoice's item carries its number";
    expectBooksBalance();
}

// Generator at 5000: a booking typed 5003 and four without a voucher. The typed number moves the
// generator past it, for this poster and for every other writer of the bookkeeping, so the four
// take 5004 to 5007. A voucher already used may be typed again, as the batch window takes it
// (another line of the voucher): it moves nothing.
TEST_F(PostingFixture, ATypedVoucherAheadOfTheGeneratorIsNeverDrawnAgain)
{
    books::setGenerator(connection(), books::Generator::BelegNr, 5000);
    session().State().AutoBelegNr = true;
    ASSERT_TRUE(poster().start());
    auto typed = request(4000, 1020, "10.00");
    typed.Beleg_Nr = QStringLiteral("5003");
    ASSERT_EQ(post(typed).result, PostingResult::Posted);
    // These four bookings without a voucher each draw the next number after 5003.
    for (int i = 0; i < 4; ++i) {
        auto automatic = request(4000, 1020, "10.00");
        automatic.Beleg_Nr.reset();
        ASSERT_EQ(post(automatic).result, PostingResult::Posted);
    }
    auto again = request(4000, 1020, "10.00");
    again.Beleg_Nr = QStringLiteral("5004");
    ASSERT_EQ(post(again).result, PostingResult::Posted);
    QStringList vouchers;
    Statement journal(connection(), QStringLiteral("select Beleg_Nr from Buchung order by Buchung_Nr"));
    for (journal.execute(); journal.next();)
        vouchers << journal.getString(0);
    EXPECT_EQ(vouchers, (QStringList{"5003", "5004", "5005", "5006", "5007", "5004"}));
    // The next number drawn follows the last automatic one, 5007.
    EXPECT_EQ(books::GetNextID(connection(), books::Generator::BelegNr), 5008);
}

// The window shows the next free number. A booking refused while its rows are written (a text too
// long for its column) has drawn it already: the window keeps it, and the corrected booking carries
// it, so none is lost.
TEST_F(PostingFixture, ANumberDrawnForABookingRefusedWhileWritingStaysForTheCorrectedOne)
{
    session().State().AutoBelegNr = true;
    ASSERT_TRUE(reload());
    posting::TBuchungsErfassung& window = engine();
    // The window shows the generator's value plus one as the next free number.
    const QString shown = QString::number(books::generatorValue(connection(), books::Generator::BelegNr) + 1);
    EXPECT_EQ(window.eBeleg_Nr, shown);
    window.cxDateEdit1 = QDate(2025, 3, 10);
    // 300 characters make the write fail after the number has been drawn, and no journal row
    // stays.
    window.cbStammText.Text = QString(300, QLatin1Char('x'));
    window.cbSoll.selectText(label(4000));
    window.cbHaben.selectText(label(1020));
    window.eBasisBetrag.setValue(m("10.00"));
    EXPECT_EQ(window.OKBtnClick().result, PostingResult::Refused);
    EXPECT_EQ(rows("Buchung"), 0);
    EXPECT_EQ(window.eBeleg_Nr, shown);
    // The generator already stands at the shown number, because it was drawn for the refused
    // booking.
    EXPECT_EQ(QString::number(books::generatorValue(connection(), books::Generator::BelegNr)), shown);

    prompts.clearMessages();
    window.cbStammText.Text = QStringLiteral("Material");
    window.eBasisBetrag.setValue(m("10.00"));
    ASSERT_EQ(window.OKBtnClick().result, PostingResult::Posted) << prompts.lastMessage().toStdString();
    Statement beleg(connection(), QStringLiteral("select Beleg_Nr from Buchung"));
    beleg.execute();
    ASSERT_TRUE(beleg.next());
    EXPECT_EQ(beleg.getString(0), shown);
    beleg.close();
    // Afterwards the window shows the next number, while the generator has not moved: the
    // corrected booking used the number drawn before.
    EXPECT_EQ(window.eBeleg_Nr, QString::number(shown.toInt() + 1));
    EXPECT_EQ(QString::number(books::generatorValue(connection(), books::Generator::BelegNr)), shown);
}

TEST_F(PostingFixture, InitFillsThePickersFromAllSevenLists)
{
    // The Soll picker holds 23 entries from the fixture's chart. The foreign-amount and open-item
    // fields start disabled.
    EXPECT_EQ(engine().cbSoll.count(), 23);
    EXPECT_GE(engine().cbSoll.IndexOf(QStringLiteral("9000 Eröffnungsbilanz")), 0);
    EXPECT_GE(engine().cbHaben.IndexOf(QStringLiteral("200002 Werkstatt AG")), 0);
    EXPECT_GE(engine().cbMwSt.IndexOf(QStringLiteral("NA77")), 0);
    EXPECT_FALSE(engine().eFWBetrag.Enabled);
    EXPECT_FALSE(engine().eOPBeleg_Nr.Enabled);
}

// A payment names the item it settles, a refund (a debtor debited against a money account) the
// credit item it pays back; an invoice names none.
TEST_F(PostingFixture, PaymentAndRefundSidesEnableTheOpenItemVoucher)
{
    engine().cbSoll.selectText(label(1020));
    engine().cbHaben.selectText(label(100001));
    // The field follows each change of either picker, not only the first pick.
    EXPECT_TRUE(engine().eOPBeleg_Nr.Enabled);
    engine().cbSoll.selectText(label(100001));
    engine().cbHaben.selectText(label(3200));
    EXPECT_FALSE(engine().eOPBeleg_Nr.Enabled);
    engine().cbHaben.selectText(label(1020));
    EXPECT_TRUE(engine().eOPBeleg_Nr.Enabled);
    engine().cbHaben.selectText(label(1000));   // not of category 124 here
    EXPECT_FALSE(engine().eOPBeleg_Nr.Enabled);
}

}  // namespace
}  // namespace postingtest
