// A seeded random run of what a year brings: invoices and credit notes with every VAT code,
// payments and reversals that settle, part-settle or overpay items (some gone already), with and
// without an item named, on money, revenue, expense, tax and collective accounts, discount terms,
// foreign partners and a moving rate, amounts with odd cents; under accrual and cash-basis VAT.
// After every few bookings each account's rows add up to its balance, debits equal credits, each
// partner's own account equals its share of the collective account and its open items (base and
// foreign), and each item what its bookings moved; after every booking the interim accounts hold
// exactly what the open items have parked. A failure names the bookings that broke them.

#include "PostingFixture.h"

#include "platform/db/Statement.h"
#include "support/BookInvariants.h"

#include <map>
#include <random>
#include <vector>

namespace postingtest {
namespace {

using posting::PostingResult;

constexpr int kBookings = 1000;
// The books are checked after every few bookings; a failure lists the bookings since the last
// sound check, one of which broke them.
constexpr int kCheckEvery = 5;
constexpr unsigned kSeed = 20250310;

const int kDebtors[] = {100001, 100002};
const int kCreditors[] = {200001, 200002, 200003};
// Money, revenue, expense, asset, tax, foreign-currency, opening and collective accounts; the
// common ones twice.
const int kCounters[] = {1000, 1020, 1020, 1025, 1100, 1170, 1171, 1500, 2000,
                         2030, 2200, 2202, 3200, 3200, 4000, 4000, 6510, 9000};

class RandomRun : public PostingFixture, public testing::WithParamInterface<bool> {
public:
    RandomRun()
        : PostingFixture(GetParam() ? cashBasisSettings() : settings())
    {
        // Under the cash basis 2201 is the interim account: the reduced rate's tax goes elsewhere.
        const int reducedRateTax = GetParam() ? 2204 : 2201;
        addKonto(reducedRateTax, QStringLiteral("Geschuldete MWST reduzierter Satz"), 2);
        platform::db::Statement retarget(connection(), QStringLiteral(
            "update Mehrwertsteuer_EFirma set USt_Konto_Nr = :K where USt_Konto_Nr = 2201"));
        retarget.setInt(QStringLiteral("K"), reducedRateTax).execute();
        addKonto(1171, QStringLiteral("Vorsteuer Investitionen"), 1);
        addKonto(2202, QStringLiteral("Geschuldete MWST Beherbergung"), 2);
        EXPECT_TRUE(reload());
        platform::db::Statement all(connection(), QStringLiteral("select Code from Mehrwertsteuer_EFirma order by Code"));
        for (all.execute(); all.next();) {
            const QString code = all.getString(0).trimmed();
            codes_ << code;
            if (code.endsWith(QLatin1Char('N')))
                netCodes_ << code;
        }
        setTerms(100001, {10, 2.0, 30, 1.0});
        setTerms(200001, {10, 3.0, 30, 0.0});
    }

    int pick(int size) { return std::uniform_int_distribution<int>(0, size - 1)(random_); }
    bool chance(int percent) { return pick(100) < percent; }
    template <typename T, std::size_t N>
    T oneOf(const T (&values)[N]) { return values[pick(static_cast<int>(N))]; }

    // Odd cents, small and large, now and then the amount whose VAT parts round apart.
    Money amount()
    {
        if (chance(5))
            return m("44623.45");
        const int whole = chance(50) ? pick(500) : pick(60000);
        return Money::fromCents(static_cast<std::int64_t>(whole) * 100 + 1 + pick(99));
    }

    QString code()
    {
        if (chance(20))
            return QString();
        return chance(50) ? netCodes_[pick(netCodes_.size())] : codes_[pick(codes_.size())];
    }

    // What settles an item: exactly, in part, too much, a cent off, or an amount of its own.
    Money settling(const std::optional<books::OpenItemRow>& item)
    {
        if (!item || chance(15))
            return amount();
        const Money open = item->OffenerBetrag.abs();
        switch (pick(5)) {
        case 0: return open;
        case 1: return open.scaled(1.0, 2.0).roundedToCents() + Money::fromCents(1);
        case 2: return open + amount();
        case 3: return open - Money::fromCents(1);
        default: return open.scaled(0.98, 1.0).roundedToCents();
        }
    }

    posting::Booking next(int index)
    {
        const bool debtor = chance(60);
        const int partner = debtor ? oneOf(kDebtors) : oneOf(kCreditors);
        const int counter = oneOf(kCounters);
        const bool invoice = chance(45);
        const bool partnerDebited = debtor == invoice;
        posting::Booking r = partnerDebited ? request(partner, counter, "0", code()) : request(counter, partner, "0", code());
        r.BelegDatum = QDate(2025, 3, 1).addDays(pick(40));
        r.Beleg_Nr = QStringLiteral("R%1").arg(index);
        std::vector<QString>& vouchers = vouchers_[partner];
        std::optional<books::OpenItemRow> settled;
        if (!invoice && !vouchers.empty() && chance(70)) {
            r.OPBeleg_Nr = vouchers[pick(static_cast<int>(vouchers.size()))];
            settled = item(partner, r.OPBeleg_Nr);
        }
        r.BasisBetrag = invoice ? amount() : settling(settled);
        if (chance(10))
            r.BasisBetrag = -r.BasisBetrag;
        if (invoice && !vouchers.empty() && chance(15))
            r.Beleg_Nr = vouchers[pick(static_cast<int>(vouchers.size()))];
        r.Split = chance(5);
        if (partner == 100002 || partner == 200003 || counter == 1025 || counter == 2030)
            r.FWBetrag = r.BasisBetrag;
        if (invoice)
            vouchers.push_back(*r.Beleg_Nr);
        return r;
    }

    static std::string describe(const posting::Booking& r)
    {
        return QStringLiteral("%1 / %2 %3 code '%4' voucher %5 item '%6' dated %7%8")
            .arg(QString::number(r.Soll), QString::number(r.Haben), r.BasisBetrag.toExactString(), r.MwSt_Code.value_or(QString()), r.Beleg_Nr.value_or(QString()),
                 r.OPBeleg_Nr, r.BelegDatum.toString(Qt::ISODate), r.FWBetrag ? QStringLiteral(" with foreign amount") : QString())
            .toStdString();
    }

    std::mt19937 random_{kSeed};
    QStringList codes_;
    QStringList netCodes_;
    std::map<int, std::vector<QString>> vouchers_;
};

TEST_P(RandomRun, LedgerPartnerAccountsAndItemsHoldThroughTheRun)
{
    testsupport::BookInvariants books(connection());
    int posted = 0;
    std::string sinceCheck;
    for (int i = 0; i < kBookings; ++i) {
        if (i % 300 == 150)
            setExchangeRate(1.0 + pick(20) / 100.0);
        const posting::Booking r = next(i);
        const auto outcome = post(r);
        prompts.clearMessages();
        sinceCheck += "booking " + std::to_string(i) + ": " + describe(r) + "\n";
        ASSERT_NE(outcome.result, PostingResult::DatabaseError) << sinceCheck << outcome.detail.toStdString();
        posted += outcome.committed() ? 1 : 0;
        // The interim accounts hold exactly what the open items have parked, after every booking.
        const QStringList parked = books.cashBasisViolations();
        ASSERT_TRUE(parked.isEmpty()) << sinceCheck << parked.join(QLatin1Char('\n')).toStdString();
        if ((i + 1) % kCheckEvery != 0 && i + 1 != kBookings)
            continue;
        const QStringList violations = books.violations();
        ASSERT_TRUE(violations.isEmpty()) << sinceCheck << violations.join(QLatin1Char('\n')).toStdString();
        sinceCheck.clear();
    }
    // Many draws are refused (a code no rule splits for the two accounts, a minus amount without
    // an item): enough of them must post for the run to mean something.
    EXPECT_GT(posted, kBookings / 3);
}

INSTANTIATE_TEST_SUITE_P(AccrualAndCashBasis, RandomRun, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "cash_basis" : "accrual"; });

}  // namespace
}  // namespace postingtest
