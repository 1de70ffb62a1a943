// What every stored booking keeps: balanced entries only (checked by the journal writer itself),
// whole cents whose parts add up to the whole, one booking-date rule, the exact rate row, and an
// account collection that follows each commit.

#include "PostingFixture.h"

#include "posting/ExchangeRateLookup.h"
#include "posting/JournalWriter.h"

#include "platform/db/Statement.h"

namespace postingtest {
namespace {

using platform::db::Statement;
using posting::PostingResult;

// Builds one ledger row of a hand-made entry. The amount goes to SollBasis or HabenBasis by side,
// and SHBasis is the balance change BalanceChange gives for that side and column class. That
// result is dereferenced unchecked.
posting::LedgerRow ledgerRow(int kontoNr, int spalte, bool debit, const char* amount)
{
    posting::LedgerRow row;
    row.Konto_Nr = kontoNr;
    row.Konto_Name = QStringLiteral("Konto %1").arg(kontoNr);
    row.BelegDatum = QDate(2025, 3, 10);
    row.BuchungsDatum = QDate(2025, 3, 10);
    (debit ? row.SollBasis : row.HabenBasis) = m(amount);
    row.SHBasis = *posting::BalanceChange(debit, spalte, m(amount));
    return row;
}

// Wraps rows into an entry for the journal writer. The journal's amount and debit account come
// from the first row and its credit account from the last. The first row must therefore be a debit
// row, because its SollBasis is dereferenced.
posting::JournalEntry handMadeEntry(std::vector<posting::LedgerRow> ledger)
{
    posting::JournalEntry entry;
    entry.journal.BelegDatum = QDate(2025, 3, 10);
    entry.journal.BuchungsDatum = QDate(2025, 3, 10);
    entry.journal.BasisBetrag = *ledger.front().SollBasis;
    entry.journal.SollKonto_Nr = ledger.front().Konto_Nr;
    entry.journal.HabenKonto_Nr = ledger.back().Konto_Nr;
    entry.ledger = std::move(ledger);
    return entry;
}

TEST_F(PostingFixture, UnbalancedEntryIsRefusedWithItsDifferenceAndNothingIsWritten)
{
    // 10.00 is debited against 9.99 credited, one cent short, which the refusal reports as
    // Differenz 0.01.
    const auto unbalanced = handMadeEntry({ledgerRow(4000, 3, true, "10.00"), ledgerRow(1020, 1, false, "9.99")});
    try {
        engine().RowWriter().write(unbalanced);
        ADD_FAILURE() << "an unbalanced entry was written";
    } catch (const posting::UnbalancedEntry& refusal) {
        EXPECT_EQ(refusal.message(), QStringLiteral("Die Buchung ist nicht ausgeglichen (Differenz 0.01)."));
    }
    // The refusal leaves no open transaction and no journal or ledger row, and the balances still
    // sum to zero.
    EXPECT_FALSE(connection().inTransaction());
    EXPECT_EQ(rows("Buchung"), 0);
    EXPECT_EQ(rows("KontoPosition"), 0);
    EXPECT_TRUE(balanceTotal().isZero());

    // The partner's own row stands beside the collective account's and is left out of the check.
    posting::LedgerRow personal = ledgerRow(100001, 1, true, "50.00");
    personal.personal = true;
    engine().RowWriter().write(
        handMadeEntry({personal, ledgerRow(1100, 1, true, "50.00"), ledgerRow(3200, 4, false, "50.00")}));
    // The personal row is left out of the balance check, yet it is still written and makes up the
    // partner's balance.
    EXPECT_EQ(saldo(100001), m("50.00"));
    // Balanced; only no open item explains what the own account holds.
    EXPECT_EQ(bookViolations(), QStringList{"partner 100001: own account 50.0000, open items 0.0000"});
}

// A booking whose amounts are not whole cents as entered: a net-based code, a gross code, or a
// conversion.
struct CentsCase {
    const char* name;
    int soll;
    int haben;
    const char* code;            // "" without VAT
    const char* amount;          // the base amount, or the foreign amount when `foreign`
    bool foreign;
    const char* whole;           // what the journal stores as the booking's amount
    const char* net;             // its parts ("" without VAT)
    const char* vat;
    int grossKonto;              // the account that carries the whole, and its balance after
    const char* grossSaldo;
};

// Adds three VAT codes and a single CHF to EUR rate of 0.92 for each case, then reloads so the
// engine sees them.
class CentsTest : public PostingFixture, public testing::WithParamInterface<CentsCase> {
protected:
    void SetUp() override
    {
        // Output-tax codes book VAT to 2200 and the input-tax code to 1170. The last argument is
        // the Netto flag: 1 for the net-based N codes, 0 for the gross V26.
        addRate(QStringLiteral("8.1"), QStringLiteral("V81N"), 0, 2200, 1);
        addRate(QStringLiteral("2.6"), QStringLiteral("V26"), 0, 2200, 0);
        addRate(QStringLiteral("3.8"), QStringLiteral("E38N"), 1170, 0, 1);
        // Removes the fixture's rate rows so that only the inserted rate applies.
        execute(QStringLiteral("delete from Wechselkurs"));
        execute(QStringLiteral("insert into Wechselkurs (AusgangsWaehrung, ZielWaehrung, Text, AktuellerWechselKurs) "
                               "values ('CHF', 'EUR', 'Euro', 0.92)"));
        ASSERT_TRUE(reload());
    }

    void addRate(const QString& prozent, const QString& code, int vorsteuer, int umsatzsteuer, int netto)
    {
        // The code doubles as its own description, and the percentage text is bound as a double.
        Statement insert(connection(), QStringLiteral(
            "insert into Mehrwertsteuer_EFirma (Code, Beschreibung, MwSt_Prozent, Vorsteuer_Konto_Nr, "
            "Vorsteuer_Konto_Name, USt_Konto_Nr, USt_Konto_Name, Netto) "
            "values (:Code, :Code, :Prozent, :V, 'Vorsteuer', :U, 'Geschuldete MWST', :Netto)"));
        insert.setString(QStringLiteral("Code"), code).setDouble(QStringLiteral("Prozent"), prozent.toDouble());
        insert.setInt(QStringLiteral("V"), vorsteuer).setInt(QStringLiteral("U"), umsatzsteuer);
        insert.setInt(QStringLiteral("Netto"), netto).execute();
    }
};

TEST_P(CentsTest, StoresWholeCentsWhosePartsAddUp)
{
    const CentsCase& c = GetParam();
    // For a conversion the base amount stays 0.00 and only the foreign amount is set, so posting
    // must derive the base. For example, 100.00 divided by 0.92 is 108.6956, which rounds to
    // 108.70.
    auto r = request(c.soll, c.haben, c.foreign ? "0.00" : c.amount, QString::fromLatin1(c.code));
    if (c.foreign)
        r.FWBetrag = m(c.amount);
    const auto outcome = post(r);
    ASSERT_EQ(outcome.result, PostingResult::Posted) << outcome.message.toStdString();

    Statement journal(connection(), QStringLiteral("select BasisBetrag, Netto, MwSt from Buchung"));
    journal.execute();
    ASSERT_TRUE(journal.next());
    EXPECT_EQ(journal.getMoney(0), m(c.whole));
    if (*c.net) {
        EXPECT_EQ(journal.getMoney(1), m(c.net));
        EXPECT_EQ(journal.getMoney(2), m(c.vat));
        // The rounded parts must add up exactly. With V81N on 33.33 foreign: the net is 36.23, the
        // VAT at 8.1 % is 2.93, and the whole is 39.16.
        EXPECT_EQ(journal.getMoney(1) + journal.getMoney(2), journal.getMoney(0));
    }
    journal.close();
    // The database keeps cents whatever it is given; what the engine bound must have been cents too.
    EXPECT_EQ(poster().worked().InsertBetrag, m(c.whole));
    // The gross account shows the whole, negative where it is credited, as with 1020 in the
    // input-tax cases.
    EXPECT_EQ(saldo(c.grossKonto), m(c.grossSaldo));
    expectBooksBalance();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CentsTest,
    testing::Values(
        CentsCase{"net_input_tax_7_7", 4000, 1020, "E77N", "10.01", false, "10.78", "10.01", "0.77", 1020, "-10.78"},
        CentsCase{"net_output_tax_8_1", 1020, 3200, "V81N", "33.33", false, "36.03", "33.33", "2.70", 1020, "36.03"},
        CentsCase{"gross_output_tax_2_6", 1020, 3200, "V26", "19.99", false, "19.99", "19.48", "0.51", 1020, "19.99"},
        CentsCase{"net_input_tax_3_8", 4000, 1020, "E38N", "0.99", false, "1.03", "0.99", "0.04", 1020, "-1.03"},
        CentsCase{"conversion", 1025, 3200, "", "100.00", true, "108.70", "", "", 1025, "108.70"},
        CentsCase{"conversion_with_net_code", 1025, 3200, "V81N", "33.33", true, "39.16", "36.23", "2.93", 1025,
                  "39.16"}),
    [](const testing::TestParamInfo<CentsCase>& info) { return std::string(info.param.name); });

TEST_F(PostingFixture, UnsetBookingDateDatesEveryRowToday)
{
    session().State().In_BuchungsDatum = true;
    auto r = request(4000, 1020, "107.70", QStringLiteral("NA77"));
    // An invalid QDate stands for an unset booking date.
    r.BuchungsDatum = QDate();
    const auto outcome = post(r);
    ASSERT_EQ(outcome.result, PostingResult::Posted) << outcome.detail.toStdString();
    // NA77 produces a third booking, so the date rule is checked beyond the main entry's rows.
    ASSERT_NE(poster().worked().ThirdBooking_Nr, 0);

    Statement dates(connection(), QStringLiteral(
        "select BuchungsDatum from Buchung union select BuchungsDatum from KontoPosition"));
    dates.execute();
    ASSERT_TRUE(dates.next());
    // union drops duplicate dates, so a single row of the fixture clock's date means every journal
    // and ledger row carries today.
    EXPECT_EQ(dates.getDate(0), clock().today());
    EXPECT_FALSE(dates.next()) << "a row with another booking date";
}

TEST_F(PostingFixture, ForeignAmountLeftUnconvertedIsRefusedAsSuch)
{
    // The fields are filled directly on the engine, bypassing the step that would derive the base
    // from the foreign amount.
    engine().cxDateEdit1 = QDate(2025, 3, 10);
    engine().cbSoll.selectText(label(1025));
    engine().cbHaben.selectText(label(3200));
    engine().eBasisBetrag.setValue(m("50.00"));
    engine().eFWBetrag.setValue(m("100.00"));     // the rate is in the table; the conversion never ran

    const auto outcome = engine().OKBtnClick();
    EXPECT_EQ(outcome.result, PostingResult::Refused);
    // Only the not-converted message is shown; no other message comes before it.
    EXPECT_EQ(prompts.messages(), QStringList{posting::kNichtUmgerechnetText});
    EXPECT_EQ(rows("Buchung"), 0);
    EXPECT_TRUE(balanceTotal().isZero());
}

TEST_F(PostingFixture, RateLookupTakesTheExactCurrencyCodeBeforeALongerOne)
{
    execute(QStringLiteral("delete from Wechselkurs"));
    // The longer code EURO is inserted first with rate 2.0. Picking it for EUR would give 50.00 in
    // place of 125.00.
    execute(QStringLiteral("insert into Wechselkurs (AusgangsWaehrung, ZielWaehrung, Text, AktuellerWechselKurs) "
                           "values ('CHF', 'EURO', 'Alt', 2.0)"));
    execute(QStringLiteral("insert into Wechselkurs (AusgangsWaehrung, ZielWaehrung, Text, AktuellerWechselKurs) "
                           "values ('CHF', 'EUR', 'Euro', 0.8)"));
    posting::ExchangeRateLookup rates(connection());
    const auto conversion = rates.convert(m("100.00"), QStringLiteral("CHF"), QStringLiteral("EUR"));
    ASSERT_TRUE(conversion);
    EXPECT_DOUBLE_EQ(conversion->Kurs, 0.8);
    // The amount is divided by the rate: 100.00 / 0.8 = 125.00.
    EXPECT_EQ(conversion->BasisBetrag, m("125.00"));
}

TEST_F(PostingFixture, CollectionBalancesFollowEveryCommitAndNothingElse)
{
    std::vector<books::BooksChange> reported;
    // Captures every change notification. The listener is removed at the end because reported is a
    // local.
    const int listener = session().booksChanged().listen([&](const books::BooksChange& c) { reported.push_back(c); });
    // Reads the in-memory collection, to compare it with saldo from the database.
    const auto collectionSaldo = [&](int nr) { return session().ContoCollection()->FindKonto(nr)->Saldo; };

    // A V77 invoice of 107.70 to debtor 100001 touches the partner, collective account 1100, VAT
    // account 2200 and revenue account 3200.
    ASSERT_EQ(post(request(100001, 3200, "107.70", QStringLiteral("V77"))).result, PostingResult::Posted);
    for (int nr : {100001, 1100, 2200, 3200})
        EXPECT_EQ(collectionSaldo(nr), saldo(nr)) << nr;
    // One commit gives exactly one notification, listing the accounts and tables it wrote.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].accounts, (std::set<int>{1100, 2200, 3200, 100001}));
    EXPECT_EQ(reported[0].tables, (std::set<QString>{"Buchung", "DOP_IstV", "Debitoren_OP", "Konto", "KontoPosition"}));

    // A zero amount is refused, and a refusal must not notify.
    EXPECT_EQ(post(request(4000, 1020, "0.00")).result, PostingResult::Refused);
    EXPECT_EQ(reported.size(), 1u) << "a refused booking reported a change";

    // A booking made through GenerateBuchung also reaches the collection, leaving 1020 at 50.00,
    // and sends a second notification.
    engine().GenerateBuchung({QDate(2025, 3, 1), QDate(2025, 3, 1), 1, 5, QStringLiteral("Bank"),
                              QStringLiteral("Eröffnungsbilanz"), 1020, 9000, m("50.00"), {}, Money(),
                              QStringLiteral("Eröffnung"), std::nullopt});
    EXPECT_EQ(collectionSaldo(1020), m("50.00"));
    EXPECT_EQ(reported.size(), 2u);
    session().booksChanged().forget(listener);
}

}  // namespace
}  // namespace postingtest
