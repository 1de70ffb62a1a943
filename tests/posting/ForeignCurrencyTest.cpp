// Foreign amounts: conversion at the table rate, and postings on foreign-currency ledger and
// partner accounts.

#include "PostingFixture.h"

#include "books/Messages.h"
#include "platform/db/Statement.h"

namespace postingtest {
namespace {

using platform::db::Statement;
using posting::PostingResult;

// One scenario: the rate row in the table, the typed foreign amount, and the rate, base amount and
// message expected after leaving the foreign field.
struct ConversionCase {
    const char* name;
    const char* rateRow;        // "from,to,rate" or "" for none
    const char* foreign;        // "" leaves the field empty
    double kurs;                // 0: no conversion
    const char* base;           // what eBasisBetrag holds afterwards
    bool missingRate;
};

class ConversionTest : public PostingFixture, public testing::WithParamInterface<ConversionCase> {};

// Base 1.00 is preset so cases without conversion show it unchanged. With CHF,EUR,0.92 the base
// becomes 100 / 0.92 = 108.6957 and Kurs 0.92; with EUR,CHF,1.08 it becomes 108.00 and Kurs 1 /
// 1.08, so Kurs holds foreign units per base unit either way.
TEST_P(ConversionTest, ConvertsAtTheTableRate)
{
    const ConversionCase& c = GetParam();
    // This also removes the fixture's EUR to CHF row, so only the case's row can supply a rate.
    execute(QStringLiteral("delete from Wechselkurs"));
    if (*c.rateRow) {
        const QStringList row = QString::fromLatin1(c.rateRow).split(QLatin1Char(','));
        Statement insert(connection(), QStringLiteral(
            "insert into Wechselkurs (AusgangsWaehrung, ZielWaehrung, AktuellerWechselKurs) values (:Von, :Nach, :Kurs)"));
        insert.setString(QStringLiteral("Von"), row[0]).setString(QStringLiteral("Nach"), row[1]);
        insert.setDouble(QStringLiteral("Kurs"), row[2].toDouble()).execute();
    }
    engine().cbSoll.selectText(label(1025));
    engine().cbHaben.selectText(label(3200));
    // Selecting 1025 must enable the foreign amount field and set the currency to EUR before any
    // amount is typed.
    ASSERT_TRUE(engine().eFWBetrag.Enabled);
    EXPECT_EQ(engine().eWaehrung, QStringLiteral("EUR"));
    engine().eBasisBetrag.setValue(m("1.00"));
    if (*c.foreign)
        engine().eFWBetrag.setValue(m(c.foreign));
    engine().eFWBetragExit();

    // toExactString compares every stored decimal, so 108.6957 must match to the fourth place.
    EXPECT_EQ(engine().eBasisBetrag.Value().toExactString(), m(c.base).toExactString());
    EXPECT_DOUBLE_EQ(engine().Engine().Kurs, c.kurs);
    EXPECT_EQ(prompts.messages(), c.missingRate ? QStringList{books::messages::kRateMissing} : QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConversionTest,
    testing::Values(ConversionCase{"base_to_foreign_row", "CHF,EUR,0.92", "100.00", 0.92, "108.6957", false},
                    ConversionCase{"foreign_to_base_row", "EUR,CHF,1.08", "100.00", 1.0 / 1.08, "108.00", false},
                    ConversionCase{"no_row", "USD,CHF,0.9", "100.00", 0.0, "1.00", true},
                    ConversionCase{"empty_amount", "EUR,CHF,1.08", "", 0.0, "1.00", false},
                    ConversionCase{"zero_amount", "EUR,CHF,1.08", "0.00", 0.0, "1.00", false}),
    [](const testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.name); });

posting::Booking foreignRequest(posting::Booking r, const char* foreign)
{
    r.FWBetrag = m(foreign);
    return r;
}

TEST_F(PostingFixture, AmountsTakenAsGivenMayCarryAForeignBalanceAtBaseZero)
{
    // An opening balance of a foreign account whose base value was revalued to nothing.
    posting::Booking given = foreignRequest(request(1025, 3200, "0"), "100.00");
    // KeepBothAmounts lets base 0 and foreign 100.00 stand as given instead of being converted.
    given.KeepBothAmounts = true;
    const auto outcome = post(given);
    ASSERT_EQ(outcome.result, PostingResult::Posted) << outcome.message.toStdString();
    EXPECT_TRUE(saldo(1025).isZero());
    EXPECT_EQ(fwSaldo(1025), m("100.00"));

    // Given amounts that are both zero, and a typed foreign amount at base 0, stay refused.
    given.FWBetrag = m("0.00");
    // given still has KeepBothAmounts set and the next request does not; fwSaldo staying at 100.00
    // shows neither refusal wrote anything.
    EXPECT_EQ(post(given).result, PostingResult::Refused);
    EXPECT_EQ(post(foreignRequest(request(1025, 3200, "0"), "0.00")).result, PostingResult::Refused);
    EXPECT_EQ(fwSaldo(1025), m("100.00"));
}

TEST_F(PostingFixture, ForeignBankAccountMovesBothBalances)
{
    const auto outcome = post(foreignRequest(request(1025, 3200, "0"), "100.00"));
    ASSERT_EQ(outcome.result, PostingResult::Posted) << outcome.message.toStdString();
    // 100.00 EUR at the table rate 1.08 gives 108.00 CHF on both sides, while only the EUR account
    // takes a foreign balance.
    EXPECT_EQ(saldo(1025), m("108.00"));
    EXPECT_EQ(fwSaldo(1025), m("100.00"));
    EXPECT_EQ(saldo(3200), m("108.00"));
    EXPECT_TRUE(fwSaldo(3200).isZero());

    Statement journal(connection(), QStringLiteral("select Betrag, FremdWaehrung, Kurs, BuchungsTyp, KursKonto from Buchung"));
    journal.execute();
    ASSERT_TRUE(journal.next());
    EXPECT_EQ(journal.getMoney(0), m("100.00"));
    EXPECT_EQ(journal.getString(1), QStringLiteral("EUR"));
    // Kurs is stored as 1 / 1.08 ≈ 0.9259 EUR per CHF, and KursKonto 1 marks the foreign account
    // on the debit side.
    EXPECT_NEAR(journal.getDouble(2), 1.0 / 1.08, 1e-12);
    EXPECT_EQ(journal.getString(3), QStringLiteral("Kursbuchung"));
    EXPECT_EQ(journal.getInt(4), 1);
    journal.close();
    expectBooksBalance();
}

TEST_F(PostingFixture, ForeignVatPartsAddUpToTheEnteredForeignAmount)
{
    ASSERT_EQ(post(foreignRequest(request(1025, 3200, "0", QStringLiteral("V77")), "0.07")).result, PostingResult::Posted);
    // 0.07 EUR × 1.08 = 0.0756, rounded to 0.08 CHF; the VAT split must leave the foreign balance
    // at exactly the 0.07 entered.
    EXPECT_EQ(fwSaldo(1025), m("0.07"));
    EXPECT_EQ(saldo(1025), m("0.08"));
    expectBooksBalance();
}

TEST_F(PostingFixture, NetBasedCodeTurnsBothEnteredAmountsIntoTheGross)
{
    ASSERT_EQ(post(foreignRequest(request(1025, 3200, "0", QStringLiteral("V77N")), "100.00")).result, PostingResult::Posted);
    // Under the net-based V77N, 100.00 EUR net becomes 107.70 gross, and 108.00 CHF net becomes
    // 108.00 × 1.077 = 116.316, rounded to 116.32; the revenue account keeps the net 108.00.
    EXPECT_EQ(fwSaldo(1025), m("107.70"));
    EXPECT_EQ(saldo(1025), m("116.32"));
    EXPECT_EQ(saldo(3200), m("108.00"));

    Statement journal(connection(), QStringLiteral("select BasisBetrag, Betrag, Kurs from Buchung"));
    journal.execute();
    ASSERT_TRUE(journal.next());
    EXPECT_EQ(journal.getMoney(0), m("116.32"));
    EXPECT_EQ(journal.getMoney(1), m("107.70"));
    EXPECT_NEAR(journal.getDouble(2), 1.0 / 1.08, 1e-12);
    journal.close();
    expectBooksBalance();
}

TEST_F(PostingFixture, ForeignDebtorKeepsItsForeignBalanceOnTheOwnAccount)
{
    ASSERT_EQ(post(foreignRequest(request(100002, 3200, "0"), "100.00")).result, PostingResult::Posted);
    EXPECT_EQ(saldo(100002), m("108.00"));
    EXPECT_EQ(fwSaldo(100002), m("100.00"));
    // The collective account 1100 moves in base currency only; the foreign balance stays on the
    // personal account 100002.
    EXPECT_EQ(saldo(1100), m("108.00"));
    EXPECT_TRUE(fwSaldo(1100).isZero());

    Statement journal(connection(), QStringLiteral("select Betrag, FremdWaehrung, BuchungsTyp from Buchung"));
    journal.execute();
    ASSERT_TRUE(journal.next());
    EXPECT_EQ(journal.getMoney(0), m("100.00"));
    EXPECT_EQ(journal.getString(1), QStringLiteral("EUR"));
    // A partner booking is stored with a single space as its type, not as Kursbuchung.
    EXPECT_EQ(journal.getString(2), QStringLiteral(" "));
    journal.close();
    expectBooksBalance();
}

TEST_F(PostingFixture, CallerMaySetTheForeignAndTheBaseAmountItself)
{
    engine().cxDateEdit1 = QDate(2025, 1, 1);
    engine().cbSoll.selectText(label(100002));
    engine().cbHaben.selectText(label(9000));
    engine().eWaehrung = QStringLiteral("EUR");
    engine().eFWBetrag.setValue(m("50.00"));
    // 50.00 EUR at 55.00 CHF implies 1.10, not the table's 1.08, which would give 54.00; a saldo
    // of 55.00 shows both typed amounts were kept.
    engine().eBasisBetrag.setValue(m("55.00"));
    const auto outcome = engine().OKBtnClick();
    ASSERT_EQ(outcome.result, PostingResult::Posted) << outcome.detail.toStdString();
    EXPECT_EQ(saldo(100002), m("55.00"));
    EXPECT_EQ(fwSaldo(100002), m("50.00"));
    expectBooksBalance();
}

}  // namespace
}  // namespace postingtest
