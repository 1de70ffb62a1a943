// Refused bookings and database errors: the exact message, nothing written, no transaction left
// open, and the next booking posts as if nothing had happened.

#include "PostingFixture.h"

#include "books/Messages.h"
#include "posting/FittingVatCode.h"
#include "posting/VatFigureRate.h"
#include "posting/VatDecomposition.h"

#include "platform/db/Statement.h"

#include <functional>
#include <stdexcept>
#include <limits>

namespace postingtest {
namespace {

using posting::PostingResult;

struct RefusalCase {
    const char* name;
    std::function<posting::Booking(PostingFixture&)> prepare;
    QString message;
    int timesShown = 1;      // the reactions show some messages before the refusal shows them again
};

class RefusalTest : public PostingFixture, public testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, WritesNothingAndTheNextBookingPosts)
{
    const RefusalCase& c = GetParam();
    const Money balances = balanceTotal();
    const posting::Booking refused = c.prepare(*this);

    const auto outcome = post(refused);
    EXPECT_EQ(outcome.result, PostingResult::Refused);
    EXPECT_EQ(outcome.message, c.message);
    QStringList shown;
    for (int i = 0; i < c.timesShown; ++i)
        shown << c.message;
    EXPECT_EQ(prompts.messages(), shown);
    EXPECT_FALSE(connection().inTransaction());
    EXPECT_EQ(rows("Buchung"), 0);
    EXPECT_EQ(rows("KontoPosition"), 0);
    EXPECT_EQ(balanceTotal(), balances);

    prompts.clearMessages();
    const auto next = post(request(4000, 1020, "107.70", QStringLiteral("E77")));
    EXPECT_EQ(next.result, PostingResult::Posted) << next.message.toStdString();
    EXPECT_EQ(saldo(1170), m("7.70"));
    expectBooksBalance();
}

posting::Booking withText(posting::Booking r, QString text)
{
    r.Text = std::move(text);
    return r;
}

const QString kTooLong = posting::kBetragZuGrossText.arg(QStringLiteral("900'000'000'000'000.00"));
const QString kText1TooLong = QStringLiteral("Der Text im Feld Text1 ist zu lang: höchstens 255 Zeichen.");

// An account number the chart does not have.
constexpr int kNoAccount = 4001;

posting::Booking withAccounts(posting::Booking r, int soll, int haben)
{
    r.Soll = soll;
    r.Haben = haben;
    return r;
}

// A booking on the revenue accounts of the Swiss SME chart (3200 at 8.1 %, 3210 at 2.6 %).
posting::Booking onKmuRevenue(PostingFixture& f, int soll, int haben, const char* amount, const QString& code)
{
    if (!f.useKmuRevenueAccounts())
        throw std::runtime_error("the chart did not load");
    return f.request(soll, haben, amount, code);
}

// The refusal of a code whose rate is not the line of the account's VAT figure, naming an account
// that fits.
QString figureRefusal(const char* code, const char* rate, const char* figure, const char* lineRate, const char* account,
                      const char* fitting)
{
    return posting::kCodeZifferText.arg(QLatin1String(code), QLatin1String(rate), QLatin1String(figure),
                                        QLatin1String(lineRate), QString::fromUtf8(account))
        + QLatin1Char('\n') + posting::kKontoPasstText.arg(QLatin1String(rate), QString::fromUtf8(fitting));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusalTest,
    testing::Values(
        RefusalCase{"debit_account_not_in_chart",
                    [](PostingFixture& f) { return withAccounts(f.request(4000, 1020, "10.00"), kNoAccount, 1020); },
                    posting::kKontoUnbekanntText.arg(kNoAccount)},
        RefusalCase{"credit_account_not_in_chart",
                    [](PostingFixture& f) { return withAccounts(f.request(4000, 1020, "10.00"), 4000, 9999); },
                    QStringLiteral("Das Konto 9999 ist nicht vorhanden!")},
        RefusalCase{"no_credit_account",
                    [](PostingFixture& f) { return withAccounts(f.request(4000, 1020, "10.00"), 4000, 0); },
                    posting::kHabenKontoFehltText},
        RefusalCase{"no_voucher_date",
                    [](PostingFixture& f) {
                        auto r = f.request(4000, 1020, "10.00");
                        r.BelegDatum = QDate();
                        return r;
                    },
                    books::messages::kVoucherDateMissing},
        RefusalCase{"two_foreign_ledger_accounts",
                    [](PostingFixture& f) { return f.request(1025, 2030, "10.00"); },
                    posting::kZweiSachkontenText, 2},
        RefusalCase{"no_rate_for_the_foreign_amount",
                    [](PostingFixture& f) {
                        auto& t = f;
                        t.execute(QStringLiteral("delete from Wechselkurs"));
                        auto r = t.request(1025, 3200, "10.00");
                        r.FWBetrag = m("100.00");
                        return r;
                    },
                    books::messages::kRateMissing, 2},
        RefusalCase{"debtor_against_creditor",
                    [](PostingFixture& f) { return f.request(100001, 200001, "10.00"); },
                    posting::kDebitorGegenKreditorText.arg(QStringLiteral("100001 Muster AG"),
                                                           QStringLiteral("200001 Lieferant AG"))},
        RefusalCase{"debtor_against_debtor",
                    [](PostingFixture& f) { return f.request(100001, 100002, "10.00"); },
                    posting::kZweiDebitorenText.arg(QStringLiteral("100001 Muster AG"), QStringLiteral("100002 Euro GmbH"))},
        RefusalCase{"creditor_against_creditor",
                    [](PostingFixture& f) { return f.request(200001, 200002, "10.00"); },
                    posting::kZweiKreditorenText.arg(QStringLiteral("200001 Lieferant AG"),
                                                     QStringLiteral("200002 Werkstatt AG"))},
        RefusalCase{"vat_code_without_rule",
                    [](PostingFixture& f) { return f.request(2203, 1020, "10.00", QStringLiteral("V77")); },
                    posting::kMwStKombinationText},
        RefusalCase{"credit_note_to_debtor_with_output_tax",
                    [](PostingFixture& f) { return f.request(3200, 100001, "10.00", QStringLiteral("V77")); },
                    posting::VatCombinationRefusal(QStringLiteral("S77"))},
        // Acquisition tax and a non-deductible share on the same input tax would split it, but are
        // never proposed for another purchase.
        // Books at 2.6 % on the account of the normal rate: the return would take the turnover on
        // 303 and the tax on 3135.
        RefusalCase{"reduced_rate_on_the_normal_rate_account",
                    [](PostingFixture& f) { return onKmuRevenue(f, 1020, 3200, "1026.00", QStringLiteral("U26")); },
                    figureRefusal("U26", "2.6", "303", "8.1", "3200 Handelserlöse", "3210 Handelserlöse reduzierter Satz")},
        RefusalCase{"credit_note_at_the_normal_rate_on_the_reduced_rate_account",
                    [](PostingFixture& f) { return onKmuRevenue(f, 3210, 100001, "108.10", QStringLiteral("SK81")); },
                    figureRefusal("SK81", "8.1", "313", "2.6", "3210 Handelserlöse reduzierter Satz", "3200 Handelserlöse")},
        RefusalCase{"credit_note_with_the_output_tax_code_names_the_discount_code",
                    [](PostingFixture& f) { return onKmuRevenue(f, 3210, 100001, "102.60", QStringLiteral("U26")); },
                    posting::VatCombinationRefusal(QStringLiteral("SK26"))},
        RefusalCase{"input_tax_on_a_liability_proposes_no_acquisition_tax",
                    [](PostingFixture& f) { return f.request(2203, 1020, "10.00", QStringLiteral("E77")); },
                    posting::kMwStKombinationText},
        RefusalCase{"expense_code_without_input_tax_account",
                    [](PostingFixture& f) { return f.request(4000, 1020, "10.00", QStringLiteral("X77")); },
                    posting::kMwStKombinationText},
        RefusalCase{"unknown_vat_code",
                    [](PostingFixture& f) { return f.request(4000, 1020, "10.00", QStringLiteral("ZZ")); },
                    posting::kMwStCodeUnbekanntText.arg(QStringLiteral("ZZ"))},
        RefusalCase{"zero_amount",
                    [](PostingFixture& f) { return f.request(4000, 1020, "0.00"); },
                    posting::kBetragFehltText},
        RefusalCase{"amount_below_half_a_cent",
                    [](PostingFixture& f) { return f.request(4000, 1020, "0.004"); },
                    QStringLiteral("Der Betrag 0.004 hat mehr als 2 Nachkommastellen!")},
        RefusalCase{"amount_with_half_a_cent",
                    [](PostingFixture& f) { return f.request(4000, 1020, "100.005", QStringLiteral("E77")); },
                    QStringLiteral("Der Betrag 100.005 hat mehr als 2 Nachkommastellen!")},
        RefusalCase{"foreign_amount_with_four_decimals",
                    [](PostingFixture& f) {
                        auto r = f.request(1025, 3200, "0");
                        r.FWBetrag = m("12.3456");
                        return r;
                    },
                    QStringLiteral("Der Betrag 12.3456 hat mehr als 2 Nachkommastellen!")},
        RefusalCase{"foreign_amount_for_accounts_without_one",
                    [](PostingFixture& f) {
                        auto r = f.request(4000, 1020, "10.00");
                        r.FWBetrag = m("100.00");
                        return r;
                    },
                    posting::kFremdbetragNichtBuchbarText},
        RefusalCase{"same_account_on_both_sides",
                    [](PostingFixture& f) { return f.request(1020, 1020, "10.00"); },
                    posting::kGleichesKontoText},
        RefusalCase{"vat_parts_beyond_the_range_of_the_books",
                    [](PostingFixture& f) { return f.request(4000, 1020, "900000000000000", QStringLiteral("E77N")); },
                    kTooLong},
        RefusalCase{"foreign_amount_beyond_the_range_once_converted",
                    [](PostingFixture& f) {
                        auto r = f.request(1025, 3200, "0");
                        r.FWBetrag = m("900000000000000");
                        return r;
                    },
                    kTooLong, 2},
        RefusalCase{"text_one_character_too_long",
                    [](PostingFixture& f) { return withText(f.request(4000, 1020, "10.00"), QString(256, QLatin1Char('x'))); },
                    kText1TooLong},
        RefusalCase{"text_longer_than_a_message_carries",
                    [](PostingFixture& f) { return withText(f.request(4000, 1020, "10.00"), QString(32769, QLatin1Char('x'))); },
                    kText1TooLong},
        RefusalCase{"text_of_wide_characters",
                    [](PostingFixture& f) {
                        QString emoji;
                        for (int i = 0; i < 10000; ++i)
                            emoji += QString::fromUtf8("\xF0\x9F\x98\x80");
                        return withText(f.request(4000, 1020, "10.00"), emoji);
                    },
                    kText1TooLong}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// The window "Buchungen erfassen" refuses what every writer refuses: books at 2.6 % on the account
// of the normal rate, with the code typed over the account's proposal; on the account of the
// reduced rate the same booking posts.
TEST_F(PostingFixture, ThePostingWindowRefusesACodeOfAnotherRateThanTheAccountsFigure)
{
    ASSERT_TRUE(useKmuRevenueAccounts());
    auto& w = engine();
    w.cxDateEdit1 = QDate(2025, 3, 10);
    w.cbSoll.selectText(label(1020));
    w.cbHaben.selectText(label(3200));
    w.cbMwSt.selectText(QStringLiteral("U26"));
    w.eBasisBetrag.setValue(m("1026.00"));
    EXPECT_EQ(w.OKBtnClick().result, PostingResult::Refused);
    EXPECT_EQ(prompts.messages(), QStringList{figureRefusal("U26", "2.6", "303", "8.1", "3200 Handelserlöse",
                                                            "3210 Handelserlöse reduzierter Satz")});
    EXPECT_EQ(rows("Buchung"), 0);
    EXPECT_TRUE(balanceTotal().isZero());

    prompts.clearMessages();
    w.cbHaben.selectText(label(3210));
    w.cbMwSt.selectText(QStringLiteral("U26"));
    ASSERT_EQ(w.OKBtnClick().result, PostingResult::Posted) << prompts.lastMessage().toStdString();
    EXPECT_EQ(saldo(3210), m("1000.00"));
    EXPECT_EQ(saldo(2201), m("26.00"));
    expectBooksBalance();
}

TEST_F(PostingFixture, DatabaseErrorMidBookingRollsEverythingBack)
{
    execute(QStringLiteral("create exception TEST_FEHLER 'Testfehler'"));
    execute(QStringLiteral("create trigger TEST_KONTOPOSITION for KontoPosition before insert as "
                           "begin if (new.Konto_Nr = 1020 and new.Text1 = 'Fehler') then exception TEST_FEHLER; end"));
    auto failing = request(4000, 1020, "107.70", QStringLiteral("E77"));
    failing.Text = QStringLiteral("Fehler");

    const auto outcome = post(failing);
    EXPECT_EQ(outcome.result, PostingResult::DatabaseError);
    EXPECT_TRUE(outcome.detail.contains(QStringLiteral("Testfehler"))) << outcome.detail.toStdString();
    EXPECT_EQ(prompts.messages(), QStringList{books::messages::kDbErrorRollback});
    EXPECT_FALSE(connection().inTransaction());
    EXPECT_EQ(rows("Buchung"), 0);
    EXPECT_EQ(rows("KontoPosition"), 0);
    EXPECT_TRUE(balanceTotal().isZero());

    prompts.clearMessages();
    ASSERT_EQ(post(request(4000, 1020, "107.70", QStringLiteral("E77"))).result, PostingResult::Posted);
    EXPECT_EQ(saldo(1020), m("-107.70"));
    expectBooksBalance();
}

}  // namespace
}  // namespace postingtest

namespace postingtest {
namespace {

// 255 characters fit however many bytes each takes; the text is stored as it was entered.
TEST_F(PostingFixture, TextOfTheColumnsFullLengthIsStoredWhole)
{
    QString text;
    for (int i = 0; i < 255; ++i)
        text += QString::fromUtf8("\xF0\x9F\x98\x80");
    ASSERT_EQ(post(withText(request(4000, 1020, "10.00"), text)).result, PostingResult::Posted);
    platform::db::Statement stored(connection(), QStringLiteral("select count(*) from KontoPosition where Text1 = :Text"));
    stored.setString(QStringLiteral("Text"), text).execute();
    ASSERT_TRUE(stored.next());
    EXPECT_EQ(stored.getInt(0), 2);
    stored.close();
}

// A balance that would leave the range of the books refuses the booking that would make it, and
// the refusal names that account and its balance (the amount booked fits the books well).
TEST_F(PostingFixture, BookingThatWouldTakeABalanceBeyondTheRangeIsRefused)
{
    ASSERT_EQ(post(request(4000, 1020, "900000000000000")).result, PostingResult::Posted);
    const auto outcome = post(request(4000, 1020, "900000000000000"));
    EXPECT_EQ(outcome.result, PostingResult::Refused);
    EXPECT_EQ(prompts.messages(), QStringList{posting::kSaldoZuGrossText.arg(
                                      QStringLiteral("1020 Bank"), QStringLiteral("-1'800'000'000'000'000.00"))});
    EXPECT_EQ(rows("Buchung"), 1);
    EXPECT_EQ(saldo(4000), m("900000000000000"));
    EXPECT_EQ(saldo(1020), m("-900000000000000"));
    EXPECT_FALSE(connection().inTransaction());

    prompts.clearMessages();
    ASSERT_EQ(post(request(4000, 1020, "107.70")).result, PostingResult::Posted);
    EXPECT_EQ(saldo(1020), m("-900000000000107.70"));
    expectBooksBalance();

    // A cent is all it takes once the balance stands at the edge.
    prompts.clearMessages();
    ASSERT_EQ(post(request(4000, 1020, "22337203685369.88")).result, PostingResult::Posted);
    EXPECT_EQ(saldo(1020), m("-922337203685477.58"));
    EXPECT_EQ(post(request(4000, 1020, "0.01")).result, PostingResult::Refused);
    EXPECT_EQ(prompts.messages(), QStringList{posting::kSaldoZuGrossText.arg(
                                      QStringLiteral("1020 Bank"), QStringLiteral("-922'337'203'685'477.59"))});
    prompts.clearMessages();
}

// The smallest amount there is, whose sign cannot be flipped exactly: refused for its fraction of
// a cent, never stored with a wrong sign.
TEST_F(PostingFixture, TheSmallestAmountIsRefusedWhole)
{
    auto r = request(4000, 1020, "0");
    r.BasisBetrag = Money::fromUnits(std::numeric_limits<std::int64_t>::min());
    const auto outcome = post(r);
    EXPECT_EQ(outcome.result, PostingResult::Refused);
    EXPECT_EQ(rows("KontoPosition"), 0);
    EXPECT_TRUE(balanceTotal().isZero());
    prompts.clearMessages();
}

}  // namespace
}  // namespace postingtest
