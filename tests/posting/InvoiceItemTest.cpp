// The open item of an invoice: created, extended, deleted at 0, refused; the partner's terms give
// its dates, the VAT code its VAT columns.

#include "PostingFixture.h"

#include "books/datamodule/TDataModule1.h"
#include "posting/InvoiceItems.h"
#include "posting/SettlementPlan.h"

#include "platform/db/Statement.h"

namespace postingtest {
namespace {

using posting::PostingResult;

// What the journal row of the last booking names as its item.
int journalOpNr(platform::db::Connection& connection)
{
    platform::db::Statement last(connection, QStringLiteral("select first 1 OP_Nr from Buchung order by Buchung_Nr desc"));
    last.execute();
    last.next();
    const int opNr = static_cast<int>(last.getInt(0));
    last.close();
    return opNr;
}

TEST_F(PostingFixture, InvoiceCreatesAnItemThatLaterBookingsExtendAndClose)
{
    setTerms(100001, {10, 2.0, 30, 0.0});
    const int opNr = invoice(100001, QStringLiteral("R-500"), "500.00");
    auto item = this->item(100001, QStringLiteral("R-500"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->OffenerBasisBetrag, m("500.00"));
    EXPECT_EQ(item->Status_Sign, QStringLiteral("A"));
    EXPECT_EQ(item->BelegDatum, QDate(2025, 3, 10));
    EXPECT_EQ(item->SkontoDatum, QDate(2025, 3, 20));
    EXPECT_EQ(item->MahnDatum, QDate(2025, 4, 9));
    EXPECT_EQ(item->Text1, QStringLiteral("Rechnung R-500"));
    EXPECT_EQ(item->IstVBuchung_Nr, 0);
    EXPECT_EQ(journalOpNr(connection()), opNr);

    invoice(100001, QStringLiteral("R-500"), "100.00");
    item = this->item(100001, QStringLiteral("R-500"));
    EXPECT_EQ(item->OP_Nr, opNr);
    EXPECT_EQ(item->OffenerBasisBetrag, m("600.00"));
    EXPECT_EQ(journalOpNr(connection()), opNr) << "the journal names the item it extended";

    invoice(100001, QStringLiteral("R-500"), "-600.00");
    EXPECT_FALSE(this->item(100001, QStringLiteral("R-500")));
    expectBooksBalance();
}

TEST_F(PostingFixture, CreditNoteWithoutItemIsRefusedAndWritesNothing)
{
    for (const int partner : {100001, 200001}) {
        SCOPED_TRACE(partner);
        const int journal = rows("Buchung");
        EXPECT_THROW(invoice(partner, QStringLiteral("G-1"), "-50.00"), std::runtime_error);
        EXPECT_EQ(prompts.messages(), QStringList{posting::kMinusbetragOhneOPText});
        EXPECT_EQ(rows("Buchung"), journal);
        EXPECT_TRUE(balanceTotal().isZero());
        prompts.clearMessages();
    }
}

// The discount date from the partner's discount days: after the voucher date, the day before it
// (no discount) for 0, none for negative days.
struct TermsCase {
    const char* name;
    int skontoTage;
    std::optional<QDate> skontoDatum;
};

class InvoiceTermsTest : public PostingFixture, public testing::WithParamInterface<TermsCase> {};

TEST_P(InvoiceTermsTest, DiscountDateFollowsThePartnersDays)
{
    for (const int partner : {100001, 200001}) {
        setTerms(partner, {GetParam().skontoTage, 2.0, 20, 0.0});
        invoice(partner, QStringLiteral("R-1"), "100.00");
        EXPECT_EQ(item(partner, QStringLiteral("R-1"))->SkontoDatum, GetParam().skontoDatum) << partner;
        EXPECT_EQ(item(partner, QStringLiteral("R-1"))->MahnDatum, QDate(2025, 3, 30)) << partner;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, InvoiceTermsTest,
                         testing::Values(TermsCase{"ten_days", 10, QDate(2025, 3, 20)},
                                         TermsCase{"no_days_no_discount", 0, QDate(2025, 3, 9)},
                                         TermsCase{"negative_days_no_date", -1, std::nullopt}),
                         [](const testing::TestParamInfo<TermsCase>& info) { return std::string(info.param.name); });

// The VAT columns of a new item by the accounts its code names; a code naming both tax accounts
// keeps the net as the open amount.
struct VatColumnsCase {
    const char* name;
    int partner;
    const char* code;
    const char* open;
    int vstKonto;
    int mwstKonto;
    double prozent;
};

class InvoiceVatColumnsTest : public PostingFixture, public testing::WithParamInterface<VatColumnsCase> {};

TEST_P(InvoiceVatColumnsTest, TakesTheAccountsTheCodeNames)
{
    const VatColumnsCase& c = GetParam();
    invoice(c.partner, QStringLiteral("R-1"), "107.70", QString::fromLatin1(c.code));
    const auto item = this->item(c.partner, QStringLiteral("R-1"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->OffenerBasisBetrag, m(c.open));
    EXPECT_EQ(item->VSt_Konto_Nr, c.vstKonto);
    EXPECT_EQ(item->MwSt_Konto_Nr, c.mwstKonto);
    EXPECT_DOUBLE_EQ(item->MwSt_Prozent, c.prozent);
    expectBooksBalance();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InvoiceVatColumnsTest,
    testing::Values(VatColumnsCase{"debtor_output_tax", 100001, "V77", "107.70", 0, 2200, 7.7},
                    VatColumnsCase{"debtor_without_code", 100001, "", "107.70", 0, 0, 0.0},
                    VatColumnsCase{"creditor_input_tax", 200001, "E77", "107.70", 0, 1170, 7.7},
                    VatColumnsCase{"creditor_both_tax_accounts_keeps_the_net", 200001, "B77", "100.00", 1170, 2203, 7.7}),
    [](const testing::TestParamInfo<VatColumnsCase>& info) { return std::string(info.param.name); });

// Adding to an existing item is refused for a code naming both tax accounts, and for an item
// merged into a payment; nothing is written.
TEST_F(PostingFixture, ExtensionRefusalsWriteNothing)
{
    struct Refusal {
        int partner;
        const char* code;
        const char* state;
        QString message;
    };
    const Refusal refusals[] = {
        {100001, "B77", "A", posting::kNeueRechnungDebitorText},
        {200001, "B77", "A", posting::kNeueRechnungKreditorText},
        {100001, "", "B", posting::kBereitsBezahltText},
        {200001, "", "B", posting::kBereitsBezahltText},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.message.toStdString());
        const QString beleg = QStringLiteral("R-%1-%2").arg(r.partner).arg(QString::fromLatin1(r.state));
        invoice(r.partner, beleg, "100.00");
        setItemState(r.partner, beleg, QString::fromLatin1(r.state));
        const int journal = rows("Buchung");
        const Money total = balanceTotal();
        EXPECT_THROW(invoice(r.partner, beleg, "50.00", QString::fromLatin1(r.code)), std::runtime_error);
        EXPECT_EQ(prompts.messages(), QStringList{r.message});
        EXPECT_EQ(rows("Buchung"), journal);
        EXPECT_EQ(balanceTotal(), total);
        EXPECT_EQ(item(r.partner, beleg)->OffenerBasisBetrag, m("100.00"));
        prompts.clearMessages();
    }
    expectBooksBalance();
}

TEST_F(PostingFixture, SplitPartsAlwaysMakeItemsOfTheirOwn)
{
    invoice(100001, QStringLiteral("R-1"), "100.00");
    posting::Booking part = request(100001, 3200, "40.00");
    part.Beleg_Nr = QStringLiteral("R-1");
    part.Split = true;
    ASSERT_EQ(post(part).result, PostingResult::Posted);
    EXPECT_EQ(session().DataModule1().GetDOP(100001, QStringLiteral("R-1")).size(), 2u);
    expectBooksBalance();
}

// With the flag set a debtor invoice makes no item and leaves the open-item windows' selection
// flag; a payment still settles its item.
TEST_F(PostingFixture, DebtorInvoiceWithoutItemWhileTheFlagIsSet)
{
    invoice(100001, QStringLiteral("R-1"), "100.00");
    poster().keepDebtorItems(true);
    session().State().SelectionChanged = true;
    posting::Booking second = request(100001, 3200, "70.00");
    second.Beleg_Nr = QStringLiteral("R-2");
    ASSERT_EQ(post(second).result, PostingResult::Posted);
    EXPECT_FALSE(item(100001, QStringLiteral("R-2")));
    EXPECT_TRUE(session().State().SelectionChanged);
    EXPECT_EQ(post(payment(100001, QStringLiteral("R-1"), "100.00")).result, PostingResult::PaymentPosted);
    EXPECT_FALSE(item(100001, QStringLiteral("R-1")));
    poster().keepDebtorItems(false);
}

// The opening bookings of a new period carry their items over by themselves: no booking creates,
// extends or settles one.
TEST_F(PostingFixture, OpeningBookingsOfANewPeriodLeaveTheItemsAlone)
{
    invoice(100001, QStringLiteral("R-1"), "100.00");
    session().State().BH_NewPeriod = true;
    ASSERT_EQ(post(request(100001, 9000, "100.00")).result, PostingResult::Posted);   // voucher B-1
    posting::Booking more = request(100001, 9000, "50.00");
    more.Beleg_Nr = QStringLiteral("R-1");
    ASSERT_EQ(post(more).result, PostingResult::Posted);
    ASSERT_EQ(post(payment(100001, QStringLiteral("R-1"), "100.00")).result, PostingResult::Posted);
    session().State().BH_NewPeriod = false;
    EXPECT_FALSE(item(100001, QStringLiteral("B-1")));
    EXPECT_EQ(item(100001, QStringLiteral("R-1"))->OffenerBasisBetrag, m("100.00"));
}

// A partner kept in one foreign currency against a ledger account in another.
TEST_F(PostingFixture, PartnerAndAccountInTwoForeignCurrenciesAreRefused)
{
    addKonto(1026, QStringLiteral("Bank USD"), 1, 124, {}, QStringLiteral("Aktiv"), QStringLiteral("USD"));
    ASSERT_TRUE(reload());
    engine().cxDateEdit1 = QDate(2025, 3, 10);
    engine().cbSoll.selectText(label(1026));
    engine().cbHaben.selectText(label(100002));
    engine().eWaehrung = QStringLiteral("EUR");
    engine().eFWBetrag.setValue(m("100.00"));
    engine().eBasisBetrag.setValue(m("108.00"));
    EXPECT_EQ(engine().OKBtnClick().result, PostingResult::Refused);
    EXPECT_EQ(prompts.messages(), QStringList{posting::kZweiFremdwaehrungenText});
    EXPECT_EQ(rows("Buchung"), 0);
    EXPECT_EQ(rows("Debitoren_OP"), 0);
    prompts.clearMessages();
}

}  // namespace
}  // namespace postingtest
