/*
 * Checks how the chart of accounts is read from a template database copy into a collection of
 * account lists, one per class, how lookups choose between lists that share a number, and what a
 * failing reload does to the accounts already held. The fixture inserts a small chart with edge
 * rows into the copy and only then attaches the context's first connection. Each test then calls
 * the loader, starting with LoadInCS and adding LoadInEroeffnungList for the opening accounts,
 * before it reads the collection through the context. The padding rule of KontoLabel is checked
 * separately against a table of numbers.
 */
#include "books/Context.h"
#include "books/collection/ContoCollectionLoader.h"
#include "books/collection/TContoCollection.h"
#include "books/datamodule/TDataModule1.h"
#include "books/collection/KontoLabel.h"
#include "platform/db/Statement.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>

using platform::Money;
using platform::db::Statement;

namespace {

// One number with the label it must produce when the name is "Name".
struct LabelCase {
    int nr;
    const char* expected;
};

class KontoLabelRule : public ::testing::TestWithParam<LabelCase> {};

// Two- and three-digit numbers get leading zeros up to four digits (45 gives "0045"), while 7,
// 1020 and 12345 keep their digits as they are.
TEST_P(KontoLabelRule, PadsOnlyTwoAndThreeDigits)
{
    EXPECT_EQ(books::KontoLabel(GetParam().nr, QStringLiteral("Name")), QString::fromLatin1(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Numbers, KontoLabelRule, ::testing::Values(
    LabelCase{7, "7 Name"},
    LabelCase{45, "0045 Name"},
    LabelCase{200, "0200 Name"},
    LabelCase{1020, "1020 Name"},
    LabelCase{12345, "12345 Name"}));

// A small chart: every column class, a placeholder group, an odd row of class 0, a debtor numbered
// like an asset account, a debtor numbered like nothing else, a creditor, a cost centre and cost objects.
class ContoCollectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Row 0 "Odd" has class 0; the second row numbered 0 is the placeholder of group 110;
        // 1020's empty MwSt_Satz and foreign currency feed the bank checks; debtor 1000 shares its
        // number with Kasse; and Kosten_ST rows with ST 0 become cost centres, those with ST 1
        // cost objects.
        db.connection().executeScript(QStringLiteral(R"(
            insert into Konto (Konto_Nr, Name, Spalten_Nr, StructA_Nr, StructAB_Nr, StructAB_Name, MwSt_Konto,
                               Kurs_Konto, Fremdwaehrung, Saldo, FW_Saldo, Kennzahl, Kategorie, MwSt_Satz,
                               EKostenStelle, KostenVerteilungs_Nr)
              values (0, 'Odd', 0, 0, 0, 'e', 'e', 'e', 'e', 0, 0, '0', 0, '', 0, 0);
            insert into Konto (Konto_Nr, Name, Spalten_Nr, StructA_Nr, StructAB_Nr, StructAB_Name, MwSt_Konto,
                               Kurs_Konto, Fremdwaehrung, Saldo, FW_Saldo, Kennzahl, Kategorie, MwSt_Satz,
                               EKostenStelle, KostenVerteilungs_Nr)
              values (1020, 'Bank EUR', 1, 10, 102, 'Bank', 'e', 'Aktiv', 'EUR', 1500.25, 1200, '0', 124, '', 0, 7);
            insert into Konto (Konto_Nr, Name, Spalten_Nr, StructA_Nr, StructAB_Nr, StructAB_Name, Kennzahl, MwSt_Satz, KostenVerteilungs_Nr)
              values (1000, 'Kasse', 1, 10, 100, 'Flüssige Mittel', '0', 'e', 0);
            insert into Konto (Konto_Nr, Name, Spalten_Nr, StructA_Nr, StructAB_Nr, StructAB_Name, Kennzahl, KostenVerteilungs_Nr)
              values (0, 'e ', 1, 10, 110, 'Leere Gruppe', '0', 0);
            insert into Konto (Konto_Nr, Name, Spalten_Nr, StructA_Nr, StructAB_Nr, StructAB_Name, MwSt_Konto, Kennzahl, KostenVerteilungs_Nr)
              values (2200, 'Geschuldete MWST', 2, 20, 220, 'MWST', 'M', '0', 3);
            insert into Konto (Konto_Nr, Name, Spalten_Nr, StructA_Nr, StructAB_Nr, StructAB_Name, Kennzahl, MwSt_Satz, EKostenStelle, KostenVerteilungs_Nr)
              values (4000, 'Materialaufwand', 3, 0, 40, 'Material', '400', 'VM81', 1, 5);
            insert into Konto (Konto_Nr, Name, Spalten_Nr, StructA_Nr, StructAB_Nr, StructAB_Name, Kennzahl, MwSt_Satz)
              values (3000, 'Produktionserlöse', 4, 0, 30, 'Erlöse', '200', 'UN81');
            insert into Konto (Konto_Nr, Name, Spalten_Nr, StructA_Nr, StructAB_Nr, StructAB_Name, Kennzahl)
              values (9000, 'Eröffnungsbilanz', 5, 0, 90, 'Eröffnung', '0');
            insert into Konto (Konto_Nr, Name, Spalten_Nr, Kennzahl) values (100001, 'Müller AG', 6, '0');
            insert into Debitoren (Debitor_Nr, Name, Waehrung, SkontoTage, SkontoSatz, MahnenNach, Count_SP, Count_Mahnen,
                                   A_Prozent, MahnStop, MahnStopBis)
              values (100001, 'Müller AG', 'CHF', 10, 2, 30, 1, 2, 0.5, 1, '2026-12-31');
            insert into Debitoren (Debitor_Nr, Name, Waehrung, SkontoTage, SkontoSatz, MahnenNach)
              values (1000, 'Kasse-Doppelgänger', 'CHF', 0, 0, 0);
            insert into Kreditoren (Kreditor_Nr, Name, Waehrung, SkontoTage, SkontoSatz, MahnenNach)
              values (200001, 'Lieferant GmbH', 'EUR', 30, 3, 45);
            insert into Konto (Konto_Nr, Name, Spalten_Nr, Kennzahl) values (200001, 'Lieferant GmbH', 6, '0');
            insert into Kosten_ST (KS_Nr, KS_Name, ST) values (10, 'Verwaltung', 0);
            insert into Kosten_ST (KS_Nr, KS_Name, ST) values (15, 'Produkt A', 1);
            insert into Kosten_ST (KS_Nr, KS_Name, ST) values (20, 'Produkt B', 1);
        )"));
        // The context's connection is attached only after the rows are in, and every loader call
        // reads through it.
        session.UniDBConnection1().attach(db.params());
    }

    testsupport::TemplateCopy db;
    testsupport::TestContext test;
    // prompts and session are references into test, so they stay valid only as long as the fixture
    // does.
    platform::ScriptedPrompts& prompts = test.prompts;
    books::Context& session = test.context();
};

TEST_F(ContoCollectionTest, LoadsEveryRowIntoTheListOfItsClass)
{
    books::ContoCollectionLoader& loader = session.ContoLoader();
    ASSERT_TRUE(loader.LoadInCS());
    ASSERT_TRUE(loader.LoadInEroeffnungList());
    const books::TContoCollection& cs = *session.ContoCollection();

    // The odd class-0 row comes first in the chart order and empties nothing.
    ASSERT_EQ(cs.Aktiven_KList.size(), 3u);
    EXPECT_EQ(cs.Aktiven_KList[0]->Konto_Nr, 1000);
    EXPECT_EQ(cs.Aktiven_KList[1]->Konto_Nr, 1020);
    EXPECT_EQ(cs.Aktiven_KList[2]->Konto_Nr, 0);  // placeholder of the empty group
    EXPECT_EQ(cs.Passiven_KList.size(), 1u);
    EXPECT_EQ(cs.Aufwand_KList.size(), 1u);
    EXPECT_EQ(cs.Ertrag_KList.size(), 1u);
    EXPECT_EQ(cs.Eroeffnung_KList.size(), 1u);
    // The doppelgänger 1000 is at index 0 and 100001 at index 1, the order the later lookups rely
    // on.
    EXPECT_EQ(cs.Debitoren_KList.size(), 2u);
    EXPECT_EQ(cs.Kreditoren_KList.size(), 1u);
    EXPECT_EQ(cs.KostenStellen_KList.size(), 1u);
    // Cost centre 10 stands alone; cost objects 15 and 20 share the other list.
    EXPECT_EQ(cs.KostenTraeger_KList.size(), 2u);

    const books::TKonto& bank = *cs.Aktiven_KList[1];
    EXPECT_EQ(bank.Konto_Name, "Bank EUR");
    EXPECT_EQ(bank.FremdWaehrung, "EUR");
    // The stored 1500.25 comes back with four decimal places, as read from the numeric column.
    EXPECT_EQ(bank.Saldo.toExactString(), "1500.2500");
    EXPECT_EQ(bank.FWSaldo.toExactString(), "1200.0000");
    EXPECT_EQ(bank.Kategorie, 124);
    EXPECT_EQ(bank.Kurs_Konto, "Aktiv");
    EXPECT_EQ(bank.MwSt_Code, "e");  // empty MwSt_Satz
    EXPECT_EQ(bank.KostenVerteilungs_Nr, 7);
    // Both checks hold because the row names a foreign currency, EUR.
    EXPECT_TRUE(bank.isForeignCurrency());
    EXPECT_TRUE(bank.isForeignCurrencyLedgerAccount());
    EXPECT_EQ(cs.Aktiven_KList[0]->MwSt_Code, "e");  // "e" stays "e"
    EXPECT_EQ(cs.Aufwand_KList[0]->MwSt_Code, "VM81");

    const books::TKonto& debtor = *cs.Debitoren_KList[1];
    EXPECT_EQ(debtor.Konto_Nr, 100001);
    // These values come from the Debitoren row (A_Prozent, MahnStop, MahnStopBis, MahnenNach,
    // Count_Mahnen), not from the chart row of 100001.
    EXPECT_DOUBLE_EQ(debtor.AusbuchenProzent, 0.5);
    EXPECT_EQ(debtor.MahnStop, 1);
    EXPECT_EQ(debtor.MahnStopBis, QDate(2026, 12, 31));
    EXPECT_EQ(debtor.MahnTage, 30);
    EXPECT_EQ(debtor.Count_Mahnen, 2);
    // The debtor's chart row sets no MwSt_Satz, and its code still comes out as "e".
    EXPECT_EQ(debtor.MwSt_Code, "e");
    // The creditor's currency comes from its Kreditoren row, although its chart row was inserted
    // after that row.
    EXPECT_EQ(cs.Kreditoren_KList[0]->FremdWaehrung, "EUR");
}

// What each row of the database is: the kind and the column class it carries, and the class it
// counts under on the general ledger (a partner's is that of its collective account).
struct VocabularyCase {
    const char* name;
    int kontoNr;
    books::AccountKind kind;
    books::ColumnClass spalte;
    books::ColumnClass ledgerClass;
};

TEST_F(ContoCollectionTest, EveryAccountCarriesTheKindAndClassOfItsRow)
{
    using books::AccountKind;
    using books::ColumnClass;
    ASSERT_TRUE(session.ContoLoader().LoadInCS());
    ASSERT_TRUE(session.ContoLoader().LoadInEroeffnungList());
    const books::TContoCollection& cs = *session.ContoCollection();
    // Partners store the personal class, but a debtor counts as an asset and a creditor as a
    // liability on the ledger.
    const std::vector<VocabularyCase> cases = {
        {"asset", 1020, AccountKind::Ledger, ColumnClass::Assets, ColumnClass::Assets},
        {"liability", 2200, AccountKind::Ledger, ColumnClass::Liabilities, ColumnClass::Liabilities},
        {"expense", 4000, AccountKind::Ledger, ColumnClass::Expense, ColumnClass::Expense},
        {"revenue", 3000, AccountKind::Ledger, ColumnClass::Revenue, ColumnClass::Revenue},
        {"opening account", 9000, AccountKind::Opening, ColumnClass::Opening, ColumnClass::Opening},
        {"debtor", 100001, AccountKind::Debtor, ColumnClass::Personal, ColumnClass::Assets},
        {"creditor", 200001, AccountKind::Creditor, ColumnClass::Personal, ColumnClass::Liabilities},
    };
    for (const VocabularyCase& c : cases) {
        const books::TKonto* konto = cs.FindKonto(c.kontoNr);
        ASSERT_NE(konto, nullptr) << c.name;
        EXPECT_EQ(konto->Kind, c.kind) << c.name;
        EXPECT_EQ(konto->Spalte, c.spalte) << c.name;
        EXPECT_EQ(konto->ledgerClass(), c.ledgerClass) << c.name;
        // isPartner must hold exactly for the rows whose stored class is the personal one.
        EXPECT_EQ(konto->isPartner(), c.spalte == ColumnClass::Personal) << c.name;
    }
    // The debtor numbered like an asset account is a debtor in its own list.
    EXPECT_TRUE(cs.FindDebitorKonto(1000)->isDebtor());
    EXPECT_FALSE(cs.FindKonto(1000)->isPartner());
    EXPECT_FALSE(cs.FindKonto(1000)->isForeignCurrency());
}

// Both functions return const void*, so pointers to different account types, and nullptr, compare
// as plain addresses.
struct LookupCase {
    const char* name;
    std::function<const void*(const books::TContoCollection&)> lookup;
    std::function<const void*(const books::TContoCollection&)> expected;
};

TEST_F(ContoCollectionTest, LookupsFollowTheirListPriority)
{
    ASSERT_TRUE(session.ContoLoader().LoadInCS());
    ASSERT_TRUE(session.ContoLoader().LoadInEroeffnungList());
    const books::TContoCollection& cs = *session.ContoCollection();
    const std::vector<LookupCase> cases = {
        {"asset wins over debtor of the same number", [](auto& c) { return c.FindKonto(1000); },
         [](auto& c) { return c.Aktiven_KList[0].get(); }},
        {"debtor lookup finds the debtor", [](auto& c) { return c.FindDebitorKonto(1000); },
         [](auto& c) { return c.Debitoren_KList[0].get(); }},
        {"debtor numbered like nothing else", [](auto& c) { return c.FindKonto(100001); },
         [](auto& c) { return c.Debitoren_KList[1].get(); }},
        {"creditor", [](auto& c) { return c.FindKreditorKonto(200001); },
         [](auto& c) { return c.Kreditoren_KList[0].get(); }},
        {"creditor is no debtor", [](auto& c) { return c.FindDebitorKonto(200001); },
         [](auto&) { return nullptr; }},
        {"opening account", [](auto& c) { return c.FindKonto(9000); },
         [](auto& c) { return c.Eroeffnung_KList[0].get(); }},
        {"placeholder 0", [](auto& c) { return c.FindKonto(0); },
         [](auto& c) { return c.Aktiven_KList[2].get(); }},
        {"unknown", [](auto& c) { return c.FindKonto(4711); }, [](auto&) { return nullptr; }},
        {"cost centre", [](auto& c) { return c.FindKostenKonto(10); },
         [](auto& c) { return c.KostenStellen_KList[0].get(); }},
        {"cost object", [](auto& c) { return c.FindKostenKonto(20); },
         [](auto& c) { return c.KostenTraeger_KList[1].get(); }},
        {"by group class", [](auto& c) { return c.FindGroup(1020, 0); }, [](auto&) { return nullptr; }},
    };
    // Each lookup must return the very object held in the expected list, not just an equal one.
    for (const LookupCase& c : cases)
        EXPECT_EQ(c.lookup(cs), c.expected(cs)) << c.name;

    EXPECT_TRUE(cs.ExistKontoInKP(4000));
    // The placeholder numbered 0 counts as an account in the chart, while a debtor without its own
    // chart account and an opening account do not.
    EXPECT_TRUE(cs.ExistKontoInKP(0));          // a placeholder exists
    EXPECT_FALSE(cs.ExistKontoInKP(100001));    // a debtor without chart account
    EXPECT_FALSE(cs.ExistKontoInKP(9000));      // opening accounts do not count
    EXPECT_TRUE(cs.ExistKonto(books::ColumnClass::Liabilities, 2200));
    EXPECT_FALSE(cs.ExistKonto(books::ColumnClass::Assets, 2200));
    // ExistKonto checks only the list of the given class, so 2200 is found among the liabilities
    // alone and the personal class finds nothing.
    EXPECT_FALSE(cs.ExistKonto(books::ColumnClass::Personal, 100001));
}

// LoadInCS fills every field; the later partial reloads of debtors, assets and liabilities must
// not leave the fields they do not read at their defaults.
TEST_F(ContoCollectionTest, ReloadsKeepEveryFieldOfTheFullLoad)
{
    books::ContoCollectionLoader& loader = session.ContoLoader();
    ASSERT_TRUE(loader.LoadInCS());
    ASSERT_TRUE(loader.LoadInDebitorenList());
    ASSERT_TRUE(loader.LoadInAktivenList());
    ASSERT_TRUE(loader.LoadInPassivenList());
    const books::TContoCollection& cs = *session.ContoCollection();

    const books::TKonto* debtor = cs.FindDebitorKonto(100001);
    ASSERT_NE(debtor, nullptr);
    EXPECT_DOUBLE_EQ(debtor->AusbuchenProzent, 0.5);
    EXPECT_EQ(debtor->MahnStop, 1);
    EXPECT_EQ(debtor->MahnStopBis, QDate(2026, 12, 31));
    EXPECT_EQ(cs.FindKonto(1020)->KostenVerteilungs_Nr, 7);
    // 7 and 3 are the KostenVerteilungs_Nr values of the inserted rows for 1020 and 2200.
    EXPECT_EQ(cs.FindKonto(2200)->KostenVerteilungs_Nr, 3);
}

TEST_F(ContoCollectionTest, FailedReloadKeepsTheOldListAndSaysSo)
{
    books::ContoCollectionLoader& loader = session.ContoLoader();
    ASSERT_TRUE(loader.LoadInCS());
    books::TKonto* before = session.ContoCollection()->FindKonto(1020);

    // With the connection detached, every read fails, whether it reloads one list or the whole
    // collection.
    session.UniDBConnection1().detach();
    EXPECT_FALSE(loader.LoadInAktivenList());
    EXPECT_FALSE(loader.LoadInCS());
    // Each failed reload reports the same message once.
    EXPECT_EQ(prompts.messages(), (QStringList{"Fehler bei DB-Zugriff!", "Fehler bei DB-Zugriff!"}));
    // The held account is still the same object, so the failed reload replaced nothing.
    EXPECT_EQ(session.ContoCollection()->FindKonto(1020), before);
    EXPECT_EQ(session.ContoCollection()->Aktiven_KList.size(), 3u);
}

// The chart's rows were read when a later read failed: the old accounts are still the ones held.
TEST_F(ContoCollectionTest, ReloadFailingAfterTheChartReadKeepsTheOldAccounts)
{
    books::ContoCollectionLoader& loader = session.ContoLoader();
    ASSERT_TRUE(loader.LoadInCS());
    books::TKonto* before = session.ContoCollection()->FindKonto(1020);

    // Renaming a column that the creditor read needs makes LoadInCS fail after the chart rows were
    // already read.
    session.UniDBConnection1().executeScript(QStringLiteral("alter table Kreditoren alter column Waehrung to Waehrung_Alt;"));
    EXPECT_FALSE(loader.LoadInCS());
    EXPECT_EQ(prompts.messages(), QStringList{"Fehler bei DB-Zugriff!"});
    // The collection is still there after the failure, with its old creditor list.
    ASSERT_NE(session.ContoCollection(), nullptr);
    EXPECT_EQ(session.ContoCollection()->FindKonto(1020), before);
    EXPECT_EQ(session.ContoCollection()->Kreditoren_KList.size(), 1u);
}

}  // namespace
