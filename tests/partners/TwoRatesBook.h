#pragma once

#include "MergedPaymentFixture.h"

#include "support/BatchBookkeepingOn.h"

#include "closing/StatementPeriod.h"
#include "closing/VatStatement.h"
#include "journal/split/SplitEntry.h"
#include "partners/OpenItemOperations.h"
#include "platform/db/Statement.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>
#include <vector>

namespace partnertests {

// The merged payments' bookkeeping of 2025 with the batch window, typed vouchers, and sales at two
// rates: 3400 (figure 303) with AU81 to 2200 (3035), 3410 (313) with AU26 to 2202 (3135); the
// credit codes GS81 and GS26 take the tax back, reductions go to 3800 (235); EV81 books input tax
// at 8.1 % to 1170 (400). Debtor 100001 has 2 % discount within 10 days. The debtor window's
// "Verrechnen" and "OP löschen" and the batch window are played as a bookkeeper plays them.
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
        platform::db::Statement figure(connection(), QStringLiteral("update Konto set Kennzahl = :Kennzahl where Konto_Nr = :Konto"));
        for (const auto& [konto, kennzahl] : {std::pair(3400, "303"), std::pair(3410, "313"), std::pair(2200, "3035"),
                                              std::pair(2202, "3135"), std::pair(3800, "235"), std::pair(1170, "400")})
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

    // The split voucher `beleg` of the batch window to the debtor: 1'081.00 with AU81 on 3400 and
    // 513.00 with AU26 on 3410, one item of 1'594.00.
    void splitVoucher(const QDate& date, const QString& beleg)
    {
        journal::TBookingStapel& s = stapel();
        s.Split().ceTotalSplitBetrag.setValue(testsupport::m("1594.00"));
        s.Split().cHabenSplit = true;
        s.cHabenSplitClick();
        for (const auto& [amount, revenue, code] : {std::tuple("1081.00", 3400, "AU81"), std::tuple("513.00", 3410, "AU26")}) {
            enter(date, kDebtor, revenue, amount, QString::fromLatin1(code));
            s.eBeleg_Nr = beleg;
            ASSERT_EQ(s.OKBtnClick(), journal::SaveResult::Saved) << prompts().lastMessage().toStdString();
        }
        batch().bBookingOutClick();
        ASSERT_TRUE(pendingRows().empty()) << prompts().lastMessage().toStdString();
    }

    // "Zahlen" of the debtor's item `itemBeleg` through 1020 with the window's proposal, and "Buchen"
    // under `beleg` on `date`.
    void payInWindow(const QDate& date, const QString& beleg, const QString& itemBeleg)
    {
        clock().set(date);
        const int opNr = item(kDebtor, itemBeleg).value().OP_Nr;
        merge(kDebtor, opNr, 1020, std::nullopt, date);
        ASSERT_TRUE(buchen(kDebtor, {opNr}, beleg, date)) << prompts().lastMessage().toStdString();
    }

    // "Verrechnen" in the debtor window of the debtor's items with these vouchers (all for none) on
    // the "Datum" typed, the clock at `today`.
    void offset(const QDate& datum, const QDate& today, const QStringList& belege = {})
    {
        partners::OpenItemWindow& w = choose(today, belege);
        w.cxDateEdit1 = datum;
        ASSERT_TRUE(w.bVerrechnenClick()) << prompts().lastMessage().toStdString();
    }

    // "OP löschen" of those items on the "Datum" typed, their rest written off (Yes) or settled
    // outside the items (No).
    void remove(const QDate& datum, const QDate& today, const QStringList& belege, platform::Answer rest)
    {
        partners::OpenItemWindow& w = choose(today, belege);
        w.cxDateEdit1 = datum;
        prompts().expectQuestion(true, partners::kOpLoeschenText);
        prompts().expectQuestion(rest, QStringLiteral("Was ist mit diesem Betrag geschehen?"));
        ASSERT_TRUE(w.bDelClick()) << prompts().lastMessage().toStdString();
        ASSERT_TRUE(prompts().pendingExpectations().isEmpty()) << "the question was not asked";
    }

private:
    partners::OpenItemWindow& choose(const QDate& today, const QStringList& belege)
    {
        clock().set(today);
        std::vector<int> chosen;
        platform::db::Statement items(connection(), QStringLiteral(
            "select OP_Nr, Beleg from Debitoren_OP where Debitor_Nr = :D order by OP_Nr"));
        for (items.setInt(QStringLiteral("D"), kDebtor).execute(); items.next();)
            if (belege.isEmpty() || belege.contains(items.getString(1)))
                chosen.push_back(static_cast<int>(items.getInt(0)));
        items.close();
        EXPECT_FALSE(chosen.empty());
        partners::OpenItemWindow& w = window(kDebtor);
        w.entryClick();
        w.selectionChanged(kDebtor, chosen, chosen.empty() ? 0 : chosen.back());
        return w;
    }
};

}  // namespace partnertests
