// A seeded random run of invoices, credit notes and payments posted through the engine mixed with
// payments merged and posted in the open-item windows, in full and in part, and items offset there
// ("Verrechnen"), for partners in francs and in euros at a moving rate, with discount and write-off
// terms, under accrual and cash-basis VAT. Debtors' credit notes credit the revenue or the
// reduction account 3800, whole or in part, naming their invoice or making a credit item of their
// own. After every step the interim accounts hold exactly what the open items have parked and no
// parked row belongs to an item that is gone; every few steps each partner's open items (base and
// foreign) add up to its account, the rest of the book invariants hold and the effective VAT
// return of each quarter passes the form's checks, on either basis. A failure names the steps since the last sound check.

#include "MergedPaymentFixture.h"

#include "closing/StatementPeriod.h"
#include "closing/VatStatement.h"
#include "partners/MergedPaymentPoster.h"
#include "platform/db/Statement.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <vector>

namespace {

using partnertests::MergedPaymentBook;
using platform::Money;
using testsupport::m;

constexpr int kSteps = 400;
constexpr int kCheckEvery = 5;
constexpr unsigned kSeed = 20250415;

const int kPartners[] = {100001, 100002, 200001, 200003};

// An item a payment can settle: its number, voucher and open amount in its currency.
struct Payable {
    int opNr = 0;
    QString beleg;
    Money open;
};

class ItemsRandomRun : public MergedPaymentBook, public testing::TestWithParam<bool> {
public:
    ItemsRandomRun()
        : MergedPaymentBook(withAutoBelegNr(GetParam() ? cashBasisSettings() : settings()))
    {
        setTerms(100001, {10, 2.0, 30, 1.0});
        // A credit note's code: the output tax taken back, as for the invoice it reduces.
        execute(QStringLiteral(
            "insert into Mehrwertsteuer_EFirma (Code, Beschreibung, MwSt_Prozent, Vorsteuer_Konto_Nr, Vorsteuer_Konto_Name, "
            "USt_Konto_Nr, USt_Konto_Name, NaS_Prozent, NaS_Konto_Nr, NaS_Konto_Name, Netto, Skonto) "
            "values ('G77', 'Gutschrift 7.7 %', 7.7, 0, '', 2200, 'Geschuldete MWST', 0, 0, '', 0, 1)"));
        // The figures of the effective return: sales at 7.7 % (302, tax 3025), their reductions (235).
        execute(QStringLiteral("update Konto set Kennzahl = '302' where Konto_Nr = 3200"));
        execute(QStringLiteral("update Konto set Kennzahl = '3025' where Konto_Nr = 2200"));
        execute(QStringLiteral("update Konto set Kennzahl = '235' where Konto_Nr = 3800"));
        execute(QStringLiteral("update Konto set Kennzahl = '400' where Konto_Nr = 1170"));
        if (!reload())
            throw std::runtime_error("the posting engine did not start again");
    }

    // What the effective returns of the run's two quarters find wrong.
    QStringList returnDisagreements()
    {
        QStringList found;
        closing::VatStatementCore core(session());
        for (int quarter = 1; quarter <= 2; ++quarter) {
            const auto computed = core.compute(closing::VatMethod::Effektiv, closing::PeriodBuilder::quarter(2025, quarter));
            if (!computed)
                found << QStringLiteral("quarter %1: no return").arg(quarter);
            else
                for (const QString& line : computed->disagreements)
                    found << QStringLiteral("quarter %1: %2").arg(quarter).arg(line);
        }
        return found;
    }

    int pick(int size) { return std::uniform_int_distribution<int>(0, size - 1)(random_); }
    bool chance(int percent) { return pick(100) < percent; }

    Money amount()
    {
        const int whole = chance(50) ? pick(300) : pick(20000);
        return Money::fromCents(static_cast<std::int64_t>(whole) * 100 + 1 + pick(99));
    }

    // The partner's items that a payment can settle; with `credits` its credits too (for offsetting).
    std::vector<Payable> payables(int partner, bool credits = false)
    {
        const bool debtor = isDebtor(partner);
        const QString sign = credits ? QStringLiteral("OffenerBetrag <> 0 and Status_Sign in ('A', 'R', 'U')")
                                     : QStringLiteral("OffenerBetrag > 0 and Status_Sign in ('A', 'R')");
        platform::db::Statement select(connection(), (debtor
            ? QStringLiteral("select OP_Nr, Beleg, OffenerBetrag from Debitoren_OP where Debitor_Nr = :P and %1 order by OP_Nr")
            : QStringLiteral("select OP_Nr, Beleg, OffenerBetrag from Kreditoren_OP where Kreditor_Nr = :P and %1 order by OP_Nr"))
            .arg(sign));
        select.setInt(QStringLiteral("P"), partner).execute();
        std::vector<Payable> found;
        while (select.next())
            found.push_back({static_cast<int>(select.getInt(0)), select.getString(1), select.getMoney(2)});
        return found;
    }

    // What pays an item: all of it, half, a cent short, or more.
    Money paying(Money open)
    {
        switch (pick(4)) {
        case 0: return open;
        case 1: return open.scaled(1.0, 2.0).roundedToCents();
        case 2: return open - Money::fromCents(1);
        default: return open + amount();
        }
    }

    std::string invoice(int step, int partner, const QDate& date)
    {
        const bool debtor = isDebtor(partner);
        // A sale on 3200 always bears its tax, or the return could not place it on a rate.
        const QStringList codes = debtor ? QStringList{QStringLiteral("V77"), QStringLiteral("V77N")}
                                         : QStringList{QString(), QStringLiteral("E77"), QStringLiteral("E77N"),
                                                       QStringLiteral("B77")};
        const QString code = codes[pick(static_cast<int>(codes.size()))];
        posting::Booking r = invoiceRequest(partner, QStringLiteral("R%1").arg(step), amount(), code);
        r.BelegDatum = date;
        const auto outcome = post(r);
        return "invoice " + r.BasisBetrag.toString().toStdString() + " code '" + code.toStdString() + "' "
               + (outcome.committed() ? "posted" : "refused: " + outcome.message.toStdString());
    }

    std::string pay(int step, int partner, const Payable& item, const QDate& date)
    {
        posting::Booking r = payment(partner, item.beleg, paying(item.open), isForeign(partner) ? 1025 : 1020);
        r.Beleg_Nr = QStringLiteral("Z%1").arg(step);
        r.BelegDatum = date;
        const auto outcome = post(r);
        return "payment of " + item.beleg.toStdString() + " " + r.BasisBetrag.toString().toStdString() + " "
               + (outcome.committed() ? "posted" : "refused: " + outcome.message.toStdString());
    }

    // A debtor's credit note on the revenue or on the reduction account 3800, naming its invoice or
    // making a credit item of its own; a creditor's with or without acquisition tax.
    std::string creditNote(int step, int partner, const Payable& item, const QDate& date)
    {
        const bool debtor = isDebtor(partner);
        const QString code = debtor ? QStringLiteral("G77") : chance(50) ? QString() : QStringLiteral("B77");
        const Money credited = item.open.scaled(1.0, chance(30) ? 1.0 : 3.0).roundedToCents();
        const int account = chance(50) ? 3200 : 3800;
        posting::Booking r = debtor ? request(account, partner, "0", code) : request(partner, 4000, "0", code);
        r.BasisBetrag = credited;
        if (isForeign(partner))
            r.FWBetrag = credited;
        r.Beleg_Nr = QStringLiteral("G%1").arg(step);
        const bool named = !debtor || chance(60);
        if (named)
            r.OPBeleg_Nr = item.beleg;
        r.BelegDatum = date;
        const auto outcome = post(r);
        return "credit note " + std::string(named ? "on " + item.beleg.toStdString() : "of its own") + " "
               + credited.toString().toStdString() + (debtor ? " to " + std::to_string(r.Soll) : std::string()) + " code '"
               + code.toStdString() + "' " + (outcome.committed() ? "posted" : "refused: " + outcome.message.toStdString());
    }

    // "Verrechnen" of all the partner's open items and credits in the open-item window.
    std::string offset(int partner, const QDate& date)
    {
        std::vector<int> numbers;
        for (const Payable& item : payables(partner, true))
            numbers.push_back(item.opNr);
        partners::OpenItemWindow& w = window(partner);
        w.entryClick();
        w.selectionChanged(partner, numbers, numbers.back());
        const bool done = w.bVerrechnenClick();
        return "offset of " + std::to_string(numbers.size()) + " items on " + date.toString(Qt::ISODate).toStdString()
               + (done ? " done" : " refused: " + prompts().lastMessage().toStdString());
    }

    bool hasCredit(int partner)
    {
        for (const Payable& item : payables(partner, true))
            if (item.open < Money())
                return true;
        return false;
    }

    std::string merged(int step, int partner, const Payable& item, const QDate& date)
    {
        const bool partial = chance(40);
        const Money part = item.open.scaled(1.0, 2.0).roundedToCents();
        try {
            merge(partner, item.opNr, isForeign(partner) ? 1025 : 1020,
                  partial ? std::optional<Money>(part) : std::nullopt);
        } catch (const std::runtime_error&) {
            return "merge of " + item.beleg.toStdString() + " refused";
        }
        if (!isDebtor(partner))
            prompts().expectQuestion(true, partners::kKeinCreditTransferText);
        const bool posted = buchen(partner, {item.opNr}, QStringLiteral("M%1").arg(step), date);
        return "merged payment of " + item.beleg.toStdString() + (partial ? " in part " + part.toString().toStdString() : " in full")
               + (posted ? " posted" : " refused: " + prompts().lastMessage().toStdString());
    }

    bool isForeign(int partner) const { return partner == 100002 || partner == 200003; }

    std::mt19937 random_{kSeed};
};

TEST_P(ItemsRandomRun, ItemsEqualTheirAccountsThroughTheRun)
{
    std::string sinceCheck;
    for (int step = 0; step < kSteps; ++step) {
        if (step % 50 == 25)
            setExchangeRate(1.0 + pick(20) / 100.0);
        const int partner = kPartners[pick(4)];
        const QDate date = QDate(2025, 3, 1).addDays(pick(40));
        clock().set(date);
        const std::vector<Payable> items = payables(partner);
        std::string done;
        const int kind = items.empty() ? 0 : pick(12);
        if (kind < 4)
            done = invoice(step, partner, date);
        else if (kind < 6)
            done = pay(step, partner, items[pick(static_cast<int>(items.size()))], date);
        else if (kind < 8)
            done = creditNote(step, partner, items[pick(static_cast<int>(items.size()))], date);
        else if (kind < 9 && hasCredit(partner))
            done = offset(partner, date);
        else
            done = merged(step, partner, items[pick(static_cast<int>(items.size()))], date);
        prompts().clearMessages();
        sinceCheck += "step " + std::to_string(step) + ", partner " + std::to_string(partner) + ": " + done + "\n";
        // The interim accounts hold exactly what the open items have parked, after every step.
        const QStringList parked = cashBasisViolations();
        ASSERT_TRUE(parked.isEmpty()) << sinceCheck << parked.join(QLatin1Char('\n')).toStdString();
        if ((step + 1) % kCheckEvery != 0 && step + 1 != kSteps)
            continue;
        QStringList violations = bookViolations();
        violations << returnDisagreements();
        ASSERT_TRUE(violations.isEmpty()) << sinceCheck << violations.join(QLatin1Char('\n')).toStdString();
        sinceCheck.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(AccrualAndCashBasis, ItemsRandomRun, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "cash_basis" : "accrual"; });

}  // namespace
