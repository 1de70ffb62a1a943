// A split voucher posted whole by "Stapel buchen": its lines through the engine, merged into one
// booking "Split-Buchung" with a position per line, one ledger row on the sum account and one on
// the collective account, and one open item carrying the lines' VAT shares; or nothing at all.

#include "support/BatchBookkeepingOn.h"
#include "support/BookInvariants.h"

#include "books/BooksChanged.h"
#include "books/datamodule/TDataModule1.h"
#include "journal/BatchPosting.h"
#include "journal/split/SplitMerge.h"
#include "journal/split/SplitVoucherPosting.h"
#include "platform/db/TransactionGuard.h"
#include "books/Messages.h"
#include "platform/db/Statement.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using journal::split::MergeItem;
using journal::split::MergedSlots;
using testsupport::m;

template <typename Books>
class SplitVoucher : public Books {
protected:
    using Books::Books;
    // A line of the voucher SP-9: the debtor debited, a revenue account credited with V77.
    void debtorLine(const char* amount, int revenue = 3200, const QString& code = QStringLiteral("V77"))
    {
        static int nr = 7000;
        books::CBuchungRow row;
        row.CBuchung_Nr = ++nr;
        row.BelegDatum = QDate(2025, 3, 10);
        row.BuchungsDatum = QDate(2025, 3, 10);
        row.Text1 = QStringLiteral("Zeile %1").arg(QString::fromLatin1(amount));
        row.Beleg_Nr = QStringLiteral("SP-9");
        row.Soll = this->label(100001);
        row.Haben = this->label(revenue);
        row.SollKonto_Nr = 100001;
        row.HabenKonto_Nr = revenue;
        row.BasisBetrag = testsupport::m(amount);
        row.MwSt_Code = code;
        row.Split = 1;
        this->session().DataModule1().PendingBookings().insert(row);
    }
    void debtorInfoRow()
    {
        this->execute(QStringLiteral("insert into SBookingInfo (ID, Beleg, ContoType, SumConto, FW, SollHaben, BuchungsDatum, "
                               "BelegDatum, SumContoName, SumContoSpalte) values (1, 'SP-9', 'D', 100001, 0, 'S', "
                               "'2025-03-10', '2025-03-10', 'Kunde AG', 1)"));
    }
    QString cell(const QString& sql)
    {
        platform::db::Statement s(this->connection(), sql);
        s.execute();
        const QString text = s.next() && !s.isNull(0) ? s.getString(0) : QString();
        s.close();
        return text;
    }
    int count(const QString& sql) { return cell(sql).toInt(); }
};

class SplitPosting : public SplitVoucher<testsupport::BareBatchBookkeeping>, public testing::Test {};

// Under the cash basis (VAT on what is received).
class CashBasisBooks : public testsupport::BatchWindowsOn<testsupport::PostingBookkeeping> {
public:
    CashBasisBooks() : BatchWindowsOn(cashBasisSettings()) {}
};
class SplitCashBasis : public SplitVoucher<CashBasisBooks>, public testing::Test {};

// Each line with VAT parks its own VAT and revenue rows, also one whose tax rounds to 0.00 (0.05
// at 7.7 %), which the item holds at its rate; a line without VAT on the same revenue account
// keeps its row where it is.
TEST_F(SplitCashBasis, EachLineParksOnlyItsOwnRows)
{
    testsupport::BookInvariants books(connection());
    debtorLine("107.70");
    debtorLine("0.05");
    debtorLine("50.00", 3200, QString());
    debtorInfoRow();
    batch().bBookingOutClick();
    EXPECT_TRUE(prompts().messages().isEmpty()) << prompts().lastMessage().toStdString();
    EXPECT_EQ(rows("Buchung"), 1);
    EXPECT_EQ(cell(QStringLiteral("select sum(SHBasis) from KontoPosition where Konto_Nr = 2201")), QStringLiteral("7.7000"));
    EXPECT_EQ(cell(QStringLiteral("select sum(SHBasis) from KontoPosition where Konto_Nr = 3290")), QStringLiteral("100.0500"));
    EXPECT_EQ(cell(QStringLiteral("select sum(SHBasis) from KontoPosition where Konto_Nr = 3200")), QStringLiteral("50.0000"));
    EXPECT_EQ(cell(QStringLiteral("select sum(BasisBetrag) from DOP_IstV where Konto_Nr = 3200 and MwSt_Prozent = 7.7 "
                                  "and IstVKonto_Nr = 3290")),
              QStringLiteral("100.0500"));
    EXPECT_EQ(cell(QStringLiteral("select ErtragsKonto_Nr from KontoPosition where Konto_Nr = 3290")), QStringLiteral("3200"));
    EXPECT_EQ(books.violations(), QStringList());
}

TEST_F(SplitPosting, ADebtorVoucherBecomesOneBookingOneItemAndOneRowPerAccount)
{
    setTerms(100001, {.skontoTage = 10, .skontoSatz = 2.0});
    testsupport::BookInvariants books(connection());
    debtorLine("107.70");
    debtorLine("215.40");
    debtorInfoRow();

    batch().bBookingOutClick();

    EXPECT_TRUE(prompts().messages().isEmpty()) << prompts().lastMessage().toStdString();
    EXPECT_EQ(rows("CBuchung"), 0);
    EXPECT_EQ(rows("SBookingInfo"), 0);
    ASSERT_EQ(rows("Buchung"), 1);
    EXPECT_EQ(cell(QStringLiteral("select Text1 from Buchung")), QStringLiteral("Split-Buchung"));
    EXPECT_EQ(cell(QStringLiteral("select BasisBetrag from Buchung where Split = 1 and SollKonto_Nr = 100001")),
              QStringLiteral("323.1000"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from BookingPositions p join Buchung b on b.Buchung_Nr = p.Booking_Nr")), 2);
    EXPECT_EQ(cell(QStringLiteral("select sum(BasisBetrag) from BookingPositions")), QStringLiteral("323.1000"));
    // One item with the sums and a VAT share per line: 2 % of 107.70 and of 215.40, 7.7 % of it.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Debitoren_OP where Beleg = 'SP-9'")), 1);
    EXPECT_EQ(cell(QStringLiteral("select OffenerBasisBetrag from Debitoren_OP")), QStringLiteral("323.1000"));
    EXPECT_EQ(cell(QStringLiteral("select S_MwSt || '/' || MwSt_Nr1 || '/' || MwSt_Nr2 || '/' || MwSt_Nr3 || '/' || "
                                  "SkontoBasisBetrag1 || '/' || SkontoBasisBetrag2 || '/' || Status_Sign from Debitoren_OP")),
              QStringLiteral("1/2200/2200/0/0.15/0.31/A"));
    EXPECT_EQ(cell(QStringLiteral("select SkontoDatum from Debitoren_OP")), QStringLiteral("20.03.2025"));
    // One row on the debtor and one on the collective account; every row names the merged booking.
    EXPECT_EQ(count(QStringLiteral("select count(*) from KontoPosition where Konto_Nr = 100001")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from KontoPosition where Konto_Nr = 1100")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from KontoPosition k where not exists "
                                   "(select 1 from Buchung b where b.Buchung_Nr = k.Buchung_Nr)")), 0);
    EXPECT_EQ(books.violations(), QStringList());
}

// A split of expense lines against a creditor, and one against the bank: one booking each, the
// creditor's items become one, the bank keeps one row; the books stay sound.
TEST_F(SplitPosting, CreditorAndMoneyAccountVouchersMergeAsWell)
{
    testsupport::BookInvariants books(connection());
    int nr = 8000;
    const auto expenseLine = [&](const QString& beleg, int sum, const char* amount) {
        books::CBuchungRow row;
        row.CBuchung_Nr = ++nr;
        row.BelegDatum = row.BuchungsDatum = QDate(2025, 3, 12);
        row.Text1 = QStringLiteral("Material");
        row.Beleg_Nr = beleg;
        row.Soll = label(4000);
        row.Haben = label(sum);
        row.SollKonto_Nr = 4000;
        row.HabenKonto_Nr = sum;
        row.BasisBetrag = m(amount);
        row.MwSt_Code = QStringLiteral("E77");
        row.Split = 1;
        session().DataModule1().PendingBookings().insert(row);
    };
    expenseLine(QStringLiteral("K-1"), 200001, "107.70");
    expenseLine(QStringLiteral("K-1"), 200001, "53.85");
    expenseLine(QStringLiteral("B-1"), 1020, "20.00");
    expenseLine(QStringLiteral("B-1"), 1020, "30.00");
    execute(QStringLiteral("insert into SBookingInfo (ID, Beleg, ContoType, SumConto, FW, SollHaben, SumContoName, "
                           "SumContoSpalte) values (1, 'K-1', 'K', 200001, 0, 'H', 'Lieferant', 2)"));
    execute(QStringLiteral("insert into SBookingInfo (ID, Beleg, ContoType, SumConto, FW, SollHaben, SumContoName, "
                           "SumContoSpalte) values (2, 'B-1', 'S', 1020, 0, 'H', 'Bank', 1)"));
    batch().bBookingOutClick();
    EXPECT_TRUE(prompts().messages().isEmpty()) << prompts().lastMessage().toStdString();
    EXPECT_EQ(rows("Buchung"), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Kreditoren_OP where Beleg = 'K-1'")), 1);
    EXPECT_EQ(cell(QStringLiteral("select OffenerBasisBetrag || '/' || S_MwSt || '/' || MwSt_Nr1 from Kreditoren_OP")),
              QStringLiteral("161.55/1/1170"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from KontoPosition where Konto_Nr = 2000")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from KontoPosition where Konto_Nr = 1020")), 1);
    EXPECT_EQ(cell(QStringLiteral("select HabenBasis from KontoPosition where Konto_Nr = 1020")), QStringLiteral("50.0000"));
    EXPECT_EQ(books.violations(), QStringList());
}

// Paid within the discount days, the merged item books the VAT part of its discount once for the
// rate its lines hold: 2 % of 323.10 is 6.46, of which 0.46 falls on the 23.10 of tax.
TEST_F(SplitPosting, AMergedItemPaidWithDiscountCorrectsTheVatOfItsRateOnce)
{
    setTerms(100001, {.skontoTage = 10, .skontoSatz = 2.0});
    testsupport::BookInvariants books(connection());
    debtorLine("107.70");
    debtorLine("215.40");
    debtorInfoRow();
    batch().bBookingOutClick();
    ASSERT_EQ(rows("Debitoren_OP"), 1);

    const auto paid = post(payment(100001, QStringLiteral("SP-9"), "316.64"));
    ASSERT_TRUE(paid.committed()) << paid.message.toStdString();
    EXPECT_EQ(count(QStringLiteral("select count(*) from KontoPosition where Konto_Nr = 2200 and Beleg_Nr = 'Z-SP-9'")), 1);
    EXPECT_EQ(cell(QStringLiteral("select -sum(SHBasis) from KontoPosition where Konto_Nr = 2200 and Beleg_Nr = 'Z-SP-9'")),
              QStringLiteral("0.4600"));
    EXPECT_EQ(books.violations(), QStringList());
}

TEST_F(SplitPosting, ARefusedLineKeepsTheWholeVoucherForTheNextBatch)
{
    testsupport::BookInvariants books(connection());
    debtorLine("100.00");
    debtorLine("50.00", 3200, QStringLiteral("XX"));  // a code the chart does not know
    debtorLine("30.00");
    debtorInfoRow();

    batch().bBookingOutClick();

    EXPECT_EQ(prompts().lastMessage(), journal::split::kSplitNichtGebuchtText.arg(QStringLiteral("SP-9")));
    EXPECT_EQ(rows("Buchung"), 0);
    EXPECT_EQ(rows("KontoPosition"), 0);
    EXPECT_EQ(rows("Debitoren_OP"), 0);
    EXPECT_EQ(rows("CBuchung"), 3);
    EXPECT_EQ(rows("SBookingInfo"), 1);

    execute(QStringLiteral("update CBuchung set MwSt_Code = 'V77' where MwSt_Code = 'XX'"));
    prompts().clearMessages();
    batch().bBookingOutClick();
    EXPECT_EQ(rows("CBuchung"), 0);
    EXPECT_EQ(rows("Buchung"), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from BookingPositions")), 3);
    EXPECT_EQ(books.violations(), QStringList());
}

// The voucher is undone alone inside the run's commit group: the rows around it are posted, and
// the books' listeners hear nothing of the lines posted before the refused one.
TEST_F(SplitPosting, AVoucherUndoneInItsGroupKeepsTheRowsAroundItAndReportsNoneOfItsLines)
{
    testsupport::BookInvariants books(connection());
    int nr = 9000;
    for (const QDate& date : {QDate(2025, 3, 9), QDate(2025, 3, 11)}) {
        books::CBuchungRow row;
        row.CBuchung_Nr = ++nr;
        row.BelegDatum = row.BuchungsDatum = date;
        row.Beleg_Nr = QString::number(nr);
        row.Soll = label(4000);
        row.Haben = label(1020);
        row.SollKonto_Nr = 4000;
        row.HabenKonto_Nr = 1020;
        row.BasisBetrag = m("40.00");
        session().DataModule1().PendingBookings().insert(row);
    }
    debtorLine("100.00");
    debtorLine("50.00", 3200, QStringLiteral("XX"));  // a code the chart does not know
    debtorInfoRow();
    std::set<int> reported;
    session().booksChanged().listen(
        [&](const books::BooksChange& change) { reported.insert(change.accounts.begin(), change.accounts.end()); });

    batch().bBookingOutClick();

    EXPECT_EQ(prompts().lastMessage(), journal::split::kSplitNichtGebuchtText.arg(QStringLiteral("SP-9")));
    EXPECT_EQ(rows("Buchung"), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from CBuchung where Beleg_Nr = 'SP-9'")), 2);
    EXPECT_EQ(rows("CBuchung"), 2);
    EXPECT_EQ(rows("SBookingInfo"), 1);
    EXPECT_TRUE(reported.contains(4000));
    EXPECT_FALSE(reported.contains(100001)) << "a line of the undone voucher was reported";
    EXPECT_EQ(books.violations(), QStringList());
}

TEST_F(SplitPosting, ADatabaseErrorInTheMergeWritesNothingAndKeepsTheVoucher)
{
    testsupport::BookInvariants books(connection());
    debtorLine("100.00");
    debtorLine("30.00");
    debtorInfoRow();
    execute(QStringLiteral("create exception NO_POSITIONS 'Keine Positionen'"));
    execute(QStringLiteral("create trigger NO_POSITIONS for BookingPositions before insert as begin exception NO_POSITIONS; end"));

    batch().bBookingOutClick();
    EXPECT_EQ(prompts().lastMessage(), books::messages::kDbErrorRollback);
    EXPECT_EQ(rows("Buchung"), 0);
    EXPECT_EQ(rows("KontoPosition"), 0);
    EXPECT_EQ(rows("Debitoren_OP"), 0);
    EXPECT_EQ(rows("CBuchung"), 2);
    EXPECT_EQ(rows("SBookingInfo"), 1);
    EXPECT_EQ(books.violations(), QStringList());

    execute(QStringLiteral("drop trigger NO_POSITIONS"));
    batch().bBookingOutClick();
    EXPECT_EQ(rows("Buchung"), 1);
    EXPECT_EQ(rows("CBuchung"), 0);
    EXPECT_EQ(books.violations(), QStringList());
}

// A voucher of a debtor in euros: the merged booking carries the item's foreign amount and the
// rate of the table against the base currency.
TEST_F(SplitPosting, AForeignDebtorsVoucherKeepsItsForeignAmount)
{
    testsupport::BookInvariants books(connection());
    for (const char* amount : {"100.00", "50.00"}) {
        static int nr = 7500;
        books::CBuchungRow row;
        row.CBuchung_Nr = ++nr;
        row.BelegDatum = row.BuchungsDatum = QDate(2025, 3, 10);
        row.Text1 = QStringLiteral("Export");
        row.Beleg_Nr = QStringLiteral("SP-E");
        row.Soll = label(100002);
        row.Haben = label(3200);
        row.SollKonto_Nr = 100002;
        row.HabenKonto_Nr = 3200;
        row.Betrag = m(amount);
        row.FremdWaehrung = QStringLiteral("EUR");
        row.BasisBetrag = m(amount);
        row.MwSt_Code = QString();
        row.Split = 1;
        session().DataModule1().PendingBookings().insert(row);
    }
    execute(QStringLiteral("insert into SBookingInfo (ID, Beleg, ContoType, SumConto, FW, SollHaben, SumContoName, "
                           "SumContoSpalte) values (1, 'SP-E', 'D', 100002, 1, 'S', 'Euro Kunde', 1)"));
    batch().bBookingOutClick();
    EXPECT_TRUE(prompts().messages().isEmpty()) << prompts().lastMessage().toStdString();
    ASSERT_EQ(rows("Buchung"), 1);
    EXPECT_EQ(cell(QStringLiteral("select Betrag || '/' || BasisBetrag || '/' || FremdWaehrung from Buchung")),
              QStringLiteral("150.00/162.00/EUR"));
    EXPECT_NEAR(cell(QStringLiteral("select Kurs from Buchung")).toDouble(), 1 / 1.08, 1e-9);
    EXPECT_EQ(cell(QStringLiteral("select OffenerBetrag || '/' || OffenerBasisBetrag from Debitoren_OP")),
              QStringLiteral("150.00/162.00"));
    EXPECT_EQ(books.violations(), QStringList());
}

// Another partner's invoice under the same voucher text keeps its booking, rows and item.
TEST_F(SplitPosting, AnotherPartnersBookingUnderTheVoucherStays)
{
    testsupport::BookInvariants books(connection());
    invoice(100002, QStringLiteral("SP-9"), "40.00");
    debtorLine("100.00");
    debtorLine("30.00");
    debtorInfoRow();
    batch().bBookingOutClick();
    EXPECT_EQ(rows("Buchung"), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Debitoren_OP where Debitor_Nr = 100002 and Beleg = 'SP-9'")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Debitoren_OP where Debitor_Nr = 100001 and Beleg = 'SP-9'")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from KontoPosition where Konto_Nr = 1100")), 2);
    EXPECT_EQ(books.violations(), QStringList());
}

// A booking drawn between two lines of the voucher (another user's, posting at the same moment)
// keeps its own booking, rows and item; the lines around it are merged all the same.
TEST_F(SplitPosting, ABookingDrawnBetweenTheLinesKeepsItsRows)
{
    testsupport::BookInvariants books(connection());
    debtorLine("100.00");
    debtorLine("30.00");
    const std::vector<books::CBuchungRow> pending = session().DataModule1().PendingBookings().readAll();
    ASSERT_EQ(pending.size(), 2U);
    journal::split::SBookingInfoRow info;
    info.Beleg = QStringLiteral("SP-9");
    info.ContoType = QStringLiteral("D");
    info.SumConto = 100001;
    info.SollHaben = QStringLiteral("S");
    info.SumContoName = label(100001);
    info.SumContoSpalte = 1;
    {
        platform::db::TransactionGuard voucher(connection());
        journal::split::SplitVoucherLines lines(session());
        lines.begin(info.Beleg);
        batch().postWithin(pending[0]);
        invoice(100001, QStringLiteral("R-1"), "40.00");
        batch().postWithin(pending[1]);
        EXPECT_GT(lines.merge(info), 0);
        voucher.commit();
    }
    EXPECT_EQ(rows("Buchung"), 2);
    EXPECT_EQ(cell(QStringLiteral("select BasisBetrag from Buchung where Text1 = 'Split-Buchung'")), QStringLiteral("130.0000"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from KontoPosition k join Buchung b on b.Buchung_Nr = k.Buchung_Nr "
                                   "where b.Beleg_Nr = 'R-1'")), 3);
    EXPECT_EQ(count(QStringLiteral("select count(*) from KontoPosition where Konto_Nr = 100001")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Debitoren_OP where Debitor_Nr = 100001")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from KontoPosition k where not exists "
                                   "(select 1 from Buchung b where b.Buchung_Nr = k.Buchung_Nr)")), 0);
    EXPECT_EQ(books.violations(), QStringList());
}

TEST_F(SplitPosting, AOneLineVoucherStaysAnOrdinaryBooking)
{
    debtorLine("100.00");
    debtorInfoRow();
    batch().bBookingOutClick();
    EXPECT_EQ(rows("Buchung"), 1);
    EXPECT_EQ(cell(QStringLiteral("select Text1 from Buchung")), QStringLiteral("Zeile 100.00"));
    EXPECT_EQ(rows("BookingPositions"), 0);
    EXPECT_EQ(rows("SBookingInfo"), 0);
}

// Seven lines with VAT: over fewer VAT accounts than slots the seventh share joins its account's
// slot and the voucher is merged; over seven accounts the voucher is refused whole and stays.
struct SevenLinesCase {
    const char* name;
    bool sevenAccounts;
};

class SplitSevenLines : public SplitPosting, public testing::WithParamInterface<SevenLinesCase> {};

TEST_P(SplitSevenLines, AreMergedOverFewerAccountsAndRefusedOverSeven)
{
    setTerms(100001, {.skontoTage = 10, .skontoSatz = 2.0});
    platform::db::Statement insertCode(connection(), QStringLiteral(
        "insert into Mehrwertsteuer_EFirma (Code, MwSt_Prozent, USt_Konto_Nr, USt_Konto_Name) "
        "values (:Code, 7.7, :Konto_Nr, :Name)"));
    for (int i = 1; i <= 6; ++i) {
        const int vatAccount = 2210 + i;
        addKonto(vatAccount, QStringLiteral("MWST %1").arg(i), 2);
        insertCode.setString(QStringLiteral("Code"), QStringLiteral("V%1").arg(i))
            .setInt(QStringLiteral("Konto_Nr"), vatAccount)
            .setString(QStringLiteral("Name"), QStringLiteral("MWST %1").arg(i))
            .execute();
    }
    ASSERT_TRUE(reload());
    testsupport::BookInvariants books(connection());
    for (int i = 0; i < 7; ++i)
        debtorLine("107.70", 3200, GetParam().sevenAccounts && i > 0 ? QStringLiteral("V%1").arg(i) : QStringLiteral("V77"));
    debtorInfoRow();

    batch().bBookingOutClick();

    if (GetParam().sevenAccounts) {
        EXPECT_EQ(prompts().messages().size(), 2);
        EXPECT_TRUE(prompts().messages().contains(journal::split::kSechsMwStKontenText));
        EXPECT_EQ(prompts().lastMessage(), journal::split::kSplitNichtGebuchtText.arg(QStringLiteral("SP-9")));
        EXPECT_EQ(rows("Buchung"), 0);
        EXPECT_EQ(rows("KontoPosition"), 0);
        EXPECT_EQ(rows("Debitoren_OP"), 0);
        EXPECT_EQ(rows("CBuchung"), 7);
        EXPECT_EQ(rows("SBookingInfo"), 1);
    } else {
        EXPECT_TRUE(prompts().messages().isEmpty()) << prompts().lastMessage().toStdString();
        EXPECT_EQ(rows("Buchung"), 1);
        EXPECT_EQ(count(QStringLiteral("select count(*) from BookingPositions")), 7);
        // 2 % of 107.70 is 2.154, its VAT share 2.154 × 7.7 / 107.7 = 0.1540; twice in the first slot.
        EXPECT_EQ(cell(QStringLiteral("select S_MwSt || '/' || MwSt_Nr1 || '/' || MwSt_Nr6 || '/' || SkontoBasisBetrag1 || "
                                      "'/' || SkontoBasisBetrag6 || '/' || OffenerBasisBetrag from Debitoren_OP")),
                  QStringLiteral("1/2200/2200/0.31/0.15/753.90"));
    }
    EXPECT_EQ(books.violations(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Accounts, SplitSevenLines,
                         testing::Values(SevenLinesCase{"one_vat_account", false}, SevenLinesCase{"seven_vat_accounts", true}),
                         [](const testing::TestParamInfo<SevenLinesCase>& info) { return std::string(info.param.name); });

// Six slots: an item beyond the sixth adds to the first slot of its VAT account; a seventh
// account is refused.
TEST(SplitSlots, BeyondTheSixthAnItemJoinsItsAccountAndASeventhAccountIsRefused)
{
    std::vector<MergeItem> items;
    for (int i = 0; i < 7; ++i)
        items.push_back({m("108.00"), i % 2 == 0 ? 2200 : 2201, QStringLiteral("MWST"), 8.0});
    const auto shares = MergedSlots(items, 2.0);
    EXPECT_EQ(shares[0].MwSt_Konto_Nr, 2200);
    EXPECT_EQ(shares[0].Betrag, m("0.32"));  // 2.16 × 8 / 108 = 0.16, twice
    EXPECT_EQ(shares[5].Betrag, m("0.16"));

    items.push_back({m("108.00"), 2299, QStringLiteral("Andere"), 8.0});
    for (int i = 0; i < 5; ++i)
        items[static_cast<std::size_t>(i)].MwSt_Konto_Nr = 2300 + i;
    EXPECT_THROW(MergedSlots(items, 2.0), journal::split::SplitRefused);

    std::vector<MergeItem> none{{m("100.00"), 2200, QStringLiteral("MWST"), 0.0}};
    EXPECT_EQ(MergedSlots(none, 2.0)[0].MwSt_Konto_Nr, 0);
}

// A credit item without a rate taken in (typed under the voucher before) leaves less to discount:
// 216.00 − 54.00 = 162.00 earns 3.24, whose tax at 8 % is 0.24, 0.12 a slot; a credit of the whole
// leaves nothing. An item without a rate above 0 adds untaxed discount and leaves the slots.
TEST(SplitSlots, ACreditTakenInShrinksTheSlotsByWhatItTakesOff)
{
    struct Case {
        const char* name;
        const char* other;
        const char* slot;
    };
    for (const Case& c : {Case{"a_quarter_credited", "-54.00", "0.12"}, Case{"all_credited", "-216.00", "0"},
                          Case{"an_untaxed_item", "54.00", "0.16"}}) {
        SCOPED_TRACE(c.name);
        const std::vector<MergeItem> items{{m("108.00"), 2200, QStringLiteral("MWST"), 8.0},
                                           {m("108.00"), 2200, QStringLiteral("MWST"), 8.0},
                                           {m(c.other), 0, QString(), 0.0}};
        const auto shares = MergedSlots(items, 2.0);
        EXPECT_EQ(shares[0].MwSt_Konto_Nr, 2200);
        EXPECT_EQ(shares[0].Betrag, m(c.slot));
        EXPECT_EQ(shares[1].Betrag, m(c.slot));
    }
}

}  // namespace
