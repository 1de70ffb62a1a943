// The depreciation bookings of a year: one plain booking per unbooked schedule row, each with its
// mark in one unit, the units committed in groups; the refusals write nothing, a failed row is
// booked by the next run, and listeners hear of a group once it is committed.

#include "AssetBook.h"

#include "books/BooksChanged.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <algorithm>
#include <set>

namespace assetstest {
namespace {

using platform::db::Statement;

// The message shown only after a complete run; the tests compare the last prompt against it to
// tell a full run from a partial one.
const QString kAusgefuehrt = QStringLiteral("Abschreibungsbuchungen für 31.12.2025 ausgeführt!");

// Three assets with a 2025 row: Presse (1500, 2000.00), Stuhl without number (1510, 300.00) and a
// month-exact Drucker bought in January 2020 whose 2025 row is 0.00; Presse is sold in 2025.
class Bookings : public AssetBook {
protected:
    // Saves the three assets and then sells Presse from its third schedule row, the 2025 row,
    // since Presse was bought in 2023; that row's amount becomes the 1500 assigned here instead of
    // the linear 10000 / 5 = 2000, which is why the journal expects 1500.00. Stuhl has 900 / 3 =
    // 300.00 for 2025.
    void SetUp() override
    {
        presse = saveLinear({QStringLiteral("Presse"), QStringLiteral("P-1"), "10000", QDate(2023, 3, 15), 5});
        stuhl = saveLinear({QStringLiteral("Stuhl"), QString(), "900", QDate(2024, 2, 1), 3, 1510});
        drucker = saveLinear({QStringLiteral("Drucker"), QStringLiteral("D-9"), "5000", QDate(2020, 1, 10), 5, 1500, true});
        dialog.FormShow();
        choose(presse);
        dialog.focusedRow = 2;
        dialog.dVerkauf = QDate(2025, 9, 30);
        abschreibung = "1500";
        preis = "4000";
        dialog.bAbgangClick();
        afa.dBelegDatumVerkauf = QDate(2025, 12, 31);
    }
    // Renders each booking in Buchung_Nr order as "debit/column an credit/column amount [text]
    // info debit|credit document-date booking-date".
    QStringList journal()
    {
        Statement query(connection(), QStringLiteral(
            "select SollKonto_Nr, Soll_Spalte_Nr, HabenKonto_Nr, Haben_Spalte_Nr, BasisBetrag, Text1, SollInfo, Soll, "
            "Haben, BelegDatum, BuchungsDatum from Buchung order by Buchung_Nr"));
        query.execute();
        QStringList rows;
        while (query.next())
            rows << QStringLiteral("%1/%2 an %3/%4 %5 [%6] %7 %8|%9 %10 %11").arg(query.getInt(0)).arg(query.getInt(1))
                        .arg(query.getInt(2)).arg(query.getInt(3)).arg(query.getMoney(4).toString(), query.getString(5))
                        .arg(query.getInt(6)).arg(query.getString(7), query.getString(8),
                             query.getDate(9).toString(QStringLiteral("dd.MM.yyyy")),
                             query.getDate(10).toString(QStringLiteral("dd.MM.yyyy")));
        return rows;
    }
    int unbooked2025() { return count(QStringLiteral("select count(*) from Abschreibungen where Jahr = 2025 and Gebucht = 0")); }

    int presse = 0;
    int stuhl = 0;
    int drucker = 0;
};

TEST_F(Bookings, BookEveryUnbookedRowOfTheYearOnce)
{
    ASSERT_EQ(unbooked2025(), 3);
    const QString today = clock().today().toString(QStringLiteral("dd.MM.yyyy"));
    EXPECT_TRUE(afa.cxButton1Click());
    EXPECT_EQ(prompts().lastMessage(), kAusgefuehrt);
    const QString names = QStringLiteral("Abschreibungen|%1 31.12.2025 ") + today;
    // Presse and Drucker on 1500 are expected before Stuhl on 1510, which is not the order in
    // which the assets were saved.
    EXPECT_EQ(journal(), (QStringList{
                             QStringLiteral("6820/3 an 1500/1 1500.00 [Presse P-1] 307 ") + names.arg("Maschinen"),
                             QStringLiteral("6820/3 an 1500/1 0.00 [Drucker D-9] 307 ") + names.arg("Maschinen"),
                             QStringLiteral("6820/3 an 1510/1 300.00 [Stuhl ] 307 ") + names.arg("Mobiliar")}));
    // Each booking gets a document number of its own.
    EXPECT_EQ(count(QStringLiteral("select count(distinct Beleg_Nr) from Buchung")), 3);
    // Each booking writes two account positions that share its document number and text: 3 × 2 =
    // 6.
    EXPECT_EQ(count(QStringLiteral("select count(*) from KontoPosition p join Buchung b on b.Buchung_Nr = p.Buchung_Nr "
                                   "where p.Beleg_Nr = b.Beleg_Nr and p.Text1 = b.Text1")),
              6);
    EXPECT_EQ(unbooked2025(), 0);
    // The 6820 balance is 1500 + 0 + 300 = 1800, while each asset account drops by its own amount.
    EXPECT_EQ(saldo(6820), m("1800"));
    EXPECT_EQ(saldo(1500), m("-1500"));
    EXPECT_EQ(saldo(1510), m("-300"));
    EXPECT_TRUE(bookViolations().isEmpty()) << bookViolations().join('\n').toStdString();

    // A second run finds no unbooked row, refuses, and adds no booking.
    EXPECT_FALSE(afa.cxButton1Click());
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Abschreibungsbuchungen wurden bereits ausgeführt!"));
    EXPECT_EQ(rows("Buchung"), 3);
}

// One refused run: the test name, the booking date to use, the value put into DatumSperre, and the
// message expected last.
struct DateRefusal {
    const char* name;
    QDate date;
    const char* lock;
    const char* message;
};

class BookingDateRefusal : public Bookings, public testing::WithParamInterface<DateRefusal> {};

// Each refusal writes no booking and leaves all three 2025 rows unbooked.
TEST_P(BookingDateRefusal, WritesNothing)
{
    session().State().DatumSperre = QString::fromLatin1(GetParam().lock);
    afa.dBelegDatumVerkauf = GetParam().date;
    EXPECT_FALSE(afa.cxButton1Click());
    EXPECT_EQ(prompts().lastMessage(), QString::fromUtf8(GetParam().message));
    EXPECT_EQ(rows("Buchung"), 0);
    EXPECT_EQ(unbooked2025(), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BookingDateRefusal,
    testing::Values(DateRefusal{"NoDate", QDate(), "e", "Bitte Belegdatum eingeben!"},
                    DateRefusal{"OutsideThePeriod", QDate(2026, 1, 1), "e", "Belegdatum ist nicht innerhalb Buchungsperiode!"},
                    DateRefusal{"InTheLock", QDate(2025, 12, 31), "31.12.2025", "Datum liegt innerhalb Buchungssperre!"}),
    [](const testing::TestParamInfo<DateRefusal>& info) { return info.param.name; });

TEST_F(Bookings, ARowWhoseAccountIsMissingIsLeftUnbooked)
{
    // Points Stuhl at an account that does not exist; the message has two spaces because Stuhl has
    // no number between its name and the next word.
    execute(QStringLiteral("update AnlageObjekte set AfA_Konto_Nr = 6899 where Anlage_ID = %1").arg(stuhl));
    EXPECT_FALSE(afa.cxButton1Click());
    EXPECT_TRUE(prompts().messages().contains(QStringLiteral("Konto 6899 der Anlage Stuhl  ist nicht vorhanden!")));
    EXPECT_NE(prompts().lastMessage(), kAusgefuehrt);
    // The other two rows are still booked, and only Stuhl's row stays unbooked.
    EXPECT_EQ(rows("Buchung"), 2);
    EXPECT_EQ(unbooked2025(), 1);
}

TEST_F(Bookings, AFailedRowStaysUnbookedAndTheNextRunBooksIt)
{
    // The check constraint makes the insert of Drucker's account positions fail; its Buchung row
    // is not kept either, so the row's writes succeed or fail together.
    execute(QStringLiteral("alter table KontoPosition add constraint NoDrucker check (Text1 <> 'Drucker D-9')"));
    EXPECT_FALSE(afa.cxButton1Click());
    EXPECT_TRUE(prompts().messages().filter(QStringLiteral("Fehler bei DB-Zugriff!")).size() == 1);
    EXPECT_NE(prompts().lastMessage(), kAusgefuehrt);
    EXPECT_EQ(rows("Buchung"), 2) << "the rows before and after it are booked";
    EXPECT_EQ(unbooked2025(), 1);
    EXPECT_TRUE(bookViolations().isEmpty()) << bookViolations().join('\n').toStdString();

    // With the constraint gone, the next run books only the one row still unbooked.
    execute(QStringLiteral("alter table KontoPosition drop constraint NoDrucker"));
    EXPECT_TRUE(afa.cxButton1Click());
    EXPECT_EQ(prompts().lastMessage(), kAusgefuehrt);
    EXPECT_EQ(rows("Buchung"), 3);
    EXPECT_EQ(unbooked2025(), 0);
    EXPECT_TRUE(bookViolations().isEmpty()) << bookViolations().join('\n').toStdString();
}

TEST_F(AssetBook, ARunOfManyAssetsTellsListenersOfEachGroupOnlyOnceItIsCommitted)
{
    // More assets than one commit group holds, and one row in the middle that fails.
    constexpr int kAssets = 70;
    // Each Regal has 1200 / 4 = 300.00 for 2025, bought in January; the assets alternate between
    // accounts 1500 and 1510.
    for (int i = 0; i < kAssets; ++i)
        saveLinear({QStringLiteral("Regal"), QString::number(i), "1200", QDate(2025, 1, 15), 4, i % 2 ? 1500 : 1510});
    execute(QStringLiteral("alter table KontoPosition add constraint NoRegal40 check (Text1 <> 'Regal 40')"));
    // A second connection sees only committed rows, so the difference between what the main
    // connection sees and what it sees is the count of uncommitted bookings.
    platform::db::Connection other;
    other.attach(connection().params());
    const auto committedBookings = [&] {
        Statement query(other, QStringLiteral("select count(*) from Buchung"));
        query.execute();
        query.next();
        return static_cast<int>(query.getInt(0));
    };
    int reports = 0;
    int heardBefore = -1;
    std::set<int> accountsHeard;
    const int listener = session().booksChanged().listen([&](const books::BooksChange& change) {
        ++reports;
        // Keeps the largest uncommitted count seen in any notice; it starts at -1, so a run that
        // sends no notice also fails the check below.
        heardBefore = std::max(heardBefore, rows("Buchung") - committedBookings());
        accountsHeard.insert(change.accounts.begin(), change.accounts.end());
    });
    afa.dBelegDatumVerkauf = QDate(2025, 12, 31);
    EXPECT_FALSE(afa.cxButton1Click());
    session().booksChanged().forget(listener);

    EXPECT_EQ(prompts().messages().filter(QStringLiteral("Fehler bei DB-Zugriff!")).size(), 1);
    // Regal 40's row fails, leaving 70 - 1 = 69 bookings committed, and 6820 ends at 300 × 69.
    EXPECT_EQ(committedBookings(), kAssets - 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Abschreibungen a join AnlageObjekte o on o.Anlage_ID = "
                                   "a.Anlage_ID where a.Jahr = 2025 and a.Gebucht = 0 and o.Nr = '40'")),
              1);
    // More than one notice shows that the 70 rows were committed in more than one group.
    EXPECT_GT(reports, 1);
    EXPECT_EQ(heardBefore, 0) << "a listener heard of bookings not yet committed";
    EXPECT_EQ(accountsHeard, (std::set<int>{1500, 1510, 6820}));
    EXPECT_EQ(saldo(6820), m("300").times(kAssets - 1));
    EXPECT_TRUE(bookViolations().isEmpty()) << bookViolations().join('\n').toStdString();
    other.detach();
}

TEST_F(AssetBook, SignsFollowEachAccountsOwnClass)
{
    // A value adjustment kept on the liabilities side: crediting it raises its balance.
    addKonto(1599, QStringLiteral("Wertberichtigung Maschinen"), 2, 111);
    reloadCollection();
    dialog.FormShow();
    saveLinear({QStringLiteral("Fräse"), QStringLiteral("F-1"), "3000", QDate(2025, 2, 1), 3, 1599});
    afa.dBelegDatumVerkauf = QDate(2025, 12, 31);
    EXPECT_TRUE(afa.cxButton1Click());
    // The credit goes to column 2 here, unlike column 1 for accounts 1500 and 1510, and 1599's
    // balance rises by 3000 / 3 = 1000 where 1500's fell.
    EXPECT_EQ(count(QStringLiteral("select Haben_Spalte_Nr from Buchung")), 2);
    EXPECT_EQ(saldo(1599), m("1000"));
    EXPECT_EQ(saldo(6820), m("1000"));
    EXPECT_TRUE(bookViolations().isEmpty()) << bookViolations().join('\n').toStdString();
}

}  // namespace
}  // namespace assetstest
