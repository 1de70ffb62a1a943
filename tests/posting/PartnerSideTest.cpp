// A partner on either side of a booking with any VAT code: its own account always moves by what the
// collective account gets for it, and a booking against a collective account is refused.

#include "PostingFixture.h"

#include "platform/db/Statement.h"
#include "posting/VatDecomposition.h"

namespace postingtest {
namespace {

using posting::PostingResult;

struct SideCase {
    const char* name;
    int soll;
    int haben;
    // Refused whatever the code: a collective account stands for the partners on the general
    // ledger, so against it the partner's own account would move alone.
    bool refusedAgainstCollective = false;
};

const SideCase kSides[] = {
    {"debtor_debited_against_revenue", 100001, 3200},
    {"debtor_debited_against_bank", 100001, 1020},
    {"debtor_credited_by_revenue", 3200, 100001},
    {"debtor_credited_by_bank", 1020, 100001},
    {"creditor_debited_against_expense", 200001, 4000},
    {"creditor_debited_against_bank", 200001, 1020},
    {"creditor_credited_by_expense", 4000, 200001},
    {"creditor_credited_by_bank", 1020, 200001},
    {"debtor_credited_by_its_collective_account", 1100, 100001, true},
    {"debtor_debited_against_its_collective_account", 100001, 1100, true},
    {"debtor_credited_by_the_creditors_collective_account", 2000, 100001, true},
    {"creditor_debited_against_its_collective_account", 200001, 2000, true},
    {"creditor_credited_by_its_collective_account", 2000, 200001, true},
    {"creditor_debited_against_the_debtors_collective_account", 200001, 1100, true},
};

// Every code the bookkeeping offers: the template's (output tax at each rate, gross and net, input
// tax, acquisition tax, discounts) and the fixture's (self-assessed, non-deductible, taxless). A
// code that no rule splits for the two accounts is refused and writes nothing.
class EveryCode : public PostingFixture {
public:
    EveryCode()
    {
        // The template codes' tax accounts.
        addKonto(1171, QStringLiteral("Vorsteuer Investitionen"), 1);
        addKonto(2201, QStringLiteral("Geschuldete MWST reduzierter Satz"), 2);
        addKonto(2202, QStringLiteral("Geschuldete MWST Beherbergung"), 2);
        EXPECT_TRUE(reload());
    }
    QStringList codes()
    {
        platform::db::Statement all(connection(), QStringLiteral(
            "select Code from Mehrwertsteuer_EFirma where Code <> '0' order by Code"));
        QStringList found{QString()};   // without VAT
        for (all.execute(); all.next();)
            found << all.getString(0).trimmed();
        return found;
    }
};

// A small amount and a large one, whose net and tax parts round differently at every rate.
const char* const kAmounts[] = {"108.10", "44623.45"};

TEST_F(EveryCode, PartnerAccountEqualsItsCollectiveShareOnEverySideWithEveryCode)
{
    const QStringList all = codes();
    ASSERT_GE(all.size(), 30);
    for (const SideCase& side : kSides) {
        for (const QString& code : all) {
            for (const char* amount : kAmounts) {
                SCOPED_TRACE(std::string(side.name) + " " + code.toStdString() + " " + amount);
                prompts.clearMessages();
                const int journalRows = rows("Buchung");
                posting::Booking r = request(side.soll, side.haben, amount, code);
                // Each invoice its own item: a self-assessed code may not add to an existing one.
                r.Beleg_Nr = QStringLiteral("%1-%2-%3").arg(QString::fromLatin1(side.name), code, QString::fromLatin1(amount));
                const auto outcome = post(r);
                if (side.refusedAgainstCollective) {
                    // A code that no rule splits for the two accounts is refused first.
                    EXPECT_EQ(outcome.result, PostingResult::Refused);
                    EXPECT_TRUE(outcome.message.startsWith(QStringLiteral("Diese Buchung ist nicht möglich: das Sammelkonto"))
                                || outcome.message.startsWith(posting::kMwStKombinationText)) << outcome.message.toStdString();
                } else if (outcome.result == PostingResult::Refused) {
                    EXPECT_TRUE(outcome.message.startsWith(posting::kMwStKombinationText)) << outcome.message.toStdString();
                } else {
                    EXPECT_EQ(outcome.result, PostingResult::Posted) << outcome.message.toStdString();
                }
                EXPECT_EQ(rows("Buchung") > journalRows, outcome.result == PostingResult::Posted);
                expectBooksBalance();
                if (HasFailure())
                    return;
            }
        }
    }
    prompts.clearMessages();
}

// The partner's own account moves with its collective account: by the gross where both VAT parts
// name the partner, by the net where the VAT part goes to the tax account alone. (A debtor credited
// with input tax took the net on its own account while the collective account took the gross.)
TEST_F(PostingFixture, PartnerAccountTakesTheGrossOrTheNetAsItsCollectiveAccountDoes)
{
    ASSERT_EQ(post(request(1020, 100001, "108.10", QStringLiteral("E77"))).result, PostingResult::Posted);
    EXPECT_EQ(saldo(100001), m("-108.10"));
    EXPECT_EQ(saldo(1100), m("-108.10"));
    ASSERT_EQ(post(request(200001, 4000, "108.10", QStringLiteral("NA77"))).result, PostingResult::Posted);
    EXPECT_EQ(saldo(200001), m("-100.37"));
    EXPECT_EQ(saldo(2000), m("-100.37"));
    expectBooksBalance();
}

}  // namespace
}  // namespace postingtest
