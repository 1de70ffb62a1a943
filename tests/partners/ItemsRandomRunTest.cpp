// A seeded random run of the spring of a year and of the next, through the windows a bookkeeper
// uses: invoices, credit notes and payments posted through the engine; split vouchers of the batch
// window, whose lines each invoice the debtor with a code of their own, posted by "Stapel buchen"
// beside a payment pending in the batch, now and then after an item of the debtor was posted
// under their voucher while the lines waited, which the split takes in; payments merged and posted in the open-item
// windows, in full and in part, items offset there ("Verrechnen") and deleted ("OP löschen"), their
// rest written off or settled outside the items; euro items paid in the batch window with the base
// amount typed over its conversion. Partners in francs and in euros at a moving rate, discount and
// write-off terms, accrual and cash-basis VAT. Debtors' sales at two rates (7.7 % on 3200, 2.5 % on
// 3210), so that a split voucher's item holds both; debtors' credit notes at one of the rates credit
// its revenue or the reduction account 3800, whole or in part, naming their invoice or making a
// credit item of their own. Between the two springs the year is closed: the open items go
// into the new period's file with what they parked, and the run goes on there.
// After every step the interim accounts hold exactly what the open items have parked, no parked
// row belongs to an item that is gone, and the effective VAT return of each quarter of the spring
// passes the form's checks, on either basis; every few steps each partner's open items (base and
// foreign) add up to its account and the rest of the book invariants hold. A failure names the
// steps since the last sound check.

#include "MergedPaymentFixture.h"

#include "support/BatchBookkeepingOn.h"
#include "support/YearBookkeeping.h"

#include "closing/StatementPeriod.h"
#include "closing/VatStatement.h"
#include "journal/split/SplitEntry.h"
#include "partners/MergedPaymentPoster.h"
#include "partners/OpenItemOperations.h"
#include "platform/db/Statement.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <vector>

namespace {

using partnertests::MergedPaymentBook;
using platform::Money;
using testsupport::m;

constexpr int kStepsPerYear = 220;
constexpr int kCheckEvery = 5;
constexpr unsigned kSeed = 20250415;

const int kPartners[] = {100001, 100002, 200001, 200003};

// An item a payment can settle: its number, voucher and open amount in its currency.
struct Payable {
    int opNr = 0;
    QString beleg;
    Money open;
};

class ItemsRandomRun : public testsupport::BatchBookkeepingOn<MergedPaymentBook>, public testing::TestWithParam<bool> {
public:
    ItemsRandomRun()
        : BatchBookkeepingOn(withAutoBelegNr(GetParam() ? cashBasisSettings() : settings()))
        , closing_(session(), prompts())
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
        addReducedRate();
        execute(QStringLiteral("update Konto set Kennzahl = '235' where Konto_Nr = 3800"));
        execute(QStringLiteral("update Konto set Kennzahl = '400' where Konto_Nr = 1170"));
        testsupport::YearBookkeeping::addClosingAccounts(*this);
        if (!reload())
            throw std::runtime_error("the posting engine did not start again");
        stapel().Button_NeueBuchung_Click();
    }

    // What the effective returns of the spring's two quarters find wrong.
    QStringList returnDisagreements(int year)
    {
        QStringList found;
        closing::VatStatementCore core(session());
        for (int quarter = 1; quarter <= 2; ++quarter) {
            const auto computed = core.compute(closing::VatMethod::Effektiv, closing::PeriodBuilder::quarter(year, quarter));
            if (!computed)
                found << QStringLiteral("%1 quarter %2: no return").arg(year).arg(quarter);
            else
                for (const QString& line : computed->disagreements)
                    found << QStringLiteral("%1 quarter %2: %3").arg(year).arg(quarter).arg(line);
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

    static std::string outcomeText(const posting::PostingOutcome& outcome)
    {
        return outcome.committed() ? "posted" : "refused: " + outcome.message.toStdString();
    }

    // A second rate, so that invoices and split vouchers of two rates are settled every way: sales
    // at 2.5 % on 3210 (312) with V25 or V25N, the tax on 2205 (3125), credit notes with G25.
    void addReducedRate()
    {
        addKonto(3210, QStringLiteral("Warenertrag reduzierter Satz"), 4);
        addKonto(2205, QStringLiteral("Geschuldete MWST reduzierter Satz"), 2);
        addCodeAt(2.5, QStringLiteral("V25"), 0, 2205);
        addCodeAt(2.5, QStringLiteral("V25N"), 0, 2205, 1);
        addCodeAt(2.5, QStringLiteral("G25"), 0, 2205, 0, 1);
        execute(QStringLiteral("update Konto set Kennzahl = '312' where Konto_Nr = 3210"));
        execute(QStringLiteral("update Konto set Kennzahl = '3125' where Konto_Nr = 2205"));
    }

    // A debtor's sale always bears its tax, or the return could not place it on a rate: at 7.7 %
    // on 3200 or at 2.5 % on 3210, gross or net.
    struct Sale {
        int account;
        QString code;
    };
    Sale sale()
    {
        const bool reduced = chance(40);
        const QString code = QString::fromLatin1(reduced ? "V25" : "V77") + (chance(50) ? QStringLiteral("N") : QString());
        return {reduced ? 3210 : 3200, code};
    }

    std::string invoice(const QString& beleg, int partner, const QDate& date)
    {
        const QStringList purchaseCodes{QString(), QStringLiteral("E77"), QStringLiteral("E77N"), QStringLiteral("B77")};
        const Sale sold = sale();
        const QString code = isDebtor(partner) ? sold.code : purchaseCodes[pick(static_cast<int>(purchaseCodes.size()))];
        posting::Booking r = invoiceRequest(partner, beleg, amount(), code);
        if (isDebtor(partner))
            r.Haben = sold.account;
        r.BelegDatum = date;
        const auto outcome = post(r);
        return "invoice " + beleg.toStdString() + " " + r.BasisBetrag.toString().toStdString() + " code '"
               + code.toStdString() + "' " + outcomeText(outcome);
    }

    std::string pay(int step, int partner, const Payable& item, const QDate& date)
    {
        posting::Booking r = payment(partner, item.beleg, paying(item.open), isForeign(partner) ? 1025 : 1020);
        r.Beleg_Nr = QStringLiteral("Z%1").arg(step);
        r.BelegDatum = date;
        const auto outcome = post(r);
        return "payment of " + item.beleg.toStdString() + " " + r.BasisBetrag.toString().toStdString() + " "
               + outcomeText(outcome);
    }

    // A debtor's credit note on the revenue or on the reduction account 3800, naming its invoice
    // (`named`) or making a credit item of its own; a creditor's with or without acquisition tax.
    std::string creditNote(const QString& beleg, int partner, const std::optional<Payable>& named, Money credited,
                           const QDate& date)
    {
        const bool debtor = isDebtor(partner);
        // A debtor's credit at one of the two rates, on its revenue or on 3800.
        const bool reduced = chance(40);
        const QString code = debtor ? (reduced ? QStringLiteral("G25") : QStringLiteral("G77"))
                                    : chance(50) ? QString() : QStringLiteral("B77");
        const int account = chance(50) ? (reduced ? 3210 : 3200) : 3800;
        posting::Booking r = debtor ? request(account, partner, "0", code) : request(partner, 4000, "0", code);
        r.BasisBetrag = credited;
        if (isForeign(partner))
            r.FWBetrag = credited;
        r.Beleg_Nr = beleg;
        if (named)
            r.OPBeleg_Nr = named->beleg;
        r.BelegDatum = date;
        const auto outcome = post(r);
        return "credit note " + beleg.toStdString() + " "
               + (named ? "on " + named->beleg.toStdString() : std::string("of its own")) + " "
               + credited.toString().toStdString() + (debtor ? " to " + std::to_string(r.Soll) : std::string())
               + " code '" + code.toStdString() + "' " + outcomeText(outcome);
    }

    std::string creditNote(int step, int partner, const Payable& item, const QDate& date)
    {
        const Money credited = item.open.scaled(1.0, chance(30) ? 1.0 : 3.0).roundedToCents();
        const bool named = !isDebtor(partner) || chance(60);
        return creditNote(QStringLiteral("G%1").arg(step), partner, named ? std::optional<Payable>(item) : std::nullopt,
                          credited, date);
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
        w.cxDateEdit1 = date;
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
                  partial ? std::optional<Money>(part) : std::nullopt, date);
        } catch (const std::runtime_error&) {
            return "merge of " + item.beleg.toStdString() + " refused";
        }
        if (!isDebtor(partner))
            prompts().expectQuestion(true, partners::kKeinCreditTransferText);
        const bool posted = buchen(partner, {item.opNr}, QStringLiteral("M%1").arg(step), date);
        return "merged payment of " + item.beleg.toStdString() + (partial ? " in part " + part.toString().toStdString() : " in full")
               + (posted ? " posted" : " refused: " + prompts().lastMessage().toStdString());
    }

    // Types an amount into the batch window's entry line: the foreign amount for a partner kept in
    // euros (its base follows at the table's rate), else the base amount.
    void typeAmount(int partner, Money value)
    {
        journal::TBookingStapel& s = stapel();
        if (isForeign(partner)) {
            s.eFWBetrag.setValue(value);
            s.eFWBetragExit();
        } else {
            s.eBasisBetrag.setValue(value);
        }
    }

    // A payment of one of the debtor's items, pending in the batch window ("OPBeleg Nr" first).
    std::string pendingPayment(int partner, const Payable& item, const QDate& date)
    {
        journal::TBookingStapel& s = stapel();
        const Money paid = paying(item.open);
        enter(date, isForeign(partner) ? 1025 : 1020, partner, "0", QStringLiteral("-"));
        s.eOPBeleg_Nr.Text = item.beleg;
        s.eOPBeleg_NrExit();
        typeAmount(partner, paid);
        const journal::SaveResult saved = s.OKBtnClick();
        return ", a payment of " + item.beleg.toStdString() + " " + paid.toString().toStdString()
               + (saved == journal::SaveResult::Saved ? " pending" : " refused: " + prompts().lastMessage().toStdString());
    }

    // A split voucher of the batch window: two to four invoice lines to a debtor on 3200, each with
    // its own code, posted by "Stapel buchen", now and then beside a payment pending in the batch.
    // Now and then, while its lines wait, an invoice or a credit item of the debtor is posted under
    // its voucher in the engine: the split takes that item in.
    std::string splitVoucher(int step, int partner, const QDate& date)
    {
        journal::TBookingStapel& s = stapel();
        journal::split::SplitEntry& split = s.Split();
        std::vector<Money> lines(2 + pick(3));
        Money total;
        for (Money& line : lines) {
            line = amount();
            total += line;
        }
        split.ceTotalSplitBetrag.setValue(total);
        split.cHabenSplit = true;
        s.cHabenSplitClick();
        const bool typedMeanwhile = chance(25);
        std::string done = std::to_string(lines.size()) + " lines, " + total.toString().toStdString();
        QString voucher;
        for (const Money& line : lines) {
            const Sale sold = sale();
            enter(date, partner, sold.account, "0", sold.code);
            typeAmount(partner, line);
            if (s.OKBtnClick() != journal::SaveResult::Saved) {
                // The window takes every line a bookkeeper types this way.
                done += ", a line refused: " + prompts().lastMessage().toStdString();
                ADD_FAILURE() << done;
                s.bExitSplitClick();
                break;
            }
            if (!voucher.isEmpty())
                continue;
            // The first line saved draws the voucher.
            voucher = s.eBeleg_Nr;
            if (typedMeanwhile) {
                done += ", typed under it meanwhile: ";
                done += chance(50) ? invoice(voucher, partner, date)
                                   : creditNote(voucher, partner, std::nullopt, amount().scaled(1.0, 4.0).roundedToCents(), date);
            }
        }
        done = "split voucher " + voucher.toStdString() + " of " + done;
        const std::vector<Payable> items = payables(partner);
        if (!items.empty() && chance(40))
            done += pendingPayment(partner, items[pick(static_cast<int>(items.size()))], date);
        const std::size_t pending = pendingRows().size();
        batch().bBookingOutClick();
        const std::size_t left = pendingRows().size();
        EXPECT_EQ(left, 0u) << done << ": " << prompts().lastMessage().toStdString();
        return done + (left == 0 ? " posted" : ", " + std::to_string(left) + " of " + std::to_string(pending) + " left: "
                                                   + prompts().lastMessage().toStdString());
    }

    // A payment of a euro item entered in the batch window from the franc bank: the item named, the
    // foreign amount paid, and the base amount the bank booked typed over the window's conversion
    // (up to 5 % off the table's rate either way), posted by "Stapel buchen": the bank gets what
    // was typed, the item goes at its own base amount, the difference is an exchange gain or loss.
    std::string batchEuroPayment(int partner, const Payable& item, const QDate& date)
    {
        journal::TBookingStapel& s = stapel();
        const bool debtor = isDebtor(partner);
        enter(date, debtor ? 1020 : partner, debtor ? partner : 1020, "0", QStringLiteral("-"));
        s.eOPBeleg_Nr.Text = item.beleg;
        s.eOPBeleg_NrExit();
        const Money paid = paying(item.open);
        typeAmount(partner, paid);
        const Money typed = s.eBasisBetrag.Value().scaled(95.0 + pick(11), 100.0).roundedToCents();
        s.eBasisBetrag.setValue(typed);
        std::string done = "batch payment of " + item.beleg.toStdString() + " EUR " + paid.toString().toStdString()
                           + " typed CHF " + typed.toString().toStdString();
        if (s.OKBtnClick() != journal::SaveResult::Saved)
            return done + " refused: " + prompts().lastMessage().toStdString();
        batch().bBookingOutClick();
        const std::size_t left = pendingRows().size();
        EXPECT_EQ(left, 0u) << done << ": " << prompts().lastMessage().toStdString();
        return done + (left == 0 ? " posted" : " left: " + prompts().lastMessage().toStdString());
    }

    bool isForeign(int partner) const { return partner == 100002 || partner == 200003; }

    // "OP löschen" of one of the partner's items in the open-item window, on the step's date: its
    // rest written off, or settled outside the items, for which a payment naming no item was booked
    // first (the partner's credit item, deleted with it: nothing is left open, nothing is asked). A
    // partner in euros has its item written off: paid outside at today's rate, the two items would
    // leave the rate's difference unbooked.
    std::string deletion(int step, int partner, const Payable& item, const QDate& date)
    {
        const bool writtenOff = isForeign(partner) || chance(50);
        std::vector<int> numbers{item.opNr};
        std::string done = "deletion of " + item.beleg.toStdString() + " " + item.open.toString().toStdString();
        if (!writtenOff) {
            posting::Booking r = payment(partner, QString(), item.open);
            r.Beleg_Nr = QStringLiteral("A%1").arg(step);
            r.BelegDatum = date;
            const auto outcome = post(r);
            done += ", paid outside the items " + outcomeText(outcome);
            const std::optional<books::OpenItemRow> credit = this->item(partner, *r.Beleg_Nr);
            if (!outcome.committed() || !credit)
                return done;
            numbers.push_back(credit->OP_Nr);
        }
        partners::OpenItemWindow& w = window(partner);
        w.entryClick();
        w.selectionChanged(partner, numbers, numbers.back());
        w.cxDateEdit1 = date;
        prompts().expectQuestion(true, partners::kOpLoeschenText);
        if (writtenOff)
            prompts().expectQuestion(platform::Answer::Yes, QStringLiteral("Was ist mit diesem Betrag geschehen?"));
        const bool deleted = w.bDelClick();
        EXPECT_TRUE(prompts().pendingExpectations().isEmpty()) << done;
        return done + (writtenOff ? ", written off" : ", settled outside")
               + (deleted ? " done" : " refused: " + prompts().lastMessage().toStdString());
    }

    // One step of the run, dated `date`.
    std::string step(int step, const QDate& date)
    {
        const int partner = kPartners[pick(4)];
        clock().set(date);
        const std::vector<Payable> items = payables(partner);
        const int kind = items.empty() ? pick(5) : pick(15);
        const auto anyItem = [&] { return items[pick(static_cast<int>(items.size()))]; };
        std::string done;
        if (kind < 4)
            done = invoice(QStringLiteral("R%1").arg(step), partner, date);
        else if (kind < 5)
            done = isDebtor(partner) ? splitVoucher(step, partner, date) : invoice(QStringLiteral("R%1").arg(step), partner, date);
        else if (kind < 7)
            done = pay(step, partner, anyItem(), date);
        else if (kind < 9)
            done = creditNote(step, partner, anyItem(), date);
        else if (kind < 10 && hasCredit(partner))
            done = offset(partner, date);
        else if (kind < 11 && isDebtor(partner))
            done = splitVoucher(step, partner, date);
        else if (kind < 12 && isForeign(partner))
            done = batchEuroPayment(partner, anyItem(), date);
        else if (kind == 14)
            done = deletion(step, partner, anyItem(), date);
        else
            done = merged(step, partner, anyItem(), date);
        prompts().clearMessages();
        return "step " + std::to_string(step) + ", partner " + std::to_string(partner) + ": " + done + "\n";
    }

    // Closes the year into the new period's file and goes on there.
    void closeYear()
    {
        const auto outcome = closing_.close(testsupport::YearBookkeeping::Eigenkapital,
                                            testsupport::YearBookkeeping::Gewinnvortrag, QStringLiteral("Folgejahr"),
                                            QStringLiteral("2025"));
        ASSERT_EQ(outcome, closing::PeriodClosing::Outcome::Closed) << prompts().messages().join(u'\n').toStdString();
        prompts().clearMessages();
        ASSERT_TRUE(reload());
        stapel().Button_NeueBuchung_Click();
        restartInvariants();
    }

    testsupport::YearClosing closing_;
    std::mt19937 random_{kSeed};
};

TEST_P(ItemsRandomRun, ItemsEqualTheirAccountsThroughTheYearAndIntoTheNext)
{
    for (const int year : {2025, 2026}) {
        SCOPED_TRACE(year);
        if (year == 2026) {
            closeYear();
            if (HasFatalFailure())
                return;
        }
        std::string sinceCheck;
        for (int i = 0; i < kStepsPerYear; ++i) {
            const int number = (year - 2025) * kStepsPerYear + i;
            if (i % 50 == 25)
                setExchangeRate(1.0 + pick(20) / 100.0);
            sinceCheck += step(number, QDate(year, 3, 1).addDays(pick(40)));
            // The interim accounts hold exactly what the open items have parked, and every
            // quarter's return passes the form's checks, after every step.
            QStringList found = cashBasisViolations();
            found << returnDisagreements(year);
            ASSERT_TRUE(found.isEmpty()) << sinceCheck << found.join(QLatin1Char('\n')).toStdString();
            if ((i + 1) % kCheckEvery != 0 && i + 1 != kStepsPerYear)
                continue;
            const QStringList violations = bookViolations();
            ASSERT_TRUE(violations.isEmpty()) << sinceCheck << violations.join(QLatin1Char('\n')).toStdString();
            sinceCheck.clear();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AccrualAndCashBasis, ItemsRandomRun, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "cash_basis" : "accrual"; });

}  // namespace
