// Credit notes that name the invoice's item, with a code naming both tax accounts (acquisition
// tax): the item falls by exactly what the partner's account moves, a credit over the whole item
// settles it, and the credit note takes its share of the tax back from both tax accounts.

#include "PostingFixture.h"

#include <map>

namespace postingtest {
namespace {

using posting::PostingResult;

struct CreditNoteCase {
    const char* name;
    int partner;
    const char* code;              // B77 splits the gross, B77N adds the tax to the net
    const char* invoice;
    const char* credited;
    const char* openAfter;         // nullptr: the item is settled
    std::map<int, const char*> balances;
};

class CreditNoteTest : public PostingFixture, public testing::WithParamInterface<CreditNoteCase> {
public:
    CreditNoteTest()
    {
        execute(QStringLiteral(
            "insert into Mehrwertsteuer_EFirma (Code, Beschreibung, MwSt_Prozent, Vorsteuer_Konto_Nr, Vorsteuer_Konto_Name, "
            "USt_Konto_Nr, USt_Konto_Name, NaS_Prozent, NaS_Konto_Nr, NaS_Konto_Name, Netto, Skonto) "
            "select 'B77N', Beschreibung, MwSt_Prozent, Vorsteuer_Konto_Nr, Vorsteuer_Konto_Name, USt_Konto_Nr, "
            "USt_Konto_Name, NaS_Prozent, NaS_Konto_Nr, NaS_Konto_Name, 1, Skonto from Mehrwertsteuer_EFirma where Code = 'B77'"));
        EXPECT_TRUE(reload());
    }
};

TEST_P(CreditNoteTest, ItemFollowsThePartnersAccount)
{
    const CreditNoteCase& c = GetParam();
    const bool debtor = c.partner < 200000;
    const QString code = QString::fromLatin1(c.code);
    invoice(c.partner, QStringLiteral("R-1"), c.invoice, code);
    const int counter = debtor ? 3200 : 4000;
    posting::Booking credit = debtor ? request(counter, c.partner, c.credited, code) : request(c.partner, counter, c.credited, code);
    credit.Beleg_Nr = QStringLiteral("G-1");
    credit.OPBeleg_Nr = QStringLiteral("R-1");

    const auto outcome = post(credit);
    ASSERT_EQ(outcome.result, PostingResult::Posted) << outcome.message.toStdString();
    const auto item = this->item(c.partner, QStringLiteral("R-1"));
    if (c.openAfter) {
        ASSERT_TRUE(item);
        EXPECT_EQ(item->OffenerBasisBetrag, m(c.openAfter));
        EXPECT_EQ(item->OffenerBetrag, m(c.openAfter));
    } else {
        EXPECT_FALSE(item) << "still open: " << item->OffenerBasisBetrag.toString().toStdString();
    }
    for (const auto& [nr, amount] : c.balances)
        EXPECT_EQ(saldo(nr), m(amount)) << "account " << nr;
    expectBooksBalance();
}

// Invoice 100.00 net with 7.70 tax on 1170 and 2203; credit note 40.00 net with 3.08.
INSTANTIATE_TEST_SUITE_P(
    Cases, CreditNoteTest,
    testing::Values(
        CreditNoteCase{"creditor_net_code_in_part", 200001, "B77N", "100.00", "40.00", "60.00",
                       {{200001, "60.00"}, {4000, "60.00"}, {1170, "4.62"}, {2203, "4.62"}}},
        CreditNoteCase{"creditor_net_code_whole", 200001, "B77N", "100.00", "100.00", nullptr,
                       {{200001, "0.00"}, {4000, "0.00"}, {1170, "0.00"}, {2203, "0.00"}}},
        CreditNoteCase{"creditor_gross_code_in_part", 200001, "B77", "107.70", "43.08", "60.00",
                       {{200001, "60.00"}, {4000, "60.00"}, {1170, "4.62"}, {2203, "4.62"}}},
        CreditNoteCase{"creditor_gross_code_whole", 200001, "B77", "107.70", "107.70", nullptr,
                       {{200001, "0.00"}, {4000, "0.00"}, {1170, "0.00"}, {2203, "0.00"}}},
        CreditNoteCase{"debtor_net_code_in_part", 100001, "B77N", "100.00", "40.00", "60.00",
                       {{100001, "60.00"}, {3200, "60.00"}, {1170, "4.62"}, {2203, "4.62"}}},
        CreditNoteCase{"debtor_gross_code_whole", 100001, "B77", "107.70", "107.70", nullptr,
                       {{100001, "0.00"}, {3200, "0.00"}, {1170, "0.00"}, {2203, "0.00"}}}),
    [](const testing::TestParamInfo<CreditNoteCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace postingtest
