/*
 * Tests of the books data module against a freshly seeded database, covering signed balance
 * increments and how they behave inside transactions, the derived SaldoPM column, the settings row
 * round trip, open items and the typed readers. Each test gets a fixture that seeds five real
 * accounts plus two placeholder accounts numbered 0, then attaches the session's connection. Most
 * tests act through `session.DataModule1()` and check results either through the module's own
 * readers or by querying the `Konto` table directly. One test opens a second connection on its own
 * thread to check that concurrent increments both count.
 */
#include "books/Context.h"
#include "books/collection/ContoCollectionLoader.h"
#include "books/collection/TContoCollection.h"
#include "books/datamodule/OpenItemRow.h"
#include "books/datamodule/TDataModule1.h"
#include "platform/db/DbError.h"
#include "platform/db/TransactionGuard.h"
#include "support/Amount.h"
#include "support/SettingsRow.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>

#include <map>

#include <thread>

using platform::Money;
using platform::db::Connection;
using platform::db::DbError;
using platform::db::TransactionGuard;

namespace {

using testsupport::m;

// Seeds accounts whose starting balances (100, 50, 70, 30, 10) are the base for every expected
// value below. Account 9000 also gets a preset SaldoPM of 99.
class DataModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The two rows with Konto_Nr 0 sit in columns 1 and 2, so any update keyed on number 0
        // matches two rows, not one.
        db.connection().executeScript(QStringLiteral(R"(
            insert into Konto (Konto_Nr, Name, Spalten_Nr, Saldo, Kennzahl) values (1000, 'Kasse', 1, 100, '0');
            insert into Konto (Konto_Nr, Name, Spalten_Nr, Saldo, Kennzahl) values (2000, 'Kreditoren', 2, 50, '0');
            insert into Konto (Konto_Nr, Name, Spalten_Nr, Saldo, Kennzahl) values (3000, 'Erlöse', 4, 70, '0');
            insert into Konto (Konto_Nr, Name, Spalten_Nr, Saldo, Kennzahl) values (4000, 'Aufwand', 3, 30, '0');
            insert into Konto (Konto_Nr, Name, Spalten_Nr, Saldo, SaldoPM, Kennzahl) values (9000, 'Eröffnung', 5, 10, 99, '0');
            insert into Konto (Konto_Nr, Name, Spalten_Nr, Kennzahl) values (0, 'e ', 1, '0');
            insert into Konto (Konto_Nr, Name, Spalten_Nr, Kennzahl) values (0, 'e ', 2, '0');
        )"));
        // The attach comes after seeding, so the module's first read already sees the seeded rows.
        session.UniDBConnection1().attach(db.params());
    }

    // Dereferences the optional without a check, so call it only for accounts that exist.
    Money saldo(int kontoNr) { return *session.DataModule1().GetKontoBetrag(kontoNr); }

    // Members initialize in declaration order, and `session` binds to `test.context()`, so `test`
    // must stay declared above `session`.
    testsupport::TemplateCopy db;
    testsupport::TestContext test;
    books::Context& session = test.context();
};

TEST_F(DataModuleTest, IncrementsAreSignedAndRolledBackWithTheirTransaction)
{
    books::TDataModule1& dm = session.DataModule1();
    // Called outside any transaction, the increment persists at once: 100 + (-0.05) = 99.95.
    dm.UpdateKontoSaldo(1000, m("-0.05"));
    EXPECT_EQ(saldo(1000), m("99.95"));
    {
        // The guard leaves scope without `commit()`, so both increments inside it are rolled back.
        TransactionGuard transaction(session.UniDBConnection1());
        dm.UpdateKontoSaldo(1000, m("1234.56"));
        dm.UpdateKontoFWSaldo(1000, m("10"));
    }
    // Still 99.95, not 99.95 + 1234.56, which proves the rollback also undid the foreign-currency
    // update.
    EXPECT_EQ(saldo(1000), m("99.95"));
    // A missing account yields an empty optional rather than an error.
    EXPECT_EQ(dm.GetKontoBetrag(4711), std::nullopt);
}

TEST_F(DataModuleTest, IncrementMustHitExactlyOneAccount)
{
    books::TDataModule1& dm = session.DataModule1();
    TransactionGuard transaction(session.UniDBConnection1());
    EXPECT_THROW(dm.UpdateKontoSaldo(4711, m("1")), DbError);   // no such account
    // Number 0 matches both placeholder rows, so it is refused for hitting two accounts, just as
    // 4711 is refused for hitting none.
    EXPECT_THROW(dm.UpdateKontoSaldo(0, m("1")), DbError);      // placeholders
    EXPECT_THROW(dm.UpdateKontoFWSaldo(4711, m("1")), DbError);
    // The transaction is still usable after the refusal.
    dm.UpdateKontoSaldo(1000, m("1"));
    // Only the last increment is committed: 100 + 1 = 101.
    transaction.commit();
    EXPECT_EQ(saldo(1000), m("101"));
}

TEST_F(DataModuleTest, ConcurrentIncrementsFromTwoConnectionsBothCount)
{
    books::TDataModule1& dm = session.DataModule1();
    Connection other;
    other.attach(db.params());
    // The second module runs on its own connection, which keeps it in a separate transaction that
    // competes for the same row.
    books::TDataModule1 otherModule(other, other);

    // The first transaction holds the updated row of account 1000 until the commit below.
    session.UniDBConnection1().startTransaction();
    dm.UpdateKontoSaldo(1000, m("1"));
    std::thread second([&] {
        TransactionGuard transaction(other);
        otherModule.UpdateKontoSaldo(1000, m("10"));  // waits for the first, then applies on top
        transaction.commit();
    });
    // The pause gives the thread time to reach its blocked update before the first transaction
    // commits. The final sum does not depend on which one wins, only on neither increment being
    // lost.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    session.UniDBConnection1().commit();
    second.join();
    // 100 + 1 from the first connection + 10 from the second = 111.
    EXPECT_EQ(saldo(1000), m("111"));
}

TEST_F(DataModuleTest, SaldoPMFollowsTheColumnClass)
{
    // Expected outcome from the seed: columns 1 and 4 keep the balance's sign, columns 2 and 3
    // take its negation, and column 5 keeps its stored SaldoPM.
    session.DataModule1().UpdateSaldoPM();
    // Konto_Nr > 0 leaves out the placeholders, whose duplicate number 0 would collide in the map.
    platform::db::Statement rows(session.UniDBConnection1(),
                                 QStringLiteral("select Konto_Nr, SaldoPM from Konto where Konto_Nr > 0 order by Konto_Nr"));
    rows.execute();
    std::map<int, Money> saldoPM;
    while (rows.next())
        saldoPM[static_cast<int>(rows.getInt(0))] = rows.getMoney(1);
    EXPECT_EQ(saldoPM[1000], m("100"));
    // Account 2000 is column 2 with balance 50, so its SaldoPM becomes -50.
    EXPECT_EQ(saldoPM[2000], m("-50"));
    EXPECT_EQ(saldoPM[4000], m("-30"));
    EXPECT_EQ(saldoPM[3000], m("70"));
    // Had column 5 been recomputed, the result would be 10, not the seeded 99.
    EXPECT_EQ(saldoPM[9000], m("99"));  // class 5 keeps its value
}

TEST_F(DataModuleTest, SettingsRowRoundTripsAndTextsWriteOnlyTexts)
{
    books::TDataModule1& dm = session.DataModule1();
    // With no settings row stored yet, the reader returns an empty optional instead of a default
    // row.
    EXPECT_EQ(dm.readBuchhaltung(), std::nullopt);

    books::BuchhaltungRow row = testsupport::SettingsRow().firma(QStringLiteral("Zoë & Frères Sàrl")).year(2026);
    row.Mahnkosten = {m("5"), m("10"), m("15"), m("20"), m("25"), m("30.05")};
    row.Mahnstufe[0] = QStringLiteral("Erste Mahnung");
    row.Verzugszins = 5.5;
    row.ESR_Code = QStringLiteral(" ");
    dm.insertBuchhaltung(row);

    auto read = dm.readBuchhaltung();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Firma, row.Firma);
    EXPECT_EQ(read->Mahnkosten[5], m("30.05"));
    EXPECT_EQ(read->Mahnstufe[0], QString("Erste Mahnung"));
    // Texts that were never set come back as nullopt, not as empty strings.
    EXPECT_EQ(read->Mahnstufe[1], std::nullopt);
    EXPECT_EQ(read->Datum_Eroeff, std::nullopt);
    EXPECT_EQ(read->SperrDatum, "e");
    EXPECT_DOUBLE_EQ(read->Verzugszins, 5.5);

    std::array<std::optional<QString>, 6> texts;
    texts[5] = QStringLiteral("Betreibung");
    // Slot 0 is left empty on purpose, to show that the write overwrites every text slot, clearing
    // "Erste Mahnung" as well.
    dm.writeBuchhaltungTexts(QStringLiteral("Rechnung"), texts);
    read = dm.readBuchhaltung();
    EXPECT_EQ(read->RechnungsText, QString("Rechnung"));
    EXPECT_EQ(read->Mahnstufe[5], QString("Betreibung"));
    EXPECT_EQ(read->Mahnstufe[0], std::nullopt);
    // The text write leaves the fee columns alone, so the first fee is still 5.
    EXPECT_EQ(read->Mahnkosten[0], m("5"));  // fees untouched
}

TEST_F(DataModuleTest, OpenItemsOfOnePartnerAndDocument)
{
    db.connection().executeScript(QStringLiteral(R"(
        insert into Debitoren_OP (OP_Nr, Debitor_Nr, Beleg, BelegDatum, OffenerBetrag, Status_Sign) values (1, 100001, 'R-1', '2026-03-01', 100, 'A');
        insert into Debitoren_OP (OP_Nr, Debitor_Nr, Beleg, BelegDatum, OffenerBetrag) values (2, 100001, 'R-1', '2026-03-02', 50);
        insert into Debitoren_OP (OP_Nr, Debitor_Nr, Beleg, BelegDatum, OffenerBetrag, Status_Sign) values (3, 100002, 'R-1', '2026-03-02', 50, 'A');
    )"));
    // Both rows of debtor 100001 for R-1 are returned, whether or not Status_Sign is set. The same
    // document under debtor 100002 is left out.
    const auto items = session.DataModule1().GetDOP(100001, QStringLiteral("R-1"));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].OffenerBetrag + items[1].OffenerBetrag, m("150"));
    // The creditor reader finds nothing, because all seeded items are in `Debitoren_OP`.
    EXPECT_TRUE(session.DataModule1().GetKOP(100001, QStringLiteral("R-1")).empty());
}

// The readers turn stored numbers into the domain's words: a row of `Debitoren` is a debtor,
// a personal account in `Konto` is class Personal, a placeholder of class 0 has no class.
TEST_F(DataModuleTest, ReadersGiveEachRowItsKindAndClass)
{
    db.connection().executeScript(QStringLiteral(R"(
        insert into Konto (Konto_Nr, Name, Spalten_Nr, Kennzahl) values (100001, 'Müller AG', 6, '0');
        insert into Konto (Konto_Nr, Name, Spalten_Nr, Kennzahl) values (0, 'Odd', 0, '0');
        insert into Debitoren (Debitor_Nr, Name, Waehrung, A_Prozent, MahnStopBis) values (100001, 'Müller AG', 'CHF', 0.5, '2026-12-31');
        insert into Debitoren (Debitor_Nr, Name, Waehrung) values (100002, 'Meier', 'EUR');
        insert into Kreditoren (Kreditor_Nr, Name, Waehrung) values (200001, 'Lieferant GmbH', 'EUR');
    )"));
    books::TDataModule1& dm = session.DataModule1();

    // Column 6 maps to Personal, so only the newly inserted 100001 qualifies.
    const std::vector<books::KontoRow> personal = dm.readKonto(books::ColumnClass::Personal);
    ASSERT_EQ(personal.size(), 1u);
    EXPECT_EQ(personal[0].Konto_Nr, 100001);
    EXPECT_EQ(personal[0].Spalte, books::ColumnClass::Personal);
    std::map<int, std::optional<books::ColumnClass>> classes;
    // The map is keyed by account number, so the three rows numbered 0 overwrite one another here.
    // Only the real accounts are checked.
    for (const books::KontoRow& row : dm.readKonto())
        classes[row.Konto_Nr] = row.Spalte;
    EXPECT_EQ(classes[3000], books::ColumnClass::Revenue);
    EXPECT_EQ(classes[9000], books::ColumnClass::Opening);
    // The unfiltered reader's first row is the column-0 placeholder, which maps to no class.
    EXPECT_EQ(dm.readKonto().front().Spalte, std::nullopt) << "class 0 sorts first";

    const std::vector<books::PartnerRow> debtors = dm.readDebitoren();
    ASSERT_EQ(debtors.size(), 2u);
    EXPECT_EQ(debtors[0].Kind, books::AccountKind::Debtor);
    EXPECT_EQ(debtors[0].A_Prozent, 0.5);
    EXPECT_EQ(debtors[0].MahnStopBis, QDate(2026, 12, 31));
    EXPECT_EQ(debtors[1].Nr, 100002);
    EXPECT_EQ(debtors[1].Waehrung, "EUR");
    // A null MahnStopBis reads back as nullopt, while 100001's date is parsed to a `QDate`.
    EXPECT_EQ(debtors[1].MahnStopBis, std::nullopt);
    const std::vector<books::PartnerRow> creditors = dm.readKreditoren();
    ASSERT_EQ(creditors.size(), 1u);
    EXPECT_EQ(creditors[0].Kind, books::AccountKind::Creditor);
    EXPECT_EQ(creditors[0].Nr, 200001);
}

TEST_F(DataModuleTest, PendingAndPostedRowsOfAPersonalAccountByDocument)
{
    // Row 2 matches by OPBeleg_Nr on the debit side and row 1 by Beleg_Nr on the credit side. Row
    // 3 belongs to another account. The posted position carries the document in KostenStelle_ID,
    // while its Beleg_Nr is "X".
    db.connection().executeScript(QStringLiteral(R"(
        insert into CBuchung (CBuchung_Nr, Beleg_Nr, OPBeleg_Nr, BelegDatum, SollKonto_Nr, Text1, BasisBetrag, Betrag)
          values (2, 'Z-1', 'R-1', '2026-03-05', 100001, 'Zahlung', 80, 80);
        insert into CBuchung (CBuchung_Nr, Beleg_Nr, BelegDatum, HabenKonto_Nr, Text1, BasisBetrag, Betrag)
          values (1, 'R-1', null, 100001, 'Rechnung', 120.5, 110);
        insert into CBuchung (CBuchung_Nr, Beleg_Nr, SollKonto_Nr) values (3, 'R-1', 100002);
        insert into KontoPosition (Buchung_Nr, Konto_Nr, Beleg_Nr, BelegDatum, Text1, SHBasis, SH, KostenStelle_ID)
          values (7, 100001, 'X', '2026-03-01', 'Rechnung', 120.5, 110, 'R-1');
    )"));
    books::TDataModule1& dm = session.DataModule1();
    // Number 1 comes first even though it was inserted second, so the expected order follows
    // CBuchung_Nr, not insertion order.
    const std::vector<books::PendingOnAccountRow> pending = dm.GetDebiKrediCBuchungfromBeleg(100001, QStringLiteral("R-1"));
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].Text1, "Rechnung");
    // A null document date reads back as an invalid `QDate` rather than an optional.
    EXPECT_FALSE(pending[0].BelegDatum.isValid());
    // BasisBetrag (120.5) and Betrag (110) are read from separate columns and must not be swapped.
    EXPECT_EQ(pending[0].BasisBetrag, m("120.5"));
    EXPECT_EQ(pending[0].Betrag, m("110"));
    EXPECT_EQ(pending[1].OPBeleg_Nr, "R-1");
    EXPECT_EQ(pending[1].BelegDatum, QDate(2026, 3, 5));

    // Only the KontoPosition whose KostenStelle_ID equals R-1 is expected, which shows that the
    // match ignores that row's own Beleg_Nr.
    const std::vector<books::LedgerOnAccountRow> posted = dm.GetDebiKrediKPosFromBeleg(100001, QStringLiteral("R-1"));
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].SHBasis, m("120.5"));
    EXPECT_EQ(posted[0].SH, m("110"));
    EXPECT_EQ(posted[0].KostenStelle_ID, "R-1");
    EXPECT_EQ(posted[0].BelegDatum, QDate(2026, 3, 1));
}

}  // namespace
