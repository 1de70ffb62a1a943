// "Stapel buchen": pending rows posted through the engine equal the same bookings posted
// directly; refused rows stay with their cost booking; a re-run posts nothing twice; split
// vouchers reach their seam whole.

#include "support/BatchBookkeepingOn.h"
#include "support/BookkeepingFile.h"
#include "support/TestContext.h"

#include "books/Context.h"
#include "books/Messages.h"
#include "books/SettingsRowReader.h"
#include "books/collection/ContoCollectionLoader.h"
#include "books/datamodule/TDataModule1.h"
#include "journal/BatchPosting.h"
#include "journal/VoucherDateCheck.h"
#include "platform/db/Statement.h"
#include "posting/FittingVatCode.h"
#include "posting/VatDecomposition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace {

using journal::RowPosting;
using posting::Booking;
using posting::PostingResult;
using testsupport::m;

// The rows of a statement as text, for comparing two books.
QStringList dump(platform::db::Connection& connection, const QString& sql)
{
    platform::db::Statement statement(connection, sql);
    QStringList rows;
    for (statement.execute(); statement.next();) {
        QStringList cells;
        for (int c = 0; c < statement.columnCount(); ++c)
            cells << (statement.isNull(c) ? QStringLiteral("<null>") : statement.getString(c));
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

const QString kJournal = QStringLiteral(
    "select BelegDatum, Beleg_Nr, Text1, SollKonto_Nr, HabenKonto_Nr, BasisBetrag, Betrag, FremdWaehrung, Netto, MwSt, "
    "MwSt_Code, OPBeleg_Nr, OP_Nr, Split from Buchung order by Buchung_Nr");
const QString kLedger = QStringLiteral(
    "select Buchung_Nr, Konto_Nr, SHBasis, SH, Beleg_Nr, KostenStelle_ID from KontoPosition order by Buchung_Nr, Konto_Nr, SHBasis");
const QString kBalances = QStringLiteral("select Konto_Nr, Saldo, FW_Saldo from Konto where Konto_Nr <> 0 order by Konto_Nr");
const QString kItems = QStringLiteral(
    "select Debitor_Nr, Beleg, OffenerBetrag, OffenerBasisBetrag, Status_Sign from Debitoren_OP order by Debitor_Nr, Beleg");

class BatchPostingTest : public testsupport::BareBatchBookkeeping, public testing::Test {
protected:
    // Stages a booking as the batch window and the ESR import do.
    void stageBooking(const Booking& booking)
    {
        const auto outcome = poster().stage(booking);
        ASSERT_EQ(outcome.result, PostingResult::Staged) << outcome.message.toStdString();
    }
    // A pending row written as it stands (labels, amounts and codes the batch window never made).
    int insertPending(books::CBuchungRow row)
    {
        static int nr = 9000;
        row.CBuchung_Nr = ++nr;
        session().DataModule1().PendingBookings().insert(row);
        return row.CBuchung_Nr;
    }
    books::CBuchungRow pendingRow(int soll, int haben, const char* amount)
    {
        books::CBuchungRow row;
        row.BelegDatum = QDate(2025, 3, 10);
        row.BuchungsDatum = QDate(2025, 3, 10);
        row.Text1 = QStringLiteral("Stapel");
        row.Beleg_Nr = QStringLiteral("S-1");
        row.Soll = label(soll);
        row.Haben = label(haben);
        row.SollKonto_Nr = soll;
        row.HabenKonto_Nr = haben;
        row.BasisBetrag = m(amount);
        return row;
    }
    int costBookingWithStapel()
    {
        execute(QStringLiteral("insert into KostenBuchung (KBuchung_Nr, Stapel) values (77, 1)"));
        execute(QStringLiteral("insert into Kosten_ST_Positionen (ID, KBuchung_Nr, Stapel) values (770, 77, 1)"));
        return 77;
    }
    int stapelFlag(const char* table)
    {
        platform::db::Statement s(connection(), QStringLiteral("select max(Stapel) from %1 where KBuchung_Nr = 77")
                                                     .arg(QString::fromLatin1(table)));
        s.execute();
        s.next();
        return static_cast<int>(s.getInt(0));
    }
    void expectSoundBooks()
    {
        EXPECT_TRUE(bookViolations().isEmpty()) << bookViolations().join(QLatin1Char('\n')).toStdString();
    }
};

// The bookings of the equivalence run, in the order they are saved.
std::vector<Booking> equivalenceRun(testsupport::BareBatchBookkeeping& books)
{
    std::vector<Booking> run;
    auto add = [&](Booking r, const QDate& date, const char* beleg) {
        r.BelegDatum = date;
        r.BuchungsDatum = date;
        r.Beleg_Nr = QString::fromLatin1(beleg);
        run.push_back(std::move(r));
    };
    add(books.request(1000, 1020, "150.00"), QDate(2025, 3, 12), "P-1");                      // plain, saved first
    add(books.request(4000, 1020, "107.70", QStringLiteral("E77")), QDate(2025, 3, 3), "G-1");  // gross
    add(books.request(4000, 1020, "100.00", QStringLiteral("E77N")), QDate(2025, 3, 3), "N-1"); // net
    add(books.request(1000, 1020, "20.00"), QDate(2025, 3, 3), "P-2");                        // repeated accounts
    Booking foreign = books.request(1025, 1020, "0");
    foreign.FWBetrag = m("100.00");
    add(foreign, QDate(2025, 3, 5), "F-1");
    add(books.invoiceRequest(100001, QStringLiteral("R-1"), m("500.00")), QDate(2025, 3, 4), "R-1");
    Booking pay = books.payment(100001, QStringLiteral("R-1"), "200.00");
    add(pay, QDate(2025, 3, 6), "Z-R-1");
    add(books.request(1000, 1020, "5.00"), QDate(2025, 3, 6), "P-3");                         // "0" after a reference
    return run;
}

TEST_F(BatchPostingTest, PostsLikeTheEngineDirectlyInVoucherDateOrder)
{
    testsupport::BareBatchBookkeeping direct;
    std::vector<Booking> run = equivalenceRun(*this);
    for (const Booking& r : run)
        stageBooking(r);
    // The rate changes after saving: the run posts at the table's rate then.
    for (auto* books : {static_cast<testsupport::TemplateBookkeeping*>(this), static_cast<testsupport::TemplateBookkeeping*>(&direct)})
        books->execute(QStringLiteral("update Wechselkurs set AktuellerWechselKurs = 1.05 where AusgangsWaehrung = 'EUR'"));
    ASSERT_TRUE(direct.reload());

    const std::vector<RowPosting> posted = batch().bBookingOutClick();
    ASSERT_EQ(posted.size(), run.size());
    for (const RowPosting& row : posted)
        EXPECT_TRUE(row.outcome.committed()) << row.outcome.message.toStdString();

    std::stable_sort(run.begin(), run.end(), [](const auto& a, const auto& b) { return a.BelegDatum < b.BelegDatum; });
    for (const Booking& r : run)
        ASSERT_TRUE(direct.post(r).committed()) << direct.prompts().lastMessage().toStdString();

    for (const QString& sql : {kJournal, kLedger, kBalances, kItems})
        EXPECT_EQ(dump(connection(), sql), dump(direct.connection(), sql)) << sql.toStdString();
    EXPECT_EQ(rows("CBuchung"), 0);
    EXPECT_FALSE(session().State().In_BuchungsDatum);
    EXPECT_EQ(item(100001, QStringLiteral("R-1"))->OffenerBasisBetrag, m("300.00"));
    expectSoundBooks();
}

// A payment that names an invoice saved in the same batch is posted after it, even when it is dated
// before it: the invoice is settled and no credit stands beside it, as when the two are posted one
// by one, the invoice first.
TEST_F(BatchPostingTest, APaymentNamingAnInvoiceOfTheBatchFollowsItLikeOneByOne)
{
    testsupport::BareBatchBookkeeping direct;
    std::vector<Booking> run;
    Booking invoice = invoiceRequest(100001, QStringLiteral("R-7"), m("1077.00"), QStringLiteral("V77"));
    invoice.BelegDatum = invoice.BuchungsDatum = QDate(2025, 3, 12);
    run.push_back(invoice);
    Booking pay = payment(100001, QStringLiteral("R-7"), "1000.00");
    pay.BelegDatum = pay.BuchungsDatum = QDate(2025, 3, 11);
    run.push_back(pay);
    for (const Booking& r : run)
        stageBooking(r);
    ASSERT_EQ(pendingRows().at(1).OPBeleg_Nr, QStringLiteral("R-7"));
    const int invoiceRow = pendingRows().at(0).CBuchung_Nr;

    const std::vector<RowPosting> posted = batch().bBookingOutClick();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].CBuchung_Nr, invoiceRow) << "the invoice first";
    for (const Booking& r : run)
        ASSERT_TRUE(direct.post(r).committed()) << direct.prompts().lastMessage().toStdString();

    for (const QString& sql : {kJournal, kLedger, kBalances, kItems})
        EXPECT_EQ(dump(connection(), sql), dump(direct.connection(), sql)) << sql.toStdString();
    EXPECT_EQ(item(100001, QStringLiteral("R-7"))->OffenerBasisBetrag, m("77.00"));
    EXPECT_EQ(rows("Debitoren_OP"), 1);
    expectSoundBooks();
}

TEST_F(BatchPostingTest, AnEmptyTextOrVoucherPostsEmptyNeverThePreviousRows)
{
    insertPending(pendingRow(1000, 1020, "10.00"));
    books::CBuchungRow bare = pendingRow(1000, 1020, "20.00");
    bare.Text1.clear();
    bare.Beleg_Nr.clear();
    bare.BelegDatum = QDate(2025, 3, 11);
    insertPending(bare);
    batch().bBookingOutClick();
    EXPECT_EQ(dump(connection(), QStringLiteral("select Text1, Beleg_Nr from Buchung order by Buchung_Nr")),
              (QStringList{QStringLiteral("Stapel|S-1"), QStringLiteral("|")}));
}

struct RefusalCase {
    const char* name;
    std::function<void(books::CBuchungRow&, BatchPostingTest&)> spoil;
    QString message;
};

class BatchRefusal : public BatchPostingTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(BatchRefusal, KeepsTheRowAndItsCostBookingAndPostsTheRest)
{
    books::CBuchungRow bad = pendingRow(4000, 1020, "40.00");
    bad.KostenBuchung_Nr = costBookingWithStapel();
    GetParam().spoil(bad, *this);
    bad.CBuchung_Nr = insertPending(bad);
    insertPending(pendingRow(1000, 1020, "10.00"));
    prompts().clearMessages();

    const std::vector<RowPosting> posted = batch().bBookingOutClick();

    ASSERT_EQ(posted.size(), 2u);
    const RowPosting& refused = posted[0].CBuchung_Nr == bad.CBuchung_Nr ? posted[0] : posted[1];
    EXPECT_FALSE(refused.outcome.committed());
    EXPECT_EQ(refused.outcome.message, GetParam().message);
    // Every message names the row: voucher, date and text; the window marks it.
    const QString named = journal::PendingRowMessage(bad, QString());
    EXPECT_TRUE(prompts().messages().contains(journal::PendingRowMessage(bad, GetParam().message)))
        << prompts().messages().join(QLatin1Char('\n')).toStdString();
    for (const QString& message : prompts().messages())
        EXPECT_TRUE(message.startsWith(named)) << message.toStdString();
    EXPECT_EQ(stapel().RefusedRows, (std::map<int, QString>{{bad.CBuchung_Nr, GetParam().message}}));
    const auto left = pendingRows();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].BasisBetrag, m("40.00"));
    EXPECT_EQ(stapelFlag("KostenBuchung"), 1);
    EXPECT_EQ(stapelFlag("Kosten_ST_Positionen"), 1);
    EXPECT_EQ(rows("Buchung"), 1);
    EXPECT_TRUE(saldo(4000).isZero());
    expectSoundBooks();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BatchRefusal,
    testing::Values(
        RefusalCase{"UnmatchedLabel", [](auto& row, auto&) { row.Soll = QStringLiteral("4000 Umbenannt"); },
                    posting::kSollKontoFehltText},
        RefusalCase{"MissingRate",
                    [](auto& row, auto& t) {
                        row.Soll = t.label(100003);
                        row.Haben = t.label(3200);
                        row.Betrag = m("40.00");
                    },
                    books::messages::kRateMissing},
        RefusalCase{"LockDate",
                    [](auto& row, auto& t) {
                        t.session().State().DatumSperre = QStringLiteral("05.03.2025");
                        row.BelegDatum = QDate(2025, 3, 5);
                    },
                    journal::kInSperreText},
        RefusalCase{"OutsidePeriod", [](auto& row, auto&) { row.BelegDatum = QDate(2024, 12, 31); },
                    journal::kAusserhalbPeriodeText},
        RefusalCase{"ForeignAmountMissing", [](auto& row, auto& t) { row.Soll = t.label(1025); },
                    journal::kFremdbetragFehltText},
        RefusalCase{"UnknownCode", [](auto& row, auto&) { row.MwSt_Code = QStringLiteral("ZZ9"); },
                    posting::kMwStCodeUnbekanntText.arg(QStringLiteral("ZZ9"))},
        RefusalCase{"Engine", [](auto& row, auto& t) { row.Soll = t.label(100001); row.Haben = t.label(200001); },
                    posting::kDebitorGegenKreditorText.arg(QStringLiteral("100001 Muster AG"), QStringLiteral("200001 Lieferant AG"))},
        RefusalCase{"VatCombination", [](auto& row, auto&) { row.MwSt_Code = QStringLiteral("X77"); },
                    posting::kMwStKombinationText},
        // A credit note with the code its revenue account proposes: the discount code of the same
        // tax would book it.
        RefusalCase{"CreditNoteWithTheRevenueCode",
                    [](auto& row, auto& t) {
                        row.Soll = t.label(3200);
                        row.Haben = t.label(100001);
                        row.MwSt_Code = QStringLiteral("V77");
                    },
                    posting::VatCombinationRefusal(QStringLiteral("S77"))}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BatchPostingTest, AFailureAfterSomeRowsPostsNothingTwiceWhenRunAgain)
{
    insertPending(pendingRow(1000, 1020, "10.00"));
    books::CBuchungRow second = pendingRow(1000, 1020, "20.00");
    second.BelegDatum = QDate(2025, 3, 11);
    insertPending(second);
    execute(QStringLiteral("create exception TEST_FEHLER 'Testfehler'"));
    execute(QStringLiteral(
        "create trigger TEST_BUCHUNG for Buchung before insert as begin if (new.BasisBetrag = 20) then exception TEST_FEHLER; end"));
    const std::vector<RowPosting> first = batch().bBookingOutClick();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_TRUE(first[0].outcome.committed());
    EXPECT_EQ(first[1].outcome.result, PostingResult::DatabaseError);
    EXPECT_EQ(rows("Buchung"), 1);
    ASSERT_EQ(pendingRows().size(), 1u);

    execute(QStringLiteral("drop trigger TEST_BUCHUNG"));
    batch().bBookingOutClick();
    EXPECT_EQ(rows("Buchung"), 2);
    EXPECT_EQ(rows("CBuchung"), 0);
    EXPECT_EQ(saldo(1000), m("30.00"));
    expectSoundBooks();
}

TEST_F(BatchPostingTest, ARowGoneBeforeItsTurnIsSkipped)
{
    books::CBuchungRow row = pendingRow(1000, 1020, "10.00");
    insertPending(row);
    const books::CBuchungRow stored = pendingRows().at(0);
    execute(QStringLiteral("delete from CBuchung"));
    const RowPosting posted = batch().postRow(stored);
    EXPECT_TRUE(posted.skipped);
    EXPECT_EQ(rows("Buchung"), 0);
}

TEST_F(BatchPostingTest, InChangeModeTheRunIsRefused)
{
    insertPending(pendingRow(1000, 1020, "10.00"));
    stapel().Booking_Undo = true;
    EXPECT_TRUE(batch().bBookingOutClick().empty());
    EXPECT_EQ(prompts().lastMessage(), journal::kAendernOffenText);
    EXPECT_EQ(rows("Buchung"), 0);
    stapel().Booking_Undo = false;
}

// Another user of the same books at a computer of their own: granted as scripts/grant-user.sh
// grants, a second attachment of the engine under the user's name, the settings and the accounts
// read, and a batch window of their own.
class OtherUser {
public:
    OtherUser(platform::db::Connection& owner, platform::db::ConnectionParams database, const QString& user)
    {
        testsupport::grantOnEveryTable(owner, QStringLiteral("all"), user, true);
        database.user = user;
        database.forcedWrites.reset();   // only the owner switches it
        books::Context& context = test_.context();
        context.UniDBConnection1().attach(database);
        books::readSettingsRow(testsupport::PostingBookkeeping::settings(), context.State());
        context.State().BH_Opened = true;
        ready_ = context.ContoLoader().LoadInCS() && context.ContoLoader().LoadInEroeffnungList();
        windows_ = std::make_unique<testsupport::BatchWindows>(context, context.UniDBConnection1());
    }
    ~OtherUser()
    {
        windows_.reset();
        test_.context().UniDBConnection1().detach();
    }
    OtherUser(const OtherUser&) = delete;
    OtherUser& operator=(const OtherUser&) = delete;

    bool ready() const { return ready_; }
    journal::TBookingStapel& stapel() { return windows_->stapel; }
    platform::ScriptedPrompts& prompts() { return test_.prompts; }

private:
    testsupport::TestContext test_;
    bool ready_ = false;
    std::unique_ptr<testsupport::BatchWindows> windows_;
};

// Two users of one bookkeeping, each at a batch window of their own: each window lists its user's
// rows, and "Stapel buchen" posts those and leaves the other user's batch pending for that user to
// post, without a word about rows "another user" posted.
TEST_F(BatchPostingTest, EachUserPostsTheBatchTheWindowLists)
{
    const auto texts = [](const std::vector<books::CBuchungRow>& rows) {
        QStringList listed;
        for (const books::CBuchungRow& row : rows)
            listed << row.Text1;
        return listed;
    };
    for (const char* amount : {"10.00", "20.00"}) {
        enter(QDate(2025, 3, 10), 1000, 1020, amount, {}, QStringLiteral("Anna %1").arg(QString::fromLatin1(amount)));
        ASSERT_EQ(stapel().OKBtnClick(), journal::SaveResult::Saved) << prompts().lastMessage().toStdString();
    }
    OtherUser beat(connection(), databaseParams(), QStringLiteral("BEAT"));
    ASSERT_TRUE(beat.ready()) << beat.prompts().messages().join(QLatin1Char('\n')).toStdString();
    beat.stapel().Button_NeueBuchung_Click();
    EXPECT_EQ(texts(beat.stapel().PendingRows), QStringList());
    for (const char* amount : {"1.00", "2.00"}) {
        enter(beat.stapel(), QDate(2025, 3, 11), 1000, 1020, amount, {}, QStringLiteral("Beat %1").arg(QString::fromLatin1(amount)));
        ASSERT_EQ(beat.stapel().OKBtnClick(), journal::SaveResult::Saved) << beat.prompts().lastMessage().toStdString();
    }
    EXPECT_EQ(texts(beat.stapel().PendingRows), (QStringList{QStringLiteral("Beat 1.00"), QStringLiteral("Beat 2.00")}));

    prompts().clearMessages();
    stapel().bBookingOutClick();
    EXPECT_EQ(prompts().messages(), QStringList());
    EXPECT_EQ(saldo(1000), m("30.00"));
    EXPECT_EQ(texts(pendingRows()), (QStringList{QStringLiteral("Beat 1.00"), QStringLiteral("Beat 2.00")}));
    EXPECT_EQ(texts(stapel().PendingRows), QStringList());

    beat.stapel().bBookingOutClick();
    EXPECT_EQ(beat.prompts().messages(), QStringList());
    EXPECT_EQ(rows("Buchung"), 4);
    EXPECT_EQ(rows("CBuchung"), 0);
    EXPECT_EQ(saldo(1000), m("33.00"));
    expectSoundBooks();
}

// Records what the walk hands to the split posting and posts it line by line.
class RecordingSplit : public journal::SplitPostingSeam {
public:
    std::vector<RowPosting> postVoucher(journal::BatchPosting& batch, const journal::SplitVoucherRef& voucher,
                                        const std::vector<books::CBuchungRow>& lines) override
    {
        handed.emplace_back(voucher.beleg, static_cast<int>(lines.size()));
        return SplitPostingSeam::postVoucher(batch, voucher, lines);
    }
    std::vector<std::pair<QString, int>> handed;
};

TEST_F(BatchPostingTest, SplitVouchersReachTheSeamOnceWholeAndOrphanInfoRowsGo)
{
    RecordingSplit split;
    batch().setSplitPosting(split);
    for (const char* amount : {"30.00", "70.00"}) {
        books::CBuchungRow line = pendingRow(1000, 1020, amount);
        line.Beleg_Nr = QStringLiteral("SP-1");
        line.Split = 1;
        insertPending(line);
    }
    insertPending(pendingRow(1000, 1020, "5.00"));
    execute(QStringLiteral("insert into SBookingInfo (ID, Beleg, ContoType, SumConto) values (1, 'SP-1', 'S', 1020)"));
    execute(QStringLiteral("insert into SBookingInfo (ID, Beleg, ContoType, SumConto) values (2, 'SP-OLD', 'S', 1020)"));
    session().State().AutoBelegNr = true;
    stapel().eBeleg_Nr = QStringLiteral("41");

    batch().bBookingOutClick();

    ASSERT_EQ(split.handed.size(), 1u);
    EXPECT_EQ(split.handed[0], std::make_pair(QStringLiteral("SP-1"), 2));
    EXPECT_EQ(rows("Buchung"), 3);
    EXPECT_EQ(rows("SBookingInfo"), 0);
    EXPECT_NE(stapel().eBeleg_Nr, QStringLiteral("41"));  // drawn anew
}

TEST_F(BatchPostingTest, TheInfoRowOfAnUnpostedVoucherStays)
{
    books::CBuchungRow line = pendingRow(1000, 1020, "30.00");
    line.Beleg_Nr = QStringLiteral("SP-2");
    line.Split = 1;
    line.Soll = QStringLiteral("1000 Weg");
    insertPending(line);
    execute(QStringLiteral("insert into SBookingInfo (ID, Beleg, ContoType, SumConto) values (1, 'SP-2', 'S', 1020)"));
    batch().bBookingOutClick();
    EXPECT_EQ(rows("SBookingInfo"), 1);
    EXPECT_EQ(rows("CBuchung"), 1);
}

// Each pending row brings its voucher: the run draws no number of its own, so none is lost; the
// generator only passes the numbers the rows carry.
TEST_F(BatchPostingTest, ARunDrawsNoVoucherNumbers)
{
    for (const char* beleg : {"15", "16", "17"}) {
        books::CBuchungRow row = pendingRow(1000, 1020, "10.00");
        row.Beleg_Nr = QString::fromLatin1(beleg);
        insertPending(row);
    }
    session().State().AutoBelegNr = true;
    const auto drawn = [this] {
        platform::db::Statement generator(connection(), QStringLiteral("select gen_id(GEN_BELEG_NR, 0) from rdb$database"));
        generator.execute();
        generator.next();
        const std::int64_t value = generator.getInt(0);
        generator.close();
        return value;
    };
    const std::int64_t before = drawn();
    ASSERT_EQ(batch().bBookingOutClick().size(), 3u);
    EXPECT_EQ(rows("Buchung"), 3);
    EXPECT_EQ(drawn(), std::max<std::int64_t>(before, 17));
    EXPECT_TRUE(session().State().AutoBelegNr) << "the setting comes back after the run";
}

TEST_F(BatchPostingTest, AnEmptyBatchRunsAndKeepsTheVoucherNumber)
{
    session().State().AutoBelegNr = true;
    stapel().eBeleg_Nr = QStringLiteral("41");
    EXPECT_TRUE(batch().bBookingOutClick().empty());
    EXPECT_EQ(stapel().eBeleg_Nr, QStringLiteral("41"));
    EXPECT_FALSE(session().State().In_BuchungsDatum);
}

}  // namespace
