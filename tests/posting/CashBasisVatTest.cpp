// Cash-basis VAT: a debtor invoice parks its VAT and net revenue on the interim accounts, each
// payment of its item releases its share of them with ledger rows of its own booking (the payment
// settling the item what is left); nothing is released twice.

#include "PostingFixture.h"

#include "books/datamodule/OpenItemStore.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"

#include <map>
#include <utility>

namespace postingtest {
namespace {

using posting::PostingResult;
using Terms = testsupport::PostingBookkeeping::Terms;

constexpr int kUStIstV = 2201;
constexpr int kErtragIstV = 3290;
const QDate kPaidOn(2025, 3, 20);

class CashBasisTest : public PostingFixture {
public:
    CashBasisTest() : PostingFixture(cashBasisSettings()) {}

    // The ledger rows on an account: voucher, real account kept, still parked.
    struct Row {
        QString beleg;
        int real;
        Money haben;
        bool parked;
    };
    std::vector<Row> ledger(int kontoNr)
    {
        platform::db::Statement rows(connection(), QStringLiteral(
            "select Beleg_Nr, UStKonto_Nr + ErtragsKonto_Nr, HabenBasis, IstVBuchung_Nr from KontoPosition "
            "where Konto_Nr = :K order by Buchung_Nr"));
        rows.setInt(QStringLiteral("K"), kontoNr).execute();
        std::vector<Row> found;
        while (rows.next())
            found.push_back({rows.getString(0), static_cast<int>(rows.getInt(1)), rows.getMoney(2), rows.getInt(3) == 0});
        return found;
    }
    // What payments released: ledger rows debiting an interim account (not parked there), in
    // the payment's booking or one of their own, against the real account, with voucher and date.
    struct Release {
        QString beleg;
        QDate belegDatum;
        int soll;
        int haben;
        Money betrag;
    };
    std::vector<Release> releases()
    {
        platform::db::Statement rows(connection(), QStringLiteral(
            "select Beleg_Nr, BelegDatum, Konto_Nr, Gegenkonto_Nr, SollBasis from KontoPosition "
            "where Konto_Nr in (2201, 3290) and SollBasis <> 0 and UStKonto_Nr = 0 and ErtragsKonto_Nr = 0 "
            "order by Buchung_Nr, Konto_Nr"));
        rows.execute();
        std::vector<Release> found;
        while (rows.next())
            found.push_back({rows.getString(0), rows.getDate(1), static_cast<int>(rows.getInt(2)),
                             static_cast<int>(rows.getInt(3)), rows.getMoney(4)});
        return found;
    }
    void expectBalances(const std::map<int, const char*>& balances)
    {
        for (const auto& [nr, amount] : balances)
            EXPECT_EQ(saldo(nr), m(amount)) << "account " << nr;
    }
    void pay(int partner, const QString& opBeleg, const char* amount)
    {
        const auto outcome = post(payment(partner, opBeleg, amount));
        ASSERT_EQ(outcome.result, PostingResult::PaymentPosted) << outcome.message.toStdString();
        expectBooksBalance();
    }
};

// --- Move at posting ---------------------------------------------------------------------------

struct ParkCase {
    const char* name;
    const char* code;
    const char* amount;
    std::map<int, const char*> balances;
};

class ParkTest : public CashBasisTest, public testing::WithParamInterface<ParkCase> {};

TEST_P(ParkTest, DebtorInvoiceParksVatAndRevenueOnTheInterimAccounts)
{
    const ParkCase& c = GetParam();
    invoice(100001, QStringLiteral("R-1"), c.amount, QString::fromLatin1(c.code));
    expectBalances(c.balances);
    const auto vat = ledger(kUStIstV);
    ASSERT_EQ(vat.size(), 1u);
    EXPECT_EQ(vat[0].real, 2200);
    EXPECT_TRUE(vat[0].parked);
    const auto revenue = ledger(kErtragIstV);
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0].real, 3200);
    EXPECT_TRUE(ledger(2200).empty());
    EXPECT_TRUE(ledger(3200).empty());

    // The journal row keeps the real accounts.
    platform::db::Statement journal(connection(), QStringLiteral("select HabenKonto_Nr from Buchung"));
    journal.execute();
    ASSERT_TRUE(journal.next());
    EXPECT_EQ(journal.getInt(0), 3200);
    journal.close();
    expectBooksBalance();
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ParkTest,
    testing::Values(ParkCase{"gross", "V77", "107.70", {{2200, "0.00"}, {3200, "0.00"}, {kUStIstV, "7.70"},
                                                         {kErtragIstV, "100.00"}, {1100, "107.70"}}},
                    ParkCase{"net_based", "V77N", "100.00", {{2200, "0.00"}, {3200, "0.00"}, {kUStIstV, "7.70"},
                                                             {kErtragIstV, "100.00"}, {1100, "107.70"}}}),
    [](const testing::TestParamInfo<ParkCase>& info) { return std::string(info.param.name); });

TEST_F(CashBasisTest, SplitLinesAndOtherRowsOfTheVoucherStayOnTheRealAccounts)
{
    // A cash sale under the same voucher number first: its rows are not the invoice's.
    posting::Booking sale = request(1020, 3200, "53.85", QStringLiteral("V77"));
    sale.Beleg_Nr = QStringLiteral("R-1");
    ASSERT_EQ(post(sale).result, PostingResult::Posted);
    invoice(100001, QStringLiteral("R-1"), "107.70", QStringLiteral("V77"));
    posting::Booking split = invoiceRequest(100001, QStringLiteral("R-2"), m("215.40"), QStringLiteral("V77"));
    split.Split = true;
    ASSERT_EQ(post(split).result, PostingResult::Posted);

    expectBalances({{kUStIstV, "7.70"}, {kErtragIstV, "100.00"}});
    // Only the invoice's own two rows are parked.
    EXPECT_EQ(ledger(kUStIstV).size(), 1u);
    EXPECT_EQ(ledger(kErtragIstV).size(), 1u);
    EXPECT_EQ(ledger(3200).front().beleg, QStringLiteral("R-1"));
    expectBooksBalance();
}

TEST(CashBasisAgreedMethod, NothingIsParkedOrReleased)
{
    testsupport::PostingBookkeeping books;
    books.invoice(100001, QStringLiteral("R-1"), "107.70", QStringLiteral("V77"));
    ASSERT_EQ(books.post(books.payment(100001, QStringLiteral("R-1"), "50.00")).result, PostingResult::PaymentPosted);
    EXPECT_EQ(books.saldo(2200), m("7.70"));
    EXPECT_EQ(books.saldo(3200), m("100.00"));
    EXPECT_EQ(books.rows("Buchung"), 2);
    EXPECT_TRUE(books.bookViolations().isEmpty());
}

TEST_F(CashBasisTest, DatabaseErrorInTheMoveWritesNothing)
{
    session().State().UStIstVKonto_Nr = 2299;    // not in the chart
    const Money before = balanceTotal();
    const auto outcome = post(invoiceRequest(100001, QStringLiteral("R-1"), m("107.70"), QStringLiteral("V77")));
    expectRolledBack(outcome, 0, before);
    EXPECT_EQ(rows("KontoPosition"), 0);
    EXPECT_EQ(rows("Debitoren_OP"), 0);
}

// --- Release at payment ------------------------------------------------------------------------

TEST_F(CashBasisTest, EachPaymentReleasesItsShareWithThePaymentsVoucherAndDate)
{
    invoice(100001, QStringLiteral("R-1"), "107.70", QStringLiteral("V77"));
    pay(100001, QStringLiteral("R-1"), "50.00");
    // In the payment's own booking: the journal holds the invoice and the payment alone.
    EXPECT_EQ(rows("Buchung"), 2);
    const auto first = releases();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].beleg, QStringLiteral("Z-R-1"));
    EXPECT_EQ(first[0].belegDatum, kPaidOn);
    EXPECT_EQ(first[0].soll, kUStIstV);
    EXPECT_EQ(first[0].haben, 2200);
    EXPECT_EQ(first[0].betrag, m("3.57"));
    EXPECT_EQ(first[1].soll, kErtragIstV);
    EXPECT_EQ(first[1].haben, 3200);
    EXPECT_EQ(first[1].betrag, m("46.43"));
    expectBalances({{kUStIstV, "4.13"}, {kErtragIstV, "53.57"}, {2200, "3.57"}, {3200, "46.43"}});

    // Dunned, then paid in two more parts: the last one releases what is left.
    setItemState(100001, QStringLiteral("R-1"), QStringLiteral("M"));
    pay(100001, QStringLiteral("R-1"), "20.00");
    expectBalances({{kUStIstV, "2.70"}, {kErtragIstV, "35.00"}, {2200, "5.00"}, {3200, "65.00"}});
    pay(100001, QStringLiteral("R-1"), "37.70");
    EXPECT_EQ(releases().size(), 6u);
    EXPECT_FALSE(item(100001, QStringLiteral("R-1")));
    expectBalances({{kUStIstV, "0.00"}, {kErtragIstV, "0.00"}, {2200, "7.70"}, {3200, "100.00"}, {1100, "0.00"}});
}

TEST_F(CashBasisTest, AnExtensionAfterAPartialPaymentIsReleasedWithTheRest)
{
    invoice(100001, QStringLiteral("R-1"), "107.70", QStringLiteral("V77"));
    pay(100001, QStringLiteral("R-1"), "50.00");
    invoice(100001, QStringLiteral("R-1"), "53.85", QStringLiteral("V77"));
    expectBalances({{kUStIstV, "7.98"}, {kErtragIstV, "103.57"}});
    pay(100001, QStringLiteral("R-1"), "111.55");
    // One release per real account at each payment.
    EXPECT_EQ(releases().size(), 4u);
    expectBalances({{kUStIstV, "0.00"}, {kErtragIstV, "0.00"}, {2200, "11.55"}, {3200, "150.00"}});
}

// Invoices of 1'081.00 (1'000.00 + 81.00 VAT at 8.1 %) paid in parts, each payment dated in its
// own quarter: the VAT and revenue each payment makes due, and what stays parked.
struct PartPayment {
    const char* amount;
    QDate paidOn;
    const char* vatDue;            // released to 2200 by this payment
    const char* revenueDue;        // released to 3200
};

struct PartPaymentCase {
    const char* name;
    Terms terms;
    std::vector<PartPayment> payments;
    std::map<int, const char*> balances;
};

// The cash basis with the standard rate of 8.1 %: V81 for sales, S81 for their credit notes
// (output tax on 2200), as V77 and S77 are at 7.7 %.
class StandardRateTest : public CashBasisTest {
public:
    StandardRateTest()
    {
        platform::db::Statement copy(connection(), QStringLiteral(
            "insert into Mehrwertsteuer_EFirma (Code, Beschreibung, MwSt_Prozent, Vorsteuer_Konto_Nr, "
            "Vorsteuer_Konto_Name, USt_Konto_Nr, USt_Konto_Name, NaS_Prozent, NaS_Konto_Nr, NaS_Konto_Name, Netto, Skonto) "
            "select :Code, Beschreibung, 8.1, Vorsteuer_Konto_Nr, Vorsteuer_Konto_Name, USt_Konto_Nr, USt_Konto_Name, "
            "NaS_Prozent, NaS_Konto_Nr, NaS_Konto_Name, Netto, Skonto from Mehrwertsteuer_EFirma where Code = :From"));
        for (const auto& [code, from] : {std::pair{"V81", "V77"}, std::pair{"S81", "S77"}})
            copy.setString(QStringLiteral("Code"), QLatin1String(code))
                .setString(QStringLiteral("From"), QLatin1String(from))
                .execute();
        EXPECT_TRUE(reload());
    }
};

class PartPaymentTest : public StandardRateTest, public testing::WithParamInterface<PartPaymentCase> {};

TEST_P(PartPaymentTest, EachPaymentMakesItsShareDue)
{
    const PartPaymentCase& c = GetParam();
    setTerms(100001, c.terms);
    invoice(100001, QStringLiteral("R-1"), "1081.00", QStringLiteral("V81"));
    for (const PartPayment& part : c.payments) {
        const std::size_t before = releases().size();
        posting::Booking pay = payment(100001, QStringLiteral("R-1"), part.amount);
        pay.BelegDatum = part.paidOn;
        const auto outcome = post(pay);
        ASSERT_EQ(outcome.result, PostingResult::PaymentPosted) << outcome.message.toStdString();
        const auto released = releases();
        ASSERT_EQ(released.size(), before + 2) << "payment of " << part.amount;
        EXPECT_EQ(released[before].haben, 2200);
        EXPECT_EQ(released[before].betrag, m(part.vatDue)) << "payment of " << part.amount;
        EXPECT_EQ(released[before].belegDatum, part.paidOn);
        EXPECT_EQ(released[before + 1].haben, 3200);
        EXPECT_EQ(released[before + 1].betrag, m(part.revenueDue)) << "payment of " << part.amount;
        expectBooksBalance();
    }
    expectBalances(c.balances);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PartPaymentTest,
    testing::Values(
        PartPaymentCase{"two_halves_in_two_quarters", {},
                        {{"540.50", QDate(2025, 4, 15), "40.50", "500.00"}, {"540.50", QDate(2025, 7, 10), "40.50", "500.00"}},
                        {{kUStIstV, "0.00"}, {kErtragIstV, "0.00"}, {2200, "81.00"}, {3200, "1000.00"}}},
        PartPaymentCase{"the_last_of_three_takes_the_remainder", {},
                        {{"360.33", QDate(2025, 4, 15), "27.00", "333.33"},
                         {"360.33", QDate(2025, 5, 15), "27.00", "333.33"},
                         {"360.34", QDate(2025, 6, 15), "27.00", "333.34"}},
                        {{kUStIstV, "0.00"}, {kErtragIstV, "0.00"}, {2200, "81.00"}, {3200, "1000.00"}}},
        PartPaymentCase{"a_remainder_never_paid_stays_parked", {},
                        {{"540.50", QDate(2025, 4, 15), "40.50", "500.00"}},
                        {{kUStIstV, "40.50"}, {kErtragIstV, "500.00"}, {2200, "40.50"}, {3200, "500.00"}}},
        // The discount's share falls due with the payment and is reduced at once by the discount's VAT.
        PartPaymentCase{"discount_releases_its_share_as_a_reduction", {10, 2.0, 30, 0.0},
                        {{"1059.38", QDate(2025, 3, 20), "81.00", "1000.00"}},
                        {{kUStIstV, "0.00"}, {kErtragIstV, "0.00"}, {2200, "79.38"}, {3200, "1000.00"}, {3800, "-20.00"}}},
        // 5.40 short of 540.50, within the 1 % tolerance: written off (5.00 + 0.40 VAT), its share
        // never came in and cancels on the interim accounts; the payment makes 535.10 of 540.50 due.
        PartPaymentCase{"write_off_cancels_its_share", {0, 0.0, 30, 1.0},
                        {{"540.50", QDate(2025, 4, 15), "40.50", "500.00"}, {"535.10", QDate(2025, 7, 10), "40.10", "495.00"}},
                        {{kUStIstV, "0.00"}, {kErtragIstV, "0.00"}, {2200, "80.60"}, {3200, "995.00"}, {3800, "0.00"},
                         {100001, "0.00"}}}),
    [](const testing::TestParamInfo<PartPaymentCase>& info) { return std::string(info.param.name); });

TEST_F(CashBasisTest, TwoDebtorsSharingAVoucherReleaseTheirOwnInvoicesOnly)
{
    addPartner(books::AccountKind::Debtor, 100003, QStringLiteral("Beispiel GmbH"), QStringLiteral("CHF"));
    ASSERT_TRUE(reload());
    invoice(100001, QStringLiteral("R-1"), "107.70", QStringLiteral("V77"));
    invoice(100003, QStringLiteral("R-1"), "215.40", QStringLiteral("V77"));
    pay(100003, QStringLiteral("R-1"), "215.40");
    expectBalances({{kUStIstV, "7.70"}, {kErtragIstV, "100.00"}, {2200, "15.40"}, {3200, "200.00"}});
    pay(100001, QStringLiteral("R-1"), "107.70");
    expectBalances({{kUStIstV, "0.00"}, {kErtragIstV, "0.00"}, {2200, "23.10"}, {3200, "300.00"}});
    EXPECT_EQ(releases().size(), 4u);
}

TEST_F(CashBasisTest, AFailedReleaseLeavesNothingOfThePaymentAndTheNextBookingPosts)
{
    invoice(100001, QStringLiteral("R-1"), "107.70", QStringLiteral("V77"));
    // A share parked for a real account the chart no longer holds cannot be released.
    execute(QStringLiteral("update DOP_IstV set Konto_Nr = 2999 where IstVKonto_Nr = 2201"));
    const int journal = rows("Buchung");
    const Money before = balanceTotal();
    const auto outcome = post(payment(100001, QStringLiteral("R-1"), "107.70"));
    expectRolledBack(outcome, journal, before);
    ASSERT_TRUE(item(100001, QStringLiteral("R-1")));
    EXPECT_EQ(item(100001, QStringLiteral("R-1"))->OffenerBasisBetrag, m("107.70"));

    execute(QStringLiteral("update DOP_IstV set Konto_Nr = 2200 where IstVKonto_Nr = 2201"));
    pay(100001, QStringLiteral("R-1"), "107.70");
    expectBalances({{kUStIstV, "0.00"}, {kErtragIstV, "0.00"}, {1100, "0.00"}});
}

// --- Credit notes ------------------------------------------------------------------------------

// Invoice R-1 of 1'081.00 (1'000.00 + 81.00 at 8.1 %) to debtor 100001 on 10.03.2025, then credit
// notes naming it and payments, each dated in its own quarter. A credit note takes its share off
// what is parked while the money has not come in; what the books owe the tax office and the revenue
// are the ledger rows on 2200 and 3200 dated in each quarter.
struct CreditStep {
    enum Kind { CreditNote, Payment } kind;
    const char* amount;
    QDate dated;
};

struct QuarterFigures {
    const char* revenue;           // rows on 3200 dated in the quarter
    const char* vat;               // rows on 2200
};

struct CashCreditCase {
    const char* name;
    std::vector<CreditStep> steps;
    std::map<int, QuarterFigures> quarters;    // every quarter of 2025
    std::map<int, const char*> balances;
    bool itemLeft;
};

class CashCreditNoteTest : public StandardRateTest, public testing::WithParamInterface<CashCreditCase> {
public:
    // The sum of the rows on an account dated in a quarter of 2025.
    Money inQuarter(int kontoNr, int quarter)
    {
        platform::db::Statement sum(connection(), QStringLiteral(
            "select coalesce(sum(SHBasis), 0) from KontoPosition where Konto_Nr = :K and BelegDatum between :F and :T"));
        const QDate from(2025, 3 * quarter - 2, 1);
        sum.setInt(QStringLiteral("K"), kontoNr)
            .setDate(QStringLiteral("F"), from)
            .setDate(QStringLiteral("T"), from.addMonths(3).addDays(-1))
            .execute();
        sum.next();
        const Money found = sum.getMoney(0);
        sum.close();
        return found;
    }
};

TEST_P(CashCreditNoteTest, TheTaxAndRevenueFallDueWithTheMoney)
{
    const CashCreditCase& c = GetParam();
    invoice(100001, QStringLiteral("R-1"), "1081.00", QStringLiteral("V81"));
    int step = 0;
    for (const CreditStep& s : c.steps) {
        posting::Booking r = s.kind == CreditStep::Payment ? payment(100001, QStringLiteral("R-1"), s.amount)
                                                           : request(3200, 100001, s.amount, QStringLiteral("S81"));
        r.Beleg_Nr = QStringLiteral("S-%1").arg(++step);
        r.OPBeleg_Nr = QStringLiteral("R-1");
        r.BelegDatum = s.dated;
        const auto outcome = post(r);
        ASSERT_TRUE(outcome.committed()) << "step " << step << ": " << outcome.message.toStdString();
        expectBooksBalance();
    }
    for (int quarter = 1; quarter <= 4; ++quarter) {
        const auto want = c.quarters.find(quarter);
        const QuarterFigures figures = want == c.quarters.end() ? QuarterFigures{"0.00", "0.00"} : want->second;
        EXPECT_EQ(inQuarter(3200, quarter), m(figures.revenue)) << "revenue in quarter " << quarter;
        EXPECT_EQ(inQuarter(2200, quarter), m(figures.vat)) << "VAT in quarter " << quarter;
    }
    expectBalances(c.balances);
    EXPECT_EQ(item(100001, QStringLiteral("R-1")).has_value(), c.itemLeft);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CashCreditNoteTest,
    testing::Values(
        CashCreditCase{"credit_note_before_the_payment",
                       {{CreditStep::CreditNote, "216.20", QDate(2025, 3, 25)},
                        {CreditStep::Payment, "864.80", QDate(2025, 4, 15)}},
                       {{2, {"800.00", "64.80"}}},
                       {{kUStIstV, "0.00"}, {kErtragIstV, "0.00"}, {100001, "0.00"}},
                       false},
        CashCreditCase{"credited_whole_before_any_payment",
                       {{CreditStep::CreditNote, "1081.00", QDate(2025, 3, 25)}},
                       {},
                       {{kUStIstV, "0.00"}, {kErtragIstV, "0.00"}, {2200, "0.00"}, {3200, "0.00"}, {100001, "0.00"}},
                       false},
        CashCreditCase{"credit_note_after_a_part_payment",
                       {{CreditStep::Payment, "540.50", QDate(2025, 4, 15)},
                        {CreditStep::CreditNote, "216.20", QDate(2025, 5, 20)},
                        {CreditStep::Payment, "324.30", QDate(2025, 7, 10)}},
                       {{2, {"500.00", "40.50"}}, {3, {"300.00", "24.30"}}},
                       {{kUStIstV, "0.00"}, {kErtragIstV, "0.00"}, {100001, "0.00"}},
                       false},
        CashCreditCase{"credit_note_after_a_part_payment_with_the_rest_unpaid",
                       {{CreditStep::Payment, "540.50", QDate(2025, 4, 15)},
                        {CreditStep::CreditNote, "216.20", QDate(2025, 5, 20)}},
                       {{2, {"500.00", "40.50"}}},
                       {{kUStIstV, "24.30"}, {kErtragIstV, "300.00"}, {100001, "324.30"}},
                       true},
        // The credit of 216.20 is owed back: it counts when the money goes back.
        CashCreditCase{"credit_note_on_a_paid_invoice_waits_for_the_money_back",
                       {{CreditStep::Payment, "1081.00", QDate(2025, 4, 15)},
                        {CreditStep::CreditNote, "216.20", QDate(2025, 7, 10)}},
                       {{2, {"1000.00", "81.00"}}},
                       {{kUStIstV, "-16.20"}, {kErtragIstV, "-200.00"}, {100001, "-216.20"}},
                       false}),
    [](const testing::TestParamInfo<CashCreditCase>& info) { return std::string(info.param.name); });

// Rows already written (a split line) are parked afterwards: the booking's own rows only, never
// another booking's under the same voucher, and released at the payment whichever side they stand.
class WrittenRowsTest : public CashBasisTest {
public:
    int postLine(posting::Booking line)
    {
        line.Split = true;
        const auto outcome = post(line);
        EXPECT_EQ(outcome.result, PostingResult::Posted) << outcome.message.toStdString();
        return outcome.Buchung_Nr;
    }
    void park(const QString& beleg, int buchungNr, int debitorNr)
    {
        const auto parkedFor = item(debitorNr, beleg);
        ASSERT_TRUE(parkedFor);
        platform::db::TransactionGuard transaction(connection());
        engine().OpenItems().Settlements().parkWrittenRows({parkedFor->OP_Nr, buchungNr, beleg, debitorNr, 2200, 3200});
        transaction.commit();
    }
};

TEST_F(WrittenRowsTest, ABookingParksItsOwnRowsAndReleasesThemAtPayment)
{
    const int line = postLine(invoiceRequest(100001, QStringLiteral("R-7"), m("107.70"), QStringLiteral("V77")));
    expectBalances({{kUStIstV, "0.00"}, {2200, "7.70"}});
    park(QStringLiteral("R-7"), line, 100001);
    expectBalances({{kUStIstV, "7.70"}, {kErtragIstV, "100.00"}, {2200, "0.00"}, {3200, "0.00"}});
    ASSERT_EQ(ledger(kUStIstV).size(), 1u);
    EXPECT_EQ(ledger(kUStIstV)[0].real, 2200);
    expectBooksBalance();

    pay(100001, QStringLiteral("R-7"), "107.70");
    expectBalances({{kUStIstV, "0.00"}, {kErtragIstV, "0.00"}, {2200, "7.70"}, {3200, "100.00"}});
}

// A cash sale and another debtor's invoice under the same voucher keep their rows where they are;
// parking the booking again moves nothing more.
TEST_F(WrittenRowsTest, OtherBookingsOfTheVoucherStayWhereTheyAre)
{
    addPartner(books::AccountKind::Debtor, 100003, QStringLiteral("Beispiel GmbH"), QStringLiteral("CHF"));
    ASSERT_TRUE(reload());
    const int line = postLine(invoiceRequest(100001, QStringLiteral("R-7"), m("107.70"), QStringLiteral("V77")));
    posting::Booking sale = request(1000, 3200, "215.40", QStringLiteral("V77"));
    sale.Beleg_Nr = QStringLiteral("R-7");
    ASSERT_EQ(post(sale).result, PostingResult::Posted);
    const int other = postLine(invoiceRequest(100003, QStringLiteral("R-7"), m("53.85"), QStringLiteral("V77")));
    ASSERT_NE(other, 0);

    park(QStringLiteral("R-7"), line, 100001);
    park(QStringLiteral("R-7"), line, 100001);
    expectBalances({{kUStIstV, "7.70"}, {kErtragIstV, "100.00"}, {2200, "19.25"}, {3200, "250.00"}});
    ASSERT_EQ(ledger(kUStIstV).size(), 1u);
    expectBooksBalance();
}

// A credit note's revenue row stands on the debit side of the revenue account: released, it comes
// back whole, not as 0.
TEST_F(WrittenRowsTest, ParkedDebitRowsAreReleasedWithTheirAmounts)
{
    posting::Booking credit = request(3200, 100001, "100.00");
    credit.Beleg_Nr = QStringLiteral("G-1");
    const int note = postLine(credit);
    expectBalances({{3200, "-100.00"}});
    park(QStringLiteral("G-1"), note, 100001);
    expectBalances({{kErtragIstV, "-100.00"}, {3200, "0.00"}});

    {
        platform::db::TransactionGuard transaction(connection());
        const int released = engine().OpenItems().Settlements().settle(
            books::AccountKind::Debtor, {QStringLiteral("Z-1"), kPaidOn, kPaidOn, QStringLiteral("Gutschrift")},
            {{item(100001, QStringLiteral("G-1"))->OP_Nr}});
        transaction.commit();
        EXPECT_EQ(released, 1);
    }
    expectBalances({{kErtragIstV, "0.00"}, {3200, "-100.00"}});
    expectBooksBalance();
}

}  // namespace
}  // namespace postingtest
