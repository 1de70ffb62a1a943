#pragma once

#include "MergedPaymentFixture.h"

#include "support/BatchBookkeepingOn.h"

#include "closing/StatementPeriod.h"
#include "closing/VatStatement.h"
#include "journal/split/SplitEntry.h"
#include "partners/MergedPaymentPoster.h"
#include "partners/OpenItemOperations.h"
#include "platform/db/Statement.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <optional>
#include <tuple>
#include <vector>

namespace partnertests {

// The merged payments' bookkeeping of 2025 with the batch window, typed vouchers, and sales at two
// rates: 3400 (figure 303) with AU81 to 2200 (3035), 3410 (313) with AU26 to 2202 (3135); the
// credit codes GS81 and GS26 take the tax back, reductions go to 3800 (235); EV81 and EV26 book
// input tax at 8.1 % and 2.6 % to 1170 (400); 3430 (230) takes turnover without VAT. Debtor 100001 has 2 % discount
// within 10 days. The open-item windows' "Verrechnen" and "OP löschen" and the batch window are
// played as a bookkeeper plays them.
class TwoRatesBook : public testsupport::BatchBookkeepingOn<MergedPaymentBook> {
public:
    static constexpr int kDebtor = 100001;

    explicit TwoRatesBook(bool cashBasis)
        : BatchBookkeepingOn(cashBasis ? cashBasisSettings() : settings())
    {
        addKonto(2202, QStringLiteral("Geschuldete MWST reduzierter Satz"), 2);
        addKonto(3400, QStringLiteral("Dienstleistungsertrag"), 4);
        addKonto(3410, QStringLiteral("Ertrag reduzierter Satz"), 4);
        addCodeAt(8.1, QStringLiteral("AU81"), 0, 2200);
        addCodeAt(2.6, QStringLiteral("AU26"), 0, 2202);
        addCodeAt(8.1, QStringLiteral("GS81"), 0, 2200, 0, 1);
        addCodeAt(2.6, QStringLiteral("GS26"), 0, 2202, 0, 1);
        addCodeAt(8.1, QStringLiteral("EV81"), 1170, 0);
        addCodeAt(2.6, QStringLiteral("EV26"), 1170, 0);
        addKonto(3430, QStringLiteral("Ertrag von der Steuer ausgenommen"), 4);
        platform::db::Statement figure(connection(), QStringLiteral("update Konto set Kennzahl = :Kennzahl where Konto_Nr = :Konto"));
        for (const auto& [konto, kennzahl] : {std::pair(3400, "303"), std::pair(3410, "313"), std::pair(2200, "3035"),
                                              std::pair(2202, "3135"), std::pair(3800, "235"), std::pair(1170, "400"),
                                              std::pair(3430, "230")})
            figure.setString(QStringLiteral("Kennzahl"), QString::fromLatin1(kennzahl)).setInt(QStringLiteral("Konto"), konto).execute();
        if (!reload())
            throw std::runtime_error("the posting engine did not start again");
        stapel().Button_NeueBuchung_Click();
    }

    // The effective return of a quarter of 2025.
    closing::VatReturn quarter(int q)
    {
        closing::VatStatementCore core(session());
        return core.compute(closing::VatMethod::Effektiv, closing::PeriodBuilder::quarter(2025, q)).value_or(closing::VatReturn{});
    }

    // What is wrong with the books: the invariants, what the interim accounts hold against what the
    // items have parked, and what each quarter's return fails of the form's checks.
    QStringList unsound()
    {
        QStringList found = bookViolations();
        found << cashBasisViolations();
        for (int q = 1; q <= 4; ++q)
            for (const QString& line : quarter(q).disagreements)
                found << QStringLiteral("quarter %1: %2").arg(q).arg(line);
        return found;
    }

    // One line typed into the batch window under `beleg`, naming the item `opBeleg` where it pays
    // one, and posted at once by "Stapel buchen".
    void batchLine(const QDate& date, int soll, int haben, const char* amount, const QString& code, const QString& beleg,
                   const QString& opBeleg = {})
    {
        journal::TBookingStapel& s = stapel();
        enter(date, soll, haben, "0", code.isEmpty() ? QStringLiteral("-") : code);
        s.eBeleg_Nr = beleg;
        if (!opBeleg.isEmpty()) {
            s.eOPBeleg_Nr.Text = opBeleg;
            s.eOPBeleg_NrExit();
        }
        s.eBasisBetrag.setText(QString::fromLatin1(amount));
        ASSERT_EQ(s.OKBtnClick(), journal::SaveResult::Saved) << prompts().lastMessage().toStdString();
        batch().bBookingOutClick();
        ASSERT_TRUE(pendingRows().empty()) << prompts().lastMessage().toStdString();
    }

    // One line of a split voucher: its amount, its revenue or expense account and its VAT code
    // ("-" for none).
    struct SplitLine {
        const char* amount;
        int account;
        const char* code;
    };
    // 1'081.00 with AU81 on 3400 and 513.00 with AU26 on 3410, one item of 1'594.00.
    static std::vector<SplitLine> twoRates() { return {{"1081.00", 3400, "AU81"}, {"513.00", 3410, "AU26"}}; }

    // The split voucher `beleg` of the batch window to the partner (a debtor's invoice of credit
    // lines, a creditor's of debit lines), one item of the lines' sum.
    void splitVoucher(const QDate& date, const QString& beleg, const std::vector<SplitLine>& lines = twoRates(),
                      int partner = kDebtor)
    {
        journal::TBookingStapel& s = stapel();
        platform::Money total;
        for (const SplitLine& line : lines)
            total += testsupport::m(line.amount);
        s.Split().ceTotalSplitBetrag.setValue(total);
        const bool debtor = isDebtor(partner);
        if (debtor) {
            s.Split().cHabenSplit = true;
            s.cHabenSplitClick();
        } else {
            s.Split().cSollSplit = true;
            s.cSollSplitClick();
        }
        for (const SplitLine& line : lines) {
            enter(date, debtor ? partner : line.account, debtor ? line.account : partner, line.amount,
                  QString::fromLatin1(line.code));
            s.eBeleg_Nr = beleg;
            ASSERT_EQ(s.OKBtnClick(), journal::SaveResult::Saved) << prompts().lastMessage().toStdString();
        }
        batch().bBookingOutClick();
        ASSERT_TRUE(pendingRows().empty()) << prompts().lastMessage().toStdString();
    }

    // "Zahlen" of the partner's items `itemBelege`, chosen together, through 1020 with the window's
    // proposal, or in part (`part`, in the items' currency), and "Buchen" under `beleg` on `date`.
    void payInWindow(const QDate& date, const QString& beleg, const QStringList& itemBelege, int partner = kDebtor,
                     std::optional<platform::Money> part = std::nullopt)
    {
        clock().set(date);
        std::vector<int> opNrs;
        for (const QString& itemBeleg : itemBelege)
            opNrs.push_back(item(partner, itemBeleg).value().OP_Nr);
        merge(partner, opNrs, 1020, part, date);
        // The lead is the one of them left; the others went into it.
        int lead = 0;
        for (const QString& itemBeleg : itemBelege)
            if (const auto kept = item(partner, itemBeleg))
                lead = kept->OP_Nr;
        // A creditor's payment orders were not sent as a file: posted all the same.
        if (!isDebtor(partner))
            prompts().expectQuestion(true, partners::kKeinCreditTransferText);
        ASSERT_TRUE(buchen(partner, {lead}, beleg, date)) << prompts().lastMessage().toStdString();
    }

    // One line of a voucher typed into the batch window without a VAT code: accounts, amount and
    // the item it names.
    struct BatchLine {
        int soll;
        int haben;
        const char* amount;
        QString opBeleg;
    };
    // The lines typed under `beleg` and posted together by "Stapel buchen".
    void batchVoucher(const QDate& date, const QString& beleg, const std::vector<BatchLine>& lines)
    {
        journal::TBookingStapel& s = stapel();
        for (const BatchLine& line : lines) {
            enter(date, line.soll, line.haben, "0", QStringLiteral("-"));
            s.eBeleg_Nr = beleg;
            s.eOPBeleg_Nr.Text = line.opBeleg;
            s.eOPBeleg_NrExit();
            s.eBasisBetrag.setText(QString::fromLatin1(line.amount));
            ASSERT_EQ(s.OKBtnClick(), journal::SaveResult::Saved) << prompts().lastMessage().toStdString();
        }
        batch().bBookingOutClick();
        ASSERT_TRUE(pendingRows().empty()) << prompts().lastMessage().toStdString();
    }

    // "Verrechnen" in the partner's window of its items with these vouchers (all for none) on
    // the "Datum" typed, the clock at `today`.
    void offset(const QDate& datum, const QDate& today, const QStringList& belege = {}, int partner = kDebtor)
    {
        partners::OpenItemWindow& w = choose(today, belege, partner);
        w.cxDateEdit1 = datum;
        ASSERT_TRUE(w.bVerrechnenClick()) << prompts().lastMessage().toStdString();
    }

    // "OP löschen" of those items on the "Datum" typed, their rest written off (Yes) or settled
    // outside the items (No); with `rest` nullopt the window must not ask (nothing is left open).
    void remove(const QDate& datum, const QDate& today, const QStringList& belege, std::optional<platform::Answer> rest,
                int partner = kDebtor)
    {
        partners::OpenItemWindow& w = choose(today, belege, partner);
        w.cxDateEdit1 = datum;
        prompts().expectQuestion(true, partners::kOpLoeschenText);
        if (rest)
            prompts().expectQuestion(*rest, QStringLiteral("Was ist mit diesem Betrag geschehen?"));
        ASSERT_TRUE(w.bDelClick()) << prompts().lastMessage().toStdString();
        ASSERT_TRUE(prompts().pendingExpectations().isEmpty()) << "the question was not asked";
        ASSERT_TRUE(prompts().unexpected().isEmpty()) << prompts().unexpected().join('\n').toStdString();
    }

    // The last question asked: "OP löschen"'s about what the chosen items leave open.
    QString lastQuestion() { return prompts().questionsAsked().isEmpty() ? QString() : prompts().questionsAsked().back(); }

private:
    partners::OpenItemWindow& choose(const QDate& today, const QStringList& belege, int partner)
    {
        clock().set(today);
        std::vector<int> chosen;
        platform::db::Statement items(connection(), isDebtor(partner)
            ? QStringLiteral("select OP_Nr, Beleg from Debitoren_OP where Debitor_Nr = :D order by OP_Nr")
            : QStringLiteral("select OP_Nr, Beleg from Kreditoren_OP where Kreditor_Nr = :D order by OP_Nr"));
        for (items.setInt(QStringLiteral("D"), partner).execute(); items.next();)
            if (belege.isEmpty() || belege.contains(items.getString(1)))
                chosen.push_back(static_cast<int>(items.getInt(0)));
        items.close();
        EXPECT_FALSE(chosen.empty());
        partners::OpenItemWindow& w = window(partner);
        w.entryClick();
        w.selectionChanged(partner, chosen, chosen.empty() ? 0 : chosen.back());
        return w;
    }
};

}  // namespace partnertests
