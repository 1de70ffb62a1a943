// Payments and offsets of open items, debtors and creditors alike: discount, write-off, partial,
// full and overpayment, reductions, credit items, exchange differences, merged items and the
// discount's VAT; refusals and errors leave nothing.

#include "PostingFixture.h"

#include "books/Messages.h"
#include "books/datamodule/StatusIcons.h"
#include "books/datamodule/TDataModule1.h"
#include "posting/SettlementPlan.h"
#include "posting/HeldVatCodes.h"

#include "platform/db/Statement.h"

#include <QFile>

#include <map>

namespace postingtest {
namespace {

using posting::PostingResult;
using Terms = testsupport::PostingBookkeeping::Terms;

const Terms kTwoPercentTenDays{10, 2.0, 30, 0.0};
const QDate kInTime(2025, 3, 20);    // the invoice of 10.03. gives discount until 20.03.
const QDate kLate(2025, 3, 21);

struct SettlementCase {
    const char* name;
    int partner;
    Terms terms;
    const char* invoice;
    const char* code;                           // the invoice's VAT code, "" none
    const char* paid;
    QDate paidOn;
    int counter;                                // money or offset account
    PostingResult result;
    const char* openAfter;                      // nullptr: the item is gone
    const char* state;
    std::map<int, const char*> balances;
};

class SettlementTest : public PostingFixture, public testing::WithParamInterface<SettlementCase> {};

TEST_P(SettlementTest, SettlesTheItemAndKeepsTheBooks)
{
    const SettlementCase& c = GetParam();
    setTerms(c.partner, c.terms);
    const int opNr = invoice(c.partner, QStringLiteral("R-1"), c.invoice, QString::fromLatin1(c.code));
    posting::Booking pay = payment(c.partner, QStringLiteral("R-1"), c.paid, c.counter);
    pay.BelegDatum = c.paidOn;

    const auto outcome = post(pay);
    ASSERT_EQ(outcome.result, c.result) << outcome.message.toStdString();
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.messages().join('\n').toStdString();
    const auto item = this->item(c.partner, QStringLiteral("R-1"));
    if (!c.openAfter) {
        EXPECT_FALSE(item) << "the item is still open with " << item->OffenerBasisBetrag.toString().toStdString();
    } else {
        ASSERT_TRUE(item);
        EXPECT_EQ(item->OP_Nr, opNr);
        EXPECT_EQ(item->OffenerBasisBetrag, m(c.openAfter));
        EXPECT_EQ(item->OffenerBetrag, m(c.openAfter));
        EXPECT_EQ(item->Status_Sign.value_or(QString()), QString::fromLatin1(c.state));
        // Once paid in part or over, the item gives no further discount.
        if (item->Status_Sign != QStringLiteral("A"))
            EXPECT_EQ(item->SkontoDatum, QDate(2025, 3, 9));
        if (item->Status_Sign == QStringLiteral("U"))
            EXPECT_EQ(item->MahnDatum, clock().today().addDays(1000));
    }
    for (const auto& [nr, amount] : c.balances)
        EXPECT_EQ(saldo(nr), m(amount)) << "account " << nr;
    expectBooksBalance();
}

INSTANTIATE_TEST_SUITE_P(
    Debtor, SettlementTest,
    testing::Values(
        SettlementCase{"discount_in_time", 100001, kTwoPercentTenDays, "1000.00", "", "980.00", kInTime, 1020,
                       PostingResult::PaymentPosted, nullptr, "",
                       {{1020, "980.00"}, {3800, "-20.00"}, {1100, "0.00"}, {100001, "0.00"}}},
        SettlementCase{"discount_late_is_a_partial_payment", 100001, kTwoPercentTenDays, "1000.00", "", "980.00", kLate,
                       1020, PostingResult::PaymentPosted, "20.00", "R", {{1020, "980.00"}, {3800, "0.00"}, {1100, "20.00"}}},
        SettlementCase{"less_than_a_cent_short_is_paid_in_full", 100001, kTwoPercentTenDays, "1000.55", "", "980.53",
                       kInTime, 1020, PostingResult::PaymentPosted, nullptr, "", {{3800, "-20.02"}, {100001, "0.00"}}},
        SettlementCase{"write_off_books_the_rest_as_discount", 100001, {0, 0.0, 30, 1.0}, "1000.00", "", "995.00",
                       kInTime, 1020, PostingResult::PaymentPosted, nullptr, "",
                       {{1020, "995.00"}, {3800, "-5.00"}, {100001, "0.00"}}},
        SettlementCase{"rest_beyond_the_write_off_stays_open", 100001, {0, 0.0, 30, 1.0}, "1000.00", "", "989.00",
                       kInTime, 1020, PostingResult::PaymentPosted, "11.00", "R", {{3800, "0.00"}}},
        SettlementCase{"overpayment_turns_into_a_credit", 100001, kTwoPercentTenDays, "1000.00", "", "1200.00", kLate,
                       1020, PostingResult::PaymentPosted, "-200.00", "U", {{1020, "1200.00"}, {100001, "-200.00"}}},
        SettlementCase{"overpayment_in_time_keeps_the_discount", 100001, kTwoPercentTenDays, "1000.00", "", "1000.00",
                       kInTime, 1020, PostingResult::PaymentPosted, "-20.00", "U", {{3800, "-20.00"}, {100001, "-20.00"}}},
        SettlementCase{"offset_against_revenue_reduces_the_item", 100001, kTwoPercentTenDays, "1000.00", "", "300.00",
                       kInTime, 3200, PostingResult::Posted, "700.00", "A", {{3200, "700.00"}, {3800, "0.00"}}},
        SettlementCase{"discount_with_vat_books_net_and_vat", 100001, kTwoPercentTenDays, "1077.00", "V77", "1055.46",
                       kInTime, 1020, PostingResult::PaymentPosted, nullptr, "",
                       {{3800, "-20.00"}, {2200, "75.46"}, {1100, "0.00"}, {100001, "0.00"}}}),
    [](const testing::TestParamInfo<SettlementCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Creditor, SettlementTest,
    testing::Values(
        SettlementCase{"discount_in_time", 200001, kTwoPercentTenDays, "1000.00", "", "980.00", kInTime, 1020,
                       PostingResult::PaymentPosted, nullptr, "",
                       {{1020, "-980.00"}, {4900, "-20.00"}, {2000, "0.00"}, {200001, "0.00"}}},
        SettlementCase{"discount_late_is_a_partial_payment", 200001, kTwoPercentTenDays, "1000.00", "", "980.00", kLate,
                       1020, PostingResult::PaymentPosted, "20.00", "R", {{1020, "-980.00"}, {4900, "0.00"}, {2000, "20.00"}}},
        SettlementCase{"less_than_a_cent_short_is_paid_in_full", 200001, kTwoPercentTenDays, "1000.55", "", "980.53",
                       kInTime, 1020, PostingResult::PaymentPosted, nullptr, "", {{4900, "-20.02"}, {200001, "0.00"}}},
        SettlementCase{"no_write_off_for_creditors", 200001, {0, 0.0, 30, 1.0}, "1000.00", "", "995.00", kInTime, 1020,
                       PostingResult::PaymentPosted, "5.00", "R", {{4900, "0.00"}}},
        SettlementCase{"overpayment_turns_into_a_credit", 200001, kTwoPercentTenDays, "1000.00", "", "1200.00", kLate,
                       1020, PostingResult::PaymentPosted, "-200.00", "U", {{1020, "-1200.00"}, {200001, "-200.00"}}},
        SettlementCase{"offset_against_expense_reduces_the_item", 200001, kTwoPercentTenDays, "1000.00", "", "300.00",
                       kInTime, 4000, PostingResult::Posted, "700.00", "A", {{4000, "700.00"}}},
        SettlementCase{"discount_with_vat_books_net_and_vat", 200001, kTwoPercentTenDays, "1077.00", "E77", "1055.46",
                       kInTime, 1020, PostingResult::PaymentPosted, nullptr, "",
                       {{4900, "-20.00"}, {1170, "75.46"}, {2000, "0.00"}, {200001, "0.00"}}},
        // The item holds the net; the discount's VAT moves between the two tax accounts.
        SettlementCase{"discount_with_self_assessed_vat_moves_both_tax_accounts", 200001, kTwoPercentTenDays, "1077.00",
                       "B77", "980.00", kInTime, 1020, PostingResult::PaymentPosted, nullptr, "",
                       {{4900, "-20.00"}, {2203, "75.46"}, {1170, "75.46"}, {2000, "0.00"}, {200001, "0.00"}}}),
    [](const testing::TestParamInfo<SettlementCase>& info) { return std::string(info.param.name); });

// A payment naming a voucher for which the partner has no item makes it a credit item of its own.
TEST_F(PostingFixture, PaymentWithoutItemBecomesACreditItem)
{
    for (const int partner : {100001, 200001}) {
        SCOPED_TRACE(partner);
        posting::Booking pay = payment(partner, QStringLiteral("X-9"), "500.00");
        ASSERT_EQ(post(pay).result, PostingResult::Posted);
        const auto credit = item(partner, *pay.Beleg_Nr);
        ASSERT_TRUE(credit);
        EXPECT_EQ(credit->OffenerBasisBetrag, m("-500.00"));
        EXPECT_EQ(credit->Status_Sign, QStringLiteral("A"));
        expectBooksBalance();
    }
}

// Once a payment has left an item overpaid (a credit) or paid in part (a remainder), no later
// payment earns a discount, also one dated before the invoice of 10.03.: 1'000.00 overpaid by
// 1'200.00 late, then 100.00 dated 05.03. leave a credit of 300.00; 500.00 paid on 12.03., then
// 490.00 dated 05.03. leave 10.00 open.
TEST_F(PostingFixture, AnItemPaidBeforeEarnsNoDiscountWhateverDayTheNextPaymentIsDated)
{
    struct Case {
        const char* voucher;
        const char* first;
        QDate firstDate;
        const char* second;
        const char* open;
    };
    for (const Case& c : {Case{"credit_after_an_overpayment", "1200.00", kLate, "100.00", "-300.00"},
                          Case{"remainder_after_a_part_payment", "500.00", QDate(2025, 3, 12), "490.00", "10.00"}}) {
        for (const int partner : {100001, 200001}) {
            SCOPED_TRACE(std::string(c.voucher) + " " + std::to_string(partner));
            const QString voucher = QString::fromLatin1(c.voucher);
            setTerms(partner, kTwoPercentTenDays);
            invoice(partner, voucher, "1000.00");
            posting::Booking first = payment(partner, voucher, c.first);
            first.BelegDatum = c.firstDate;
            ASSERT_EQ(post(first).result, PostingResult::PaymentPosted);
            posting::Booking second = payment(partner, voucher, c.second);
            second.BelegDatum = QDate(2025, 3, 5);
            ASSERT_EQ(post(second).result, PostingResult::PaymentPosted);
            const auto rest = item(partner, voucher);
            ASSERT_TRUE(rest);
            EXPECT_EQ(rest->OffenerBasisBetrag, m(c.open));
            EXPECT_EQ(saldo(partner == 100001 ? 3800 : 4900), Money());
            expectBooksBalance();
        }
    }
}

// A payment that settles as booked (a journal read back, which holds a discount or a write-off as
// a booking of its own) takes neither beside it, within the discount days and the write-off
// tolerance alike: the item keeps what the payment leaves, and no discount is booked.
TEST_F(PostingFixture, APaymentSettlingAsBookedTakesNoDiscountOrWriteOff)
{
    struct Case {
        const char* voucher;
        Terms terms;
        const char* paid;
        const char* open;   // nullptr: the item is gone
    };
    for (const Case& c : {Case{"in_full_within_the_discount_days", kTwoPercentTenDays, "1000.00", nullptr},
                          Case{"the_discounted_amount", kTwoPercentTenDays, "980.00", "20.00"},
                          Case{"short_within_the_write_off_tolerance", {0, 0.0, 30, 1.0}, "995.00", "5.00"}}) {
        for (const int partner : {100001, 200001}) {
            SCOPED_TRACE(std::string(c.voucher) + " " + std::to_string(partner));
            const QString voucher = QString::fromLatin1(c.voucher);
            setTerms(partner, c.terms);
            invoice(partner, voucher, "1000.00");
            posting::Booking pay = payment(partner, voucher, c.paid);
            pay.BelegDatum = kInTime;
            pay.SettlesAsBooked = true;
            ASSERT_EQ(post(pay).result, PostingResult::PaymentPosted);
            const auto rest = item(partner, voucher);
            if (!c.open) {
                EXPECT_FALSE(rest);
            } else {
                ASSERT_TRUE(rest);
                EXPECT_EQ(rest->OffenerBasisBetrag, m(c.open));
                EXPECT_EQ(rest->Status_Sign, QStringLiteral("R"));
            }
            EXPECT_EQ(saldo(partner == 100001 ? 3800 : 4900), Money());
            expectBooksBalance();
        }
    }
}

// Debtor EUR 1'000.00 invoiced at 1.08 (1'080.00 CHF); paid in full at another rate. A creditor's
// item worth more is a loss, a debtor's a gain.
struct ExchangeCase {
    const char* name;
    int partner;
    double rate;
    int account;
    const char* amount;
};

class ExchangeSettlementTest : public PostingFixture, public testing::WithParamInterface<ExchangeCase> {};

TEST_P(ExchangeSettlementTest, BooksTheDifferenceAndSettlesTheItemAtTodaysValue)
{
    const ExchangeCase& c = GetParam();
    invoice(c.partner, QStringLiteral("R-1"), "1000.00");
    setExchangeRate(c.rate);
    ASSERT_EQ(post(payment(c.partner, QStringLiteral("R-1"), "1000.00")).result, PostingResult::PaymentPosted);
    EXPECT_FALSE(item(c.partner, QStringLiteral("R-1")));
    EXPECT_EQ(saldo(c.account), m(c.amount));
    EXPECT_EQ(saldo(c.partner), Money());
    EXPECT_EQ(fwSaldo(c.partner), Money());

    platform::db::Statement text(connection(), QStringLiteral(
        "select Text1 from Buchung where SollKonto_Nr = :Nr or HabenKonto_Nr = :Nr"));
    text.setInt(QStringLiteral("Nr"), c.account).execute();
    ASSERT_TRUE(text.next());
    EXPECT_EQ(text.getString(0), c.account == 6950 ? QStringLiteral("Kursgewinn") : QStringLiteral("Kursverlust"));
    text.close();
    expectBooksBalance();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExchangeSettlementTest,
    testing::Values(ExchangeCase{"debtor_gain", 100002, 1.10, 6950, "20.00"},
                    ExchangeCase{"debtor_loss", 100002, 1.05, 6940, "30.00"},
                    ExchangeCase{"creditor_loss", 200003, 1.10, 6940, "20.00"},
                    ExchangeCase{"creditor_gain", 200003, 1.05, 6950, "30.00"}),
    [](const testing::TestParamInfo<ExchangeCase>& info) { return std::string(info.param.name); });

// A CHF debtor paying into the EUR bank: the payment carries the bank's rate and foreign amount.
TEST_F(PostingFixture, BaseCurrencyItemPaidIntoAForeignBankTakesTheBanksRate)
{
    invoice(100001, QStringLiteral("R-1"), "1080.00");
    const auto outcome = post(payment(100001, QStringLiteral("R-1"), "1000.00", 1025));
    ASSERT_EQ(outcome.result, PostingResult::PaymentPosted) << outcome.message.toStdString();
    EXPECT_FALSE(item(100001, QStringLiteral("R-1")));
    EXPECT_EQ(saldo(1025), m("1080.00"));
    EXPECT_EQ(fwSaldo(1025), m("1000.00"));
    platform::db::Statement journal(connection(), QStringLiteral(
        "select Kurs, Betrag, FremdWaehrung from Buchung where SollKonto_Nr = 1025"));
    journal.execute();
    ASSERT_TRUE(journal.next());
    EXPECT_DOUBLE_EQ(journal.getDouble(0), 1.0 / 1.08);
    EXPECT_EQ(journal.getMoney(1), m("1000.00"));
    EXPECT_EQ(journal.getString(2), QStringLiteral("EUR"));
    journal.close();
    expectBooksBalance();
}

// Everything of the booking, the exchange difference worked out before the item's state, goes.
TEST_F(PostingFixture, ItemMergedIntoAPaymentIsRefusedAndNothingStays)
{
    invoice(100002, QStringLiteral("R-1"), "1000.00");
    setItemState(100002, QStringLiteral("R-1"), QStringLiteral("B"));
    execute(QStringLiteral("update Wechselkurs set AktuellerWechselKurs = 1.10"));
    const int journal = rows("Buchung");
    const Money total = balanceTotal();

    const auto outcome = post(payment(100002, QStringLiteral("R-1"), "1000.00"));
    EXPECT_EQ(outcome.result, PostingResult::Refused);
    EXPECT_EQ(prompts.messages(), QStringList{posting::kBereitsBezahltText});
    EXPECT_EQ(rows("Buchung"), journal);
    EXPECT_EQ(balanceTotal(), total);
    EXPECT_EQ(item(100002, QStringLiteral("R-1"))->OffenerBasisBetrag, m("1080.00"));
    prompts.clearMessages();
    expectBooksBalance();
}

// Without a rate the rest of a foreign item cannot be valued: a partial payment is refused, the
// message said once; a payment in full goes through.
TEST_F(PostingFixture, ForeignItemWithoutRateTakesOnlyAPaymentInFull)
{
    invoice(100002, QStringLiteral("R-1"), "1000.00");
    execute(QStringLiteral("delete from Wechselkurs"));
    const auto payInEuro = [&](const char* euro, const char* franken) {
        engine().cxDateEdit1 = kInTime;
        engine().cbSoll.selectText(label(1020));
        engine().cbHaben.selectText(label(100002));
        engine().eBeleg_Nr = QStringLiteral("Z-1");
        engine().eOPBeleg_Nr.Text = QStringLiteral("R-1");
        engine().eWaehrung = QStringLiteral("EUR");
        engine().eFWBetrag.setValue(m(euro));
        engine().eBasisBetrag.setValue(m(franken));
        return engine().OKBtnClick();
    };
    const int journal = rows("Buchung");
    EXPECT_EQ(payInEuro("500.00", "540.00").result, PostingResult::Refused);
    EXPECT_EQ(prompts.messages(), QStringList{books::messages::kRateMissing});
    EXPECT_EQ(rows("Buchung"), journal);

    prompts.clearMessages();
    EXPECT_EQ(payInEuro("1000.00", "1080.00").result, PostingResult::PaymentPosted);
    EXPECT_EQ(prompts.messages(), QStringList{books::messages::kRateMissing});
    EXPECT_FALSE(item(100002, QStringLiteral("R-1")));
    prompts.clearMessages();
    expectBooksBalance();
}

// An item of 1'077.00 (1'000.00 + 77.00 at 7.7 %) carrying the slots of one merged from two VAT
// codes (the VAT of a 2 % discount: 1.00 on 2200 and 0.54 on 2203): its discount falls on what it
// holds, the slots are not read, dated by the payment. Paid with discount, 21.54 off: 20.00 and
// 1.54 on 2200. Paid late and 5.00 short within a 1 % tolerance: 4.64 and 0.36. 2203 is never touched.
TEST_F(PostingFixture, AMergedItemsDiscountFallsOnWhatItHoldsNotOnItsSlots)
{
    struct Case {
        const char* voucher;
        Terms terms;
        const char* paid;
        QDate date;
        const char* discount;
        const char* vat2200;
        const char* vat2203;
    };
    for (const Case& c : {Case{"discount", kTwoPercentTenDays, "1055.46", kInTime, "-20.00", "-1.54", "0.00"},
                          Case{"written_off", {10, 2.0, 30, 1.0}, "1072.00", kLate, "-4.64", "-0.36", "0.00"}}) {
        SCOPED_TRACE(c.voucher);
        const QString voucher = QString::fromLatin1(c.voucher);
        const std::map<int, Money> before{{3800, saldo(3800)}, {2203, saldo(2203)}};
        setTerms(100001, c.terms);
        invoice(100001, voucher, "1077.00", QStringLiteral("V77"));
        makeMerged(100001, voucher, {{2200, QStringLiteral("Geschuldete MWST"), "1.00"},
                                     {2203, QStringLiteral("Bezugsteuer"), "0.54"}});
        const Money tax = saldo(2200);
        posting::Booking pay = payment(100001, voucher, c.paid);
        pay.BelegDatum = c.date;
        ASSERT_EQ(post(pay).result, PostingResult::PaymentPosted);
        EXPECT_FALSE(item(100001, voucher));
        EXPECT_EQ(saldo(3800) - before.at(3800), m(c.discount));
        EXPECT_EQ(saldo(2200) - tax, m(c.vat2200));
        EXPECT_EQ(saldo(2203) - before.at(2203), m(c.vat2203));
        platform::db::Statement dated(connection(), QStringLiteral(
            "select count(*) from Buchung where SollKonto_Nr in (2200, 2203) and BelegDatum = :Datum and Beleg_Nr = :B"));
        dated.setDate(QStringLiteral("Datum"), c.date).setString(QStringLiteral("B"), *pay.Beleg_Nr).execute();
        ASSERT_TRUE(dated.next());
        EXPECT_EQ(dated.getInt(0), 1) << "the discount VAT is dated by the payment";
        dated.close();
        expectBooksBalance();
    }
}

// A creditor's discount on an item with VAT: the net part to the discount received, the VAT part
// off the input tax, and the non-deductible share of it back from its cost account.
TEST_F(PostingFixture, CreditorDiscountReversesTheNonDeductibleShare)
{
    setTerms(200001, kTwoPercentTenDays);
    invoice(200001, QStringLiteral("R-1"), "1077.00", QStringLiteral("NA77"));
    const auto item = this->item(200001, QStringLiteral("R-1"));
    EXPECT_EQ(item->MwSt_Konto_Nr, 1170);
    EXPECT_EQ(item->NaS_Konto_Nr, 6510);
    EXPECT_EQ(item->NaS_Konto_Name, QStringLiteral("Nicht abziehbare Vorsteuer"));
    const Money vorsteuer = saldo(1170);
    const Money nichtAbziehbar = saldo(6510);
    posting::Booking pay = payment(200001, QStringLiteral("R-1"), "1055.46");
    pay.BelegDatum = kInTime;
    ASSERT_EQ(post(pay).result, PostingResult::PaymentPosted);
    EXPECT_EQ(saldo(4900), m("-20.00"));
    EXPECT_EQ(saldo(1170) - vorsteuer, m("-1.23"));     // -1.54 + 20 % of it
    EXPECT_EQ(saldo(6510) - nichtAbziehbar, m("-0.31"));
    EXPECT_EQ(saldo(200001), Money());
    expectBooksBalance();
}

// The icons of debtor 100001: "StatusVerbuchen" and "StatusMahnen", empty where none is stored.
std::pair<QByteArray, QByteArray> debtorIcons(platform::db::Connection& connection)
{
    platform::db::Statement s(connection, QStringLiteral(
        "select StatusVerbuchen, StatusMahnen from Debitoren where Debitor_Nr = 100001"));
    s.execute();
    s.next();
    const auto blob = [&](int column) { return s.isNull(column) ? QByteArray() : s.getBlob(column); };
    std::pair<QByteArray, QByteArray> both{blob(0), blob(1)};
    s.close();
    return both;
}

QByteArray emptyIcon()
{
    QFile file(QStringLiteral("E.ico"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Once no item of the partner is merged or due for dunning, its icons are "E.ico" again.
TEST_F(PostingFixture, PartnerIconsReturnToEmptyWithTheLastItem)
{
    invoice(100001, QStringLiteral("R-1"), "100.00");
    invoice(100001, QStringLiteral("R-2"), "100.00");
    setItemState(100001, QStringLiteral("R-2"), QStringLiteral("M"));
    execute(QStringLiteral("update Debitoren set StatusVerbuchen = null, StatusMahnen = null"));
    const QByteArray empty = emptyIcon();
    ASSERT_FALSE(empty.isEmpty());

    ASSERT_EQ(post(payment(100001, QStringLiteral("R-1"), "100.00")).result, PostingResult::PaymentPosted);
    EXPECT_EQ(debtorIcons(connection()), std::make_pair(empty, QByteArray()));
    ASSERT_EQ(post(payment(100001, QStringLiteral("R-2"), "100.00")).result, PostingResult::PaymentPosted);
    EXPECT_EQ(debtorIcons(connection()), std::make_pair(empty, empty));
    expectBooksBalance();
}

// Icons once seen "E.ico" are left alone after an item neither merged nor due: a dunning icon set
// since stands for an item still due. The item due brings them back to "E.ico" when it goes.
TEST_F(PostingFixture, PartnerIconsSeenEmptyAreLookedAtAgainForAnItemDue)
{
    for (const char* beleg : {"R-1", "R-2", "R-3", "R-4"})
        invoice(100001, QString::fromLatin1(beleg), "100.00");
    const QByteArray empty = emptyIcon();
    ASSERT_FALSE(empty.isEmpty());
    for (const char* beleg : {"R-1", "R-2"})
        ASSERT_EQ(post(payment(100001, QString::fromLatin1(beleg), "100.00")).result, PostingResult::PaymentPosted);
    ASSERT_EQ(debtorIcons(connection()), std::make_pair(empty, empty));

    // The dunning run marks R-4 and the partner's dunning icon.
    setItemState(100001, QStringLiteral("R-4"), QStringLiteral("M"));
    execute(QStringLiteral("update Debitoren set StatusMahnen = null where Debitor_Nr = 100001"));
    ASSERT_EQ(post(payment(100001, QStringLiteral("R-3"), "100.00")).result, PostingResult::PaymentPosted);
    EXPECT_EQ(debtorIcons(connection()), std::make_pair(empty, QByteArray()));
    ASSERT_EQ(post(payment(100001, QStringLiteral("R-4"), "100.00")).result, PostingResult::PaymentPosted);
    EXPECT_EQ(debtorIcons(connection()), std::make_pair(empty, empty));
    expectBooksBalance();
}

// A database error in the middle of a settlement takes all of it back; the next booking posts.
TEST_F(PostingFixture, DatabaseErrorMidSettlementLeavesNothing)
{
    invoice(100002, QStringLiteral("R-1"), "1000.00");
    execute(QStringLiteral("update Wechselkurs set AktuellerWechselKurs = 1.10"));
    execute(QStringLiteral("create exception TEST_FEHLER 'Testfehler'"));
    execute(QStringLiteral("create trigger TEST_OP for Debitoren_OP before delete as begin exception TEST_FEHLER; end"));
    const int journal = rows("Buchung");
    const Money total = balanceTotal();

    const auto outcome = post(payment(100002, QStringLiteral("R-1"), "1000.00"));
    EXPECT_EQ(outcome.result, PostingResult::DatabaseError);
    EXPECT_EQ(prompts.messages(), QStringList{books::messages::kDbErrorRollback});
    EXPECT_EQ(rows("Buchung"), journal);
    EXPECT_EQ(balanceTotal(), total);
    EXPECT_EQ(item(100002, QStringLiteral("R-1"))->OffenerBasisBetrag, m("1080.00"));

    prompts.clearMessages();
    execute(QStringLiteral("drop trigger TEST_OP"));
    EXPECT_EQ(post(payment(100002, QStringLiteral("R-1"), "1000.00")).result, PostingResult::PaymentPosted);
    EXPECT_FALSE(item(100002, QStringLiteral("R-1")));
    expectBooksBalance();
}

// A settlement tells an item's tax rows by the accounts the codes book their tax on: read once,
// and again when a change of the code table is reported.
TEST_F(PostingFixture, HeldVatCodesFollowAChangeReported)
{
    posting::HeldVatCodes tax(session());
    EXPECT_TRUE(tax.booksTaxOn(2200));     // V77's output tax
    EXPECT_FALSE(tax.booksTaxOn(3200));
    EXPECT_FALSE(tax.booksTaxOn(0));

    addCodeAt(2.6, QStringLiteral("V26"), 1179, 2209);
    EXPECT_FALSE(tax.booksTaxOn(2209));
    books::BooksChange change;
    change.tables.insert(QStringLiteral("Mehrwertsteuer_EFirma"));
    session().booksChanged().report(change);
    EXPECT_TRUE(tax.booksTaxOn(2209));
    EXPECT_TRUE(tax.booksTaxOn(1179));
    ASSERT_NE(tax.code(QStringLiteral("V26")), nullptr);
    EXPECT_EQ(tax.code(QStringLiteral("V26"))->Umsatzsteuer_Konto_Nr, 2209);
    EXPECT_EQ(tax.code(QStringLiteral("V99")), nullptr);
}

}  // namespace
}  // namespace postingtest
