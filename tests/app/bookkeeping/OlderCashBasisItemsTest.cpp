// A cash-basis bookkeeping of an older version (testsupport::writeOlderCashBasisBookkeeping), opened
// and so upgraded: what its items left parked stands at the rate of the rows it came from (an
// item of one code at its own rate, one of several codes at each code's), so a credit note at a
// rate cancels its share of the item rate by rate, and the payment of the rest makes exactly the
// rest due.

#include "support/BookkeepingFile.h"
#include "support/TempDatabase.h"
#include "support/TestSession.h"

#include "support/BookInvariants.h"

#include "app/TForm1.h"
#include "app/Session.h"
#include "partners/OpenItemOperations.h"
#include "partners/OpenItemWindow.h"
#include "partners/Partners.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "posting/Poster.h"
#include "support/Amount.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testsupport::m;

platform::Money saldo(platform::db::Connection& connection, int kontoNr)
{
    platform::db::Statement read(connection, QStringLiteral("select Saldo from Konto where Konto_Nr = :K"));
    read.setInt(QStringLiteral("K"), kontoNr).execute();
    const platform::Money found = read.next() ? read.getMoney(0) : platform::Money();
    read.close();
    return found;
}

// The older bookkeeping with a reduction account 3800 and `more` run on it, opened in a session
// (and so upgraded), in a folder of its own.
class OlderBookkeeping {
public:
    explicit OlderBookkeeping(const QString& more = {})
    {
        const QString path = folder_.filePath(QStringLiteral("Aelter.fdb"));
        testsupport::writeOlderCashBasisBookkeeping(path);
        {
            platform::db::Connection older;
            older.attach(testsupport::embeddedParams(path));
            older.executeScript(QStringLiteral(
                "insert into Konto (Konto_Nr, Name, Spalten_Nr) values (1170, 'Vorsteuer', 1);"
                "insert into Konto (Konto_Nr, Name, Spalten_Nr) values (3800, 'Gewährte Skonti', 4);")
                                + more);
        }
        opened_ = test_.session->Form1().Lifecycle().openDatabase(path);
    }
    ~OlderBookkeeping() { EXPECT_TRUE(test_.session->Form1().Lifecycle().sbCloseClick()); }

    bool opened() const { return opened_; }
    std::string said() const { return test_.prompts.messages().join('\n').toStdString(); }
    platform::db::Connection& connection() { return test_.session->UniDBConnection1(); }

    // A credit note of `amount` with `code` on 3800 naming the item `item`, dated 10.03.2025, then
    // the payment of `paid` to 1020 naming it, dated 15.04.2025.
    void creditThenPay(const QString& item, const char* amount, const QString& code, const char* paid)
    {
        posting::Poster poster(*test_.session);
        posting::Booking credit;
        credit.Soll = 3800;
        credit.Haben = 100001;
        credit.BasisBetrag = m(amount);
        credit.MwSt_Code = code;
        credit.BelegDatum = credit.BuchungsDatum = QDate(2025, 3, 10);
        credit.Beleg_Nr = QStringLiteral("G-") + item;
        credit.OPBeleg_Nr = item;
        credit.Text = QStringLiteral("Gutschrift");
        ASSERT_TRUE(poster.post(credit).committed()) << said();
        posting::Booking payment;
        payment.Soll = 1020;
        payment.Haben = 100001;
        payment.BasisBetrag = m(paid);
        payment.MwSt_Code = QString();
        payment.BelegDatum = payment.BuchungsDatum = QDate(2025, 4, 15);
        payment.Beleg_Nr = QStringLiteral("Z-") + item;
        payment.OPBeleg_Nr = item;
        payment.Text = QStringLiteral("Zahlung");
        ASSERT_TRUE(poster.post(payment).committed()) << said();
    }

    // "OP löschen" of the debtor's item `item` in the debtor window on 20.05.2025, its rest written off.
    void writeOff(int debitorNr, int opNr)
    {
        partners::OpenItemWindow& w = test_.session->Partners().DebitorenOP();
        test_.clock().set(QDate(2025, 5, 20));
        w.entryClick();
        w.selectionChanged(debitorNr, {opNr}, opNr);
        w.cxDateEdit1 = QDate(2025, 5, 20);
        test_.prompts.expectQuestion(true, partners::kOpLoeschenText);
        test_.prompts.expectQuestion(platform::Answer::Yes, QStringLiteral("Was ist mit diesem Betrag geschehen?"));
        ASSERT_TRUE(w.bDelClick()) << said();
        ASSERT_TRUE(test_.prompts.pendingExpectations().isEmpty()) << "the question was not asked";
    }

private:
    const QTemporaryDir folder_;
    testsupport::TestSession test_;
    bool opened_ = false;
};

// R-1 of 3'243.00 (3'000.00 on 3200 + 243.00 on 2200, parked) credited 1'081.00 (1'000.00 +
// 81.00 at 8.1 %, on 3800 naming it) and paid 2'162.00: 2'000.00 and 162.00 fall due; the credit
// note's share cancels on the interim accounts, 3800 is never touched. Items R-2 and S-4 keep what
// they hold.
TEST(OlderCashBasisItemsTest, AnOlderItemsParkedShareSettlesAtItsRate)
{
    OlderBookkeeping book;
    ASSERT_TRUE(book.opened()) << book.said();
    book.creditThenPay(QStringLiteral("R-1"), "1081.00", QStringLiteral("SK81"), "2162.00");
    if (testing::Test::HasFatalFailure())
        return;
    platform::db::Connection& connection = book.connection();
    EXPECT_EQ(saldo(connection, 3200), m("3000.00"));   // 1'000.00 released before, 2'000.00 now
    EXPECT_EQ(saldo(connection, 2200), m("243.00"));    // 81.00 before, 162.00 now
    EXPECT_EQ(saldo(connection, 3800), m("0.00"));
    EXPECT_EQ(saldo(connection, 2201), m("418.00"));    // what R-2 and S-4 hold
    EXPECT_EQ(saldo(connection, 3290), m("5500.00"));
    EXPECT_EQ(testsupport::parkedRows(connection),
              (QStringList{"8 2200 2201 324.00 8.1", "8 3400 3290 4000.00 8.1", "9 2200 0 40.50 8.1",
                           "9 3200 0 500.00 8.1", "10 2200 2201 81.00 8.1",
                           "10 2202 2201 13.00 2.6", "10 3400 3290 500.00 2.6", "10 3400 3290 1000.00 8.1"}));
}

// S-4, an item of two rates whose parked rows the older version kept at no rate, credited 102.60
// (100.00 + 2.60) at 2.6 % and paid the rest: the credit cancels against the 2.6 % the item holds,
// so 3800 is never touched, and 1'000.00 / 81.00 at 8.1 % and 400.00 / 10.40 at 2.6 % fall due.
TEST(OlderCashBasisItemsTest, AnOlderItemOfTwoRatesTakesACreditAtOneRateFromThatRate)
{
    OlderBookkeeping book(QStringLiteral(
        "insert into Mehrwertsteuer_EFirma (Code, Beschreibung, MwSt_Prozent, USt_Konto_Nr, Skonto) "
        "values ('GS26', 'Gutschrift reduzierter Satz', 2.6, 2202, 1);"));
    ASSERT_TRUE(book.opened()) << book.said();
    book.creditThenPay(QStringLiteral("S-4"), "102.60", QStringLiteral("GS26"), "1491.40");
    if (testing::Test::HasFatalFailure())
        return;
    platform::db::Connection& connection = book.connection();
    EXPECT_EQ(saldo(connection, 3400), m("1400.00"));
    EXPECT_EQ(saldo(connection, 2200), m("162.00"));    // 81.00 released before, 81.00 now
    EXPECT_EQ(saldo(connection, 2202), m("10.40"));
    EXPECT_EQ(saldo(connection, 3800), m("0.00"));
    EXPECT_EQ(saldo(connection, 2201), m("567.00"));    // what hold
    EXPECT_EQ(saldo(connection, 3290), m("7000.00"));
}

// R-3 (item 9), 1'081.00 (1'000.00 + 81.00 at 8.1 %), whose first payment of 540.50 released all
// it had parked: the upgrade gives it 500.00 and 40.50 of its lines on the real accounts, so its rest
// written off comes off 3800 and 2200 by its rate; the interim accounts keep what the others parked.
TEST(OlderCashBasisItemsTest, AnOlderItemItsFirstPaymentReleasedWholeWritesItsRestOffAtItsRate)
{
    OlderBookkeeping book(QStringLiteral(
        "update Buchhaltung set GewaehrteSkonti_Nr = 3800, GewaehrteSkonti = 'Gewährte Skonti';"));
    ASSERT_TRUE(book.opened()) << book.said();
    platform::db::Connection& connection = book.connection();
    const testsupport::BookInvariants invariants(connection);
    book.writeOff(100001, 9);
    if (testing::Test::HasFatalFailure())
        return;
    EXPECT_EQ(saldo(connection, 3800), m("-500.00"));
    EXPECT_EQ(saldo(connection, 2200), m("40.50"));
    EXPECT_EQ(saldo(connection, 2201), m("661.00"));
    EXPECT_EQ(saldo(connection, 3290), m("8500.00"));
    EXPECT_EQ(saldo(connection, 100001), m("4837.00"));
    EXPECT_EQ(invariants.violations(), QStringList());
}

}  // namespace
