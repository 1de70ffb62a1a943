#include "support/YearBookkeeping.h"
#include "support/BookInvariants.h"

#include "accounts/assets/TAfAData.h"
#include "accounts/assets/TAnlagenErfassung.h"
#include "app/MainMenu.h"
#include "app/Session.h"
#include "app/TForm1.h"
#include "books/generators/Generators.h"
#include "closing/OpeningBookings.h"
#include "closing/PeriodClosing.h"
#include "closing/PeriodClosingNote.h"
#include "platform/db/IndexStatistics.h"
#include "platform/db/PageSize.h"
#include "platform/db/Statement.h"
#include "platform/ui/Progress.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace {

using closing::PeriodClosing;
using platform::Money;
using platform::db::Connection;
using platform::db::Statement;
using testsupport::m;
using testsupport::YearBookkeeping;

using Outcome = PeriodClosing::Outcome;

struct Saldi {
    Money saldo;
    Money fw;
};

std::map<int, Saldi> balances(Connection& connection, const QString& where)
{
    Statement query(connection, QStringLiteral("select Konto_Nr, Saldo, FW_Saldo from Konto where Konto_Nr <> 0 and ") + where);
    query.execute();
    std::map<int, Saldi> result;
    while (query.next())
        result[static_cast<int>(query.getInt(0))] = {query.getMoney(1), query.getMoney(2)};
    return result;
}

constexpr auto money = &testsupport::moneyOf;

QString text(Connection& connection, const QString& sql)
{
    Statement query(connection, sql);
    query.execute();
    const platform::db::ClosingRows closing(query);
    return query.next() ? query.getString(0) : QString();
}

// Open items by table and number: partner, voucher, open base and foreign amount.
std::map<QString, QString> openItems(Connection& connection)
{
    std::map<QString, QString> items;
    for (const char* table : {"Debitoren_OP", "Kreditoren_OP"}) {
        Statement query(connection, QStringLiteral("select * from %1").arg(QLatin1String(table)));
        query.execute();
        while (query.next()) {
            items[QStringLiteral("%1/%2").arg(QLatin1String(table)).arg(query.getInt(QStringLiteral("OP_Nr")))] =
                QStringLiteral("%1 %2 %3 %4").arg(query.getString(QStringLiteral("Beleg")),
                                                  query.getMoney(QStringLiteral("OffenerBetrag")).toString(),
                                                  query.getMoney(QStringLiteral("OffenerBasisBetrag")).toString(),
                                                  query.getMoney(QStringLiteral("RestBasisBetrag")).toString());
        }
    }
    return items;
}

std::unique_ptr<Connection> attached(const QString& path)
{
    auto connection = std::make_unique<Connection>();
    connection->attach(testsupport::embeddedParams(path));
    return connection;
}

TEST(YearEndClosing, OpensTheNewPeriodWithTheClosingBalancesItemsAndComparisonValues)
{
    YearBookkeeping year;
    const std::map<int, Saldi> closingBalances = balances(year.connection(), QStringLiteral("Spalten_Nr in (1, 2, 6)"));
    ASSERT_EQ(closingBalances.at(2030).saldo, Money());
    ASSERT_EQ(closingBalances.at(2030).fw, m("1000.00"));
    const Money profit = year.profit();
    ASSERT_GT(profit, Money());
    const std::map<QString, QString> items = openItems(year.connection());
    std::map<books::Generator, std::int64_t> drawn;
    for (const books::Generator generator : books::carriedGenerators())
        drawn[generator] = books::generatorValue(year.connection(), generator);
    const Money march = money(year.connection(), QStringLiteral(
        "select sum(SHBasis) from KontoPosition where Konto_Nr = 3200 and BelegDatum between '2025-03-01' and '2025-03-31'"));
    const Money october = money(year.connection(), QStringLiteral(
        "select sum(SHBasis) from KontoPosition where Konto_Nr = 3200 and BelegDatum between '2025-10-01' and '2025-10-31'"));

    ASSERT_EQ(year.close(), Outcome::Closed) << year.prompts().messages().join(u'\n').toStdString();
    EXPECT_EQ(year.prompts().lastMessage(), PeriodClosing::DoneMessage);
    EXPECT_EQ(year.filesInFolder(), QStringList{QStringLiteral("Folgejahr.fdb")});
    EXPECT_EQ(year.session().State().BH_FileName, year.periodPath(QStringLiteral("Folgejahr")));
    EXPECT_EQ(year.session().State().BH_Firma, QStringLiteral("Muster Treuhand GmbH"));
    EXPECT_EQ(year.session().Form1().Caption, QStringLiteral("Brevalo 2015 Version 1.5 - ") + year.periodPath(QStringLiteral("Folgejahr")));

    const auto nextFile = attached(year.periodPath(QStringLiteral("Folgejahr")));
    const auto oldFile = attached(year.oldPath());
    Connection& next = *nextFile;
    Connection& old = *oldFile;
    const Money share = (*year.shares)[0].second;
    const std::map<int, Money> shares{{YearBookkeeping::Eigenkapital, share},
                                      {YearBookkeeping::Gewinnvortrag, profit - share}};
    const std::map<int, Saldi> opened = balances(next, QStringLiteral("Spalten_Nr in (1, 2, 6)"));
    for (const auto& [kontoNr, saldi] : closingBalances) {
        const Money expected = saldi.saldo + (shares.contains(kontoNr) ? shares.at(kontoNr) : Money());
        EXPECT_EQ(opened.at(kontoNr).saldo, expected) << kontoNr;
        EXPECT_EQ(opened.at(kontoNr).fw, saldi.fw) << kontoNr;
    }
    EXPECT_EQ(opened.at(1025).fw, m("2000.00"));
    // The loan at base 0 opens with its foreign balance alone, in the journal and the ledger.
    const QString loanOpening = QStringLiteral("from Buchung where HabenKonto_Nr = 2030");
    EXPECT_EQ(money(next, QStringLiteral("select count(*) ") + loanOpening), m("1"));
    EXPECT_EQ(money(next, QStringLiteral("select BasisBetrag ") + loanOpening), Money());
    EXPECT_EQ(money(next, QStringLiteral("select Betrag ") + loanOpening), m("1000.00"));
    EXPECT_EQ(text(next, QStringLiteral("select FremdWaehrung ") + loanOpening), QStringLiteral("EUR"));
    EXPECT_EQ(money(next, QStringLiteral("select SHBasis from KontoPosition where Konto_Nr = 2030")), Money());
    EXPECT_EQ(money(next, QStringLiteral("select SH from KontoPosition where Konto_Nr = 2030")), m("1000.00"));
    EXPECT_EQ(money(next, QStringLiteral("select sum(case when Spalten_Nr = 1 then Saldo else -Saldo end) from Konto "
                                         "where Spalten_Nr in (1, 2)")),
              Money());
    EXPECT_EQ(money(next, QStringLiteral("select count(*) from Konto where Spalten_Nr in (3, 4) and Saldo <> 0")), Money());
    // The opening rows of 9000, 9008 and 9009 net to zero; 9008 and 9009 hold their partners' sums. The
    // engine keeps the balances of the opening accounts at 0.
    EXPECT_EQ(money(next, QStringLiteral("select sum(SollBasis - HabenBasis) from KontoPosition "
                                         "where Konto_Nr in (9000, 9008, 9009)")),
              Money());
    EXPECT_EQ(money(next, QStringLiteral("select count(*) from Konto where Spalten_Nr = 5 and Saldo <> 0")), Money());
    const auto partnerSum = [&](const char* table, const char* column) {
        return money(old, QStringLiteral("select sum(Saldo) from Konto where Konto_Nr in (select %2 from %1)")
                              .arg(QLatin1String(table), QLatin1String(column)));
    };
    EXPECT_EQ(money(next, QStringLiteral("select sum(HabenBasis - SollBasis) from KontoPosition where Konto_Nr = 9008")),
              partnerSum("Debitoren", "Debitor_Nr"));
    EXPECT_EQ(money(next, QStringLiteral("select sum(SollBasis - HabenBasis) from KontoPosition where Konto_Nr = 9009")),
              partnerSum("Kreditoren", "Kreditor_Nr"));
    EXPECT_EQ(text(next, QStringLiteral("select count(*) from KontoPosition where Text1 <> 'Eröffnung' or "
                                        "BelegDatum <> '2026-01-01'")),
              QStringLiteral("0"));
    EXPECT_EQ(text(next, QStringLiteral("select count(*) from Buchung where MwSt_Code <> '' and MwSt_Code <> 'e'")),
              QStringLiteral("0"));

    EXPECT_EQ(openItems(next), items);
    // The new file's indexes are counted over what it carries and its opening bookings.
    for (const char* table : {"Buchung", "Debitoren_OP"})
        EXPECT_EQ(platform::db::rowsSeenByStatistics(next, QString::fromLatin1(table)),
                  testsupport::scalar(next, QStringLiteral("select count(*) from ") + QString::fromLatin1(table)))
            << table;
    for (const auto& [generator, before] : drawn) {
        EXPECT_EQ(books::generatorValue(old, generator), before + 1) << books::generatorName(generator).toStdString();
        EXPECT_EQ(books::generatorValue(next, generator), before + 1) << books::generatorName(generator).toStdString();
    }
    EXPECT_EQ(money(next, QStringLiteral("select PMaerz from Konto where Konto_Nr = 3200")), march);
    EXPECT_EQ(money(next, QStringLiteral("select POktober from Konto where Konto_Nr = 3200")), october);
    EXPECT_EQ(money(next, QStringLiteral("select PJuni from Konto where Konto_Nr = 3200")), Money());
    EXPECT_EQ(text(next, QStringLiteral("select Status || '|' || Firma || '|' || Von || '|' || Bis || '|' || Datum_Eroeff "
                                        "|| '|' || SperrDatum from Buchhaltung")),
              QStringLiteral("Current|Muster Treuhand GmbH|01.01.2026|31.12.2026|01.01.2026|e"));

    EXPECT_EQ(text(old, QStringLiteral("select Status from Buchhaltung")), QStringLiteral("NewPeriod"));
    EXPECT_EQ(money(old, QStringLiteral("select DiffBetrag from Buchhaltung")), profit);
    EXPECT_EQ(money(old, QStringLiteral("select count(*) from Konto where FinalContoChanged <> 0")), Money());
    EXPECT_EQ(money(old, QStringLiteral("select count(*) from Konto where Spalten_Nr in (1, 2, 6) and LastSaldo <> Saldo")),
              Money());
}

// A bookkeeping made with the older pages of 8 KB, which a power cut could tear, keeps taking its
// bookings, and its next period is made with the template's pages of 4 KB.
TEST(YearEndClosing, AnOlderBookkeepingOfEightKilobytePagesClosesIntoANewPeriodOfFourKilobytePages)
{
    const testsupport::PageSizeInForce older(8192);
    YearBookkeeping year;
    ASSERT_EQ(platform::db::databasePageSize(year.oldPath()), 8192);
    ASSERT_EQ(year.close(), Outcome::Closed) << year.prompts().messages().join(u'\n').toStdString();
    EXPECT_EQ(platform::db::databasePageSize(year.oldPath()), 8192);
    EXPECT_EQ(platform::db::databasePageSize(year.periodPath(QStringLiteral("Folgejahr"))), platform::db::kPageSize);
    ASSERT_TRUE(year.reload());
    testsupport::BookInvariants books(year.connection());
    posting::Booking rent = year.request(4000, 1020, "1200.00", QStringLiteral("E77"));
    rent.BelegDatum = QDate(2026, 2, 3);
    EXPECT_TRUE(year.post(rent).committed()) << year.prompts().lastMessage().toStdString();
    EXPECT_TRUE(books.violations().isEmpty()) << books.violations().join(u'\n').toStdString();
}

TEST(YearEndClosing, TheNewPeriodTakesBookingsAndPaymentsOfCarriedItems)
{
    YearBookkeeping year;
    ASSERT_EQ(year.close(), Outcome::Closed) << year.prompts().messages().join(u'\n').toStdString();
    ASSERT_TRUE(year.reload());
    testsupport::BookInvariants books(year.connection());

    posting::Booking rent = year.request(4000, 1020, "1200.00", QStringLiteral("E77"));
    rent.BelegDatum = QDate(2026, 2, 3);
    EXPECT_TRUE(year.post(rent).committed()) << year.prompts().lastMessage().toStdString();
    posting::Booking payment = year.payment(100001, QStringLiteral("R-1"), "577.00");
    payment.BelegDatum = QDate(2026, 2, 10);
    EXPECT_TRUE(year.post(payment).committed()) << year.prompts().lastMessage().toStdString();
    EXPECT_EQ(year.saldo(100001), Money());
    // The loan opened at base 0 takes a repayment in EUR.
    posting::Booking repayment = year.request(2030, 1020, "0");
    repayment.FWBetrag = m("400.00");
    repayment.BelegDatum = QDate(2026, 3, 2);
    EXPECT_TRUE(year.post(repayment).committed()) << year.prompts().lastMessage().toStdString();
    EXPECT_EQ(year.fwSaldo(2030), m("600.00"));
    EXPECT_EQ(year.saldo(2030), m("-432.00"));
    EXPECT_TRUE(books.violations().isEmpty()) << books.violations().join(u'\n').toStdString();
}

// Under the cash basis R-1 (1'077.00 = 1'000.00 + 77.00 at 7.7 %), paid 500.00 in 2025 (464.25 +
// 35.75 due), carries what it still has parked for its 577.00 open (535.75 + 41.25) into the new
// period; its payment there releases it, dated in the new period.
TEST(YearEndClosing, AnItemCarriedUnderTheCashBasisReleasesWhatItParkedWhenPaidInTheNewPeriod)
{
    YearBookkeeping year(testsupport::PostingBookkeeping::cashBasisSettings());
    ASSERT_EQ(year.saldo(2201), m("41.25"));
    ASSERT_EQ(year.saldo(3290), m("535.75"));
    ASSERT_EQ(year.close(), Outcome::Closed) << year.prompts().messages().join(u'\n').toStdString();
    ASSERT_TRUE(year.reload());
    EXPECT_EQ(money(year.connection(), QStringLiteral("select sum(BasisBetrag) from DOP_IstV where OP_Nr = "
                                                      "(select OP_Nr from Debitoren_OP where Beleg = 'R-1')")),
              m("577.00"));
    testsupport::BookInvariants books(year.connection());

    posting::Booking payment = year.payment(100001, QStringLiteral("R-1"), "577.00");
    payment.BelegDatum = QDate(2026, 2, 10);
    ASSERT_TRUE(year.post(payment).committed()) << year.prompts().lastMessage().toStdString();
    EXPECT_EQ(year.saldo(2201), Money());
    EXPECT_EQ(money(year.connection(), QStringLiteral("select count(*) from DOP_IstV where IstVKonto_Nr <> 0")), Money());
    // The revenue account of the interim starts the period at 0: the release moves last year's share on.
    EXPECT_EQ(year.saldo(3290), m("-535.75"));
    EXPECT_EQ(money(year.connection(), QStringLiteral(
                  "select sum(SHBasis) from KontoPosition where Konto_Nr = 2200 and BelegDatum = '2026-02-10'")), m("41.25"));
    EXPECT_EQ(money(year.connection(), QStringLiteral(
                  "select sum(SHBasis) from KontoPosition where Konto_Nr = 3200 and BelegDatum = '2026-02-10'")), m("535.75"));
    EXPECT_TRUE(books.violations().isEmpty()) << books.violations().join(u'\n').toStdString();
}

// A payment proposal belongs to a selection in the open-item windows: one left in an item stays
// behind, while a merged payment waiting for posting keeps its amounts.
TEST(YearEndClosing, TheNewPeriodCarriesNoPaymentProposalButAWaitingPaymentsAmounts)
{
    YearBookkeeping year;
    year.execute(QStringLiteral("update Debitoren_OP set ZahlBetrag = 980, SkontoBetrag = 20, ZahlBasisBetrag = 980, "
                                "SkontoBasisBetrag = 20 where Beleg = 'R-2'"));
    year.execute(QStringLiteral("update Kreditoren_OP set Status_Sign = 'B', Selected = 3, SelectedPoint_Nr = OP_Nr, "
                                "ZahlBetrag = 490, SkontoBetrag = 10 where Beleg = 'K-2'"));
    ASSERT_EQ(year.close(), Outcome::Closed) << year.prompts().messages().join(u'\n').toStdString();

    const auto nextFile = attached(year.periodPath(QStringLiteral("Folgejahr")));
    Connection& next = *nextFile;
    EXPECT_EQ(money(next, QStringLiteral("select count(*) from Debitoren_OP where ZahlBetrag <> 0 or SkontoBetrag <> 0 "
                                         "or ZahlBasisBetrag <> 0 or SkontoBasisBetrag <> 0")),
              Money());
    EXPECT_EQ(money(next, QStringLiteral("select OffenerBetrag from Debitoren_OP where Beleg = 'R-2'")), m("1000.00"));
    EXPECT_EQ(money(next, QStringLiteral("select ZahlBetrag from Kreditoren_OP where Beleg = 'K-2'")), m("490.00"));
    EXPECT_EQ(money(next, QStringLiteral("select SkontoBetrag from Kreditoren_OP where Beleg = 'K-2'")), m("10.00"));
}

TEST(YearEndClosing, AnAssetOfTheClosedYearTakesItsNextDepreciation)
{
    YearBookkeeping year;
    year.addKonto(6820, QStringLiteral("Abschreibungen"), 3, 307);
    ASSERT_TRUE(year.reloadCollection());
    {
        // The machine bought for 10,000.00 in 2025, written off over five years.
        accounts::TAnlagenErfassung dialog{year.session()};
        dialog.FormShow();
        dialog.bNewClick();
        dialog.cbAnlagenKonto.selectText(year.label(1500));
        dialog.cbAfaKonto.selectText(year.label(6820));
        dialog.eBezeichnung.Text = QStringLiteral("Fräsmaschine");
        dialog.eNr.Text = QStringLiteral("M-1");
        dialog.ceWert.setText(QStringLiteral("10000.00"));
        dialog.dAnschaffungsDatum = QDate(2025, 1, 10);
        dialog.cbNutzungsdauer.selectText(QStringLiteral("5"));
        dialog.bCalcClick();
        dialog.bSaveClick();
        ASSERT_GT(dialog.AktID, 0) << year.prompts().messages().join(u'\n').toStdString();
    }
    ASSERT_EQ(year.close(), Outcome::Closed) << year.prompts().messages().join(u'\n').toStdString();
    ASSERT_TRUE(year.reload());
    testsupport::BookInvariants books(year.connection());

    platform::SilentProgress progress;
    accounts::TAfAData afa{year.session(), progress};
    afa.dBelegDatumVerkauf = QDate(2026, 12, 31);
    EXPECT_TRUE(afa.cxButton1Click()) << year.prompts().messages().join(u'\n').toStdString();
    EXPECT_EQ(year.saldo(6820), m("2000.00"));
    EXPECT_EQ(year.saldo(1500), m("8000.00"));
    EXPECT_EQ(money(year.connection(), QStringLiteral("select count(*) from Abschreibungen where Jahr = 2026 and Gebucht = 1")),
              m("1"));
    EXPECT_TRUE(books.violations().isEmpty()) << books.violations().join(u'\n').toStdString();
}

// Each refusal, cancel or failure leaves the old period as it was and no file behind.
struct RefusalCase {
    const char* name;
    std::function<void(YearBookkeeping&)> setUp;
    std::optional<QString> message;  // contained in the last message; none for a silent stop
    Outcome outcome;
    QString answeredName = QStringLiteral("Folgejahr");
    QString answeredYear = QStringLiteral("2025");
};

class ClosingRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(ClosingRefusalTest, WritesNothingAndLeavesNoFile)
{
    const RefusalCase& c = GetParam();
    YearBookkeeping year;
    if (c.setUp)
        c.setUp(year);
    const QStringList filesBefore = year.filesInFolder();
    const std::map<int, Saldi> before = balances(year.connection(), QStringLiteral("1 = 1"));
    const Money changedBefore = money(year.connection(), QStringLiteral("select sum(FinalContoChanged) from Konto"));
    const QString statusBefore = text(year.connection(), QStringLiteral("select Status from Buchhaltung"));
    const QString openBefore = year.session().State().BH_FileName;

    EXPECT_EQ(year.close(c.answeredName, c.answeredYear), c.outcome);
    if (c.message) {
        EXPECT_TRUE(year.prompts().lastMessage().contains(*c.message)) << year.prompts().lastMessage().toStdString();
    }
    EXPECT_EQ(year.filesInFolder(), filesBefore);
    EXPECT_EQ(year.session().State().BH_FileName, openBefore);
    EXPECT_EQ(text(year.connection(), QStringLiteral("select Status from Buchhaltung")), statusBefore);
    EXPECT_EQ(money(year.connection(), QStringLiteral("select DiffBetrag from Buchhaltung")), Money());
    EXPECT_EQ(money(year.connection(), QStringLiteral("select sum(FinalContoChanged) from Konto")), changedBefore);
    const std::map<int, Saldi> after = balances(year.connection(), QStringLiteral("1 = 1"));
    EXPECT_EQ(after.size(), before.size());
    for (const auto& [kontoNr, saldi] : before) {
        EXPECT_EQ(after.at(kontoNr).saldo, saldi.saldo) << kontoNr;
        EXPECT_EQ(after.at(kontoNr).fw, saldi.fw) << kontoNr;
    }
}

const std::vector<RefusalCase> kRefusalCases{
    {"AlreadyClosed", [](YearBookkeeping& y) { y.execute(QStringLiteral("update Buchhaltung set Status = 'NewPeriod'")); },
     PeriodClosing::AlreadyClosedMessage, Outcome::Refused},
    {"TakenName",
     [](YearBookkeeping& y) {
         QFile file(y.periodPath(QStringLiteral("Folgejahr")));
         file.open(QIODevice::WriteOnly);
     },
     QStringLiteral("existiert bereits"), Outcome::Refused},
    {"InvalidName", {}, QStringLiteral("kein gültiger Name"), Outcome::Refused, QStringLiteral("a/b")},
    {"CancelledDistribution", [](YearBookkeeping& y) { y.shares = std::vector<std::pair<int, Money>>{}; }, std::nullopt,
     Outcome::Cancelled},
    {"CancelledName", {}, std::nullopt, Outcome::Cancelled, QString()},
    {"CancelledYear", {}, std::nullopt, Outcome::Cancelled, QStringLiteral("Folgejahr"), QString()},
    {"CancelledNewPeriodDialog", [](YearBookkeeping& y) { y.phase.reset(); }, std::nullopt, Outcome::Cancelled},
    {"NoOpeningAccount", [](YearBookkeeping& y) { y.execute(QStringLiteral("delete from Konto where Konto_Nr = 9000")); },
     PeriodClosing::MissingOpeningAccountMessage.arg(9000), Outcome::Refused},
    {"NoDebtorOpeningAccount",
     [](YearBookkeeping& y) { y.execute(QStringLiteral("delete from Konto where Konto_Nr = 9008")); },
     PeriodClosing::MissingOpeningAccountMessage.arg(9008), Outcome::Refused},
    {"OpeningBookingRefused",
     [](YearBookkeeping& y) {
         // A personal account whose partner is gone cannot open; it comes after others have opened.
         y.execute(QStringLiteral("insert into Konto (Konto_Nr, Name, Spalten_Nr, Saldo) values (299999, 'Weg AG', 6, 50)"));
     },
     QStringLiteral("299999"), Outcome::Failed},
};

INSTANTIATE_TEST_SUITE_P(Cases, ClosingRefusalTest, testing::ValuesIn(kRefusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(YearEndClosing, ASecondRunSucceedsAfterAFailedOne)
{
    YearBookkeeping year;
    year.execute(QStringLiteral("insert into Konto (Konto_Nr, Name, Spalten_Nr, Saldo) values (299999, 'Weg AG', 6, 50)"));
    ASSERT_EQ(year.close(), Outcome::Failed);
    // A file a killed run left behind while building is removed by the next run.
    QFile leftover(QDir(year.dbFolder()).filePath(PeriodClosing::buildingFileName(QStringLiteral("Folgejahr.fdb"))));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    // So is the note of one killed before its file had its name.
    ASSERT_TRUE(closing::PeriodClosingNote::write(year.dbFolder(), QStringLiteral("Folgejahr.fdb"), year.oldPath()));
    year.execute(QStringLiteral("delete from Konto where Konto_Nr = 299999"));
    ASSERT_EQ(year.close(), Outcome::Closed) << year.prompts().messages().join(u'\n').toStdString();
    EXPECT_EQ(year.filesInFolder(), QStringList{QStringLiteral("Folgejahr.fdb")});
    year.prompts().clearMessages();
    // The closed period refuses a second closing.
    testsupport::YearBookkeeping* const same = &year;
    ASSERT_TRUE(same->session().Form1().Lifecycle().sbCloseClick());
    ASSERT_TRUE(same->session().Form1().Lifecycle().openDatabase(year.oldPath()));
    EXPECT_EQ(year.close(QStringLiteral("Nochmals")), Outcome::Refused);
    EXPECT_EQ(year.prompts().lastMessage(), PeriodClosing::AlreadyClosedMessage);
}

struct Stopped {};

// Stops the closing at its last step, as a kill would: the new file is in place, the old one not yet marked.
class StopAtTheLastStep final : public platform::Progress {
public:
    void start(const QString&, std::int64_t total) override { total_ = total; }
    void step(std::int64_t done) override
    {
        if (done == total_)
            throw Stopped{};
    }
    void finish() override {}

private:
    std::int64_t total_ = 0;
};

TEST(YearEndClosing, ARunStoppedAfterTheRenameIsCompletedAndLeavesLaterBookingsToThePriorYearImport)
{
    YearBookkeeping year;
    const Money profit = year.profit();
    const Money bank = year.saldo(1020);
    year.yearEnd().setProgress(std::make_unique<StopAtTheLastStep>());
    EXPECT_THROW(year.close(), Stopped);
    ASSERT_TRUE(QFile::exists(year.periodPath(QStringLiteral("Folgejahr"))));
    ASSERT_EQ(text(year.connection(), QStringLiteral("select Status from Buchhaltung")), QStringLiteral("Current"));
    // The bookkeeper goes on in the old period before the closing runs again.
    ASSERT_TRUE(year.post(year.request(1020, 3200, "250.00")).committed()) << year.prompts().lastMessage().toStdString();

    year.yearEnd().setProgress(std::make_unique<platform::SilentProgress>());
    year.prompts().clearMessages();
    ASSERT_EQ(year.yearEnd().NeueBuchungsperiode1Click(), Outcome::Closed) << year.prompts().messages().join(u'\n').toStdString();
    EXPECT_EQ(year.prompts().messages(),
              (QStringList{PeriodClosing::UnfinishedMessage.arg(QStringLiteral("Folgejahr")), PeriodClosing::DoneMessage}));
    EXPECT_EQ(year.filesInFolder(), QStringList{QStringLiteral("Folgejahr.fdb")});
    EXPECT_EQ(year.session().State().BH_FileName, year.periodPath(QStringLiteral("Folgejahr")));
    // The marks say what the new period opened with: the late booking is left to the prior-year import.
    const auto oldFile = attached(year.oldPath());
    Connection& old = *oldFile;
    EXPECT_EQ(text(old, QStringLiteral("select Status from Buchhaltung")), QStringLiteral("NewPeriod"));
    EXPECT_EQ(money(old, QStringLiteral("select DiffBetrag from Buchhaltung")), profit);
    EXPECT_EQ(money(old, QStringLiteral("select Saldo - LastSaldo from Konto where Konto_Nr = 1020")), m("250.00"));
    EXPECT_EQ(money(old, QStringLiteral("select LastSaldo from Konto where Konto_Nr = 1020")), bank);
}

// The entries of the main window run the session's year-end commands.
TEST(YearEndClosing, TheMenuEntriesRunTheCommands)
{
    YearBookkeeping year;
    app::TForm1& form = year.session().Form1();
    form.Menus.apply(app::MenuSwitches{.open = true});
    year.execute(QStringLiteral("update Buchhaltung set Status = 'NewPeriod'"));
    form.click(app::MenuEntry::NeueBuchungsperiode1);
    EXPECT_EQ(year.prompts().lastMessage(), PeriodClosing::AlreadyClosedMessage);
    EXPECT_EQ(form.ActivePage, app::TForm1::Page::Logo);

    for (const app::MenuEntry entry : {app::MenuEntry::mVergleichswerte, app::MenuEntry::Vorjahressaldiimportieren2}) {
        year.prompts().expectOpenFile(std::nullopt);
        form.click(entry);
        EXPECT_TRUE(year.prompts().pendingExpectations().isEmpty()) << static_cast<int>(entry);
    }
}

}  // namespace
