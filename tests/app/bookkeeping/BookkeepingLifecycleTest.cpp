/*
 * Tests that BookkeepingLifecycle opens a bookkeeping database into the session state and closes
 * it again. A RecordingShell supplies the file to open through nextDatabase and records the
 * caption, status text and shell calls. Each test gets a TemplateCopy database holding two ESR
 * rows, usually inserts a settings row from fullRow, then calls SpeedButton_Open_Click and, where
 * needed, sbCloseClick. Further cases cover failed openings, a file held by another process,
 * values taken from the chart template, SaldoPM recomputed on close, index statistics, VAT rate
 * switches and the dunning marks made while opening.
 */
#include "support/Amount.h"
#include "support/HoldingProgram.h"
#include "support/RecordingShell.h"
#include "support/SettingsRow.h"
#include "support/TestSession.h"

#include "app/bookkeeping/BookkeepingLifecycle.h"
#include "books/datamodule/TDataModule1.h"
#include "platform/core/MoneyError.h"
#include "platform/db/IndexStatistics.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace app;
using platform::Money;
using platform::db::Statement;

namespace {

using testsupport::m;

// Fixed "today" for the test session; the VAT and dunning tests date their rows one day before it,
// on it and after it.
const QDate kToday(2026, 12, 12);

// Settings row with the optional columns filled, so the opening test can check each state value.
// Its flags produce the pattern 1101011: foreignCurrencies gives KPandFW 1, vatExempt gives
// UStFrei 1, cashBasis gives SollVersteuerung 0, then AutoBelegNr 1, Enter 0, Big 1 and BigDlg 1.
books::BuchhaltungRow fullRow()
{
    books::BuchhaltungRow row = testsupport::SettingsRow()
                                    .firma(QStringLiteral("Boulangerie Fâché Sàrl"))
                                    .bezeichnung(QStringLiteral("Buchhaltung 2026"))
                                    .year(2026)
                                    .secondCurrency(QStringLiteral("EUR"))
                                    .foreignCurrencies()
                                    .vatExempt()
                                    .cashBasis()
                                    .lockDate(QStringLiteral("31.03.2026"));
    row.BH_Typ = QStringLiteral("KMU Schweiz");
    row.Steuernummer = QStringLiteral("CHE-123.456.789 MWST");
    row.Datum_Eroeff = QStringLiteral("01.01.2026");
    row.A = 1;
    row.GewaehrteSkonti_Nr = 3090;
    row.GewaehrteSkonti = QStringLiteral("Gewährte Skonti");
    row.ErhalteneSkonti_Nr = 4090;
    row.ErhalteneSkonti = QStringLiteral("Erhaltene Skonti");
    row.KGewinnKonto_Nr = 6960;
    row.KGewinnKonto = QStringLiteral("Kursgewinne");
    row.KVerlustKonto_Nr = 6940;
    row.KVerlustKonto = QStringLiteral("Kursverluste");
    row.ErtragIstVKonto_Nr = 3009;
    row.ErtragIstVKonto = QStringLiteral("Erlöse nicht fällig");
    row.UStIstVKonto_Nr = 2209;
    row.UStIstVKonto = QStringLiteral("MWST nicht fällig");
    // Dunning levels 4 and 5 stay null; the opening turns them into empty texts, as the "Mahnung
    // 4" check expects.
    row.Mahnstufe = {QStringLiteral("Erinnerung"), QStringLiteral("2. Mahnung"), QStringLiteral("3. Mahnung"),
                     std::nullopt, std::nullopt, QStringLiteral("Betreibung")};
    row.Mahnkosten = {m("0"), m("10"), m("20"), m("30"), m("40"), m("50")};
    row.MahnTage2 = 14;
    row.Verzugszins = 5.0;
    row.RechnungsText = QStringLiteral("Wir danken für Ihren Auftrag.");
    row.AutoBelegNr = 1;
    row.Enter = 0;
    row.Big = 1;
    row.BigDlg = 1;
    // ESR_Code 12 matches the ESR row with code '12' exactly, while the '123' row only starts with
    // it. The opening must pick the exact match, as the "ESR exact before prefix" check shows.
    row.ESR_Code = QStringLiteral("12");
    return row;
}

class LifecycleTest : public ::testing::Test {
protected:
    // Points the shell at the template copy and adds two ESR rows whose codes share the prefix 12.
    void SetUp() override
    {
        shell.nextDatabase = db.path();
        db.connection().executeScript(QStringLiteral(R"(
            insert into ESR (Code, RecordType, Teilnehmer_Nr, Gegenkonto) values ('123', 1, '01-1234-5', '1020 Bank');
            insert into ESR (Code, RecordType, Teilnehmer_Nr, Gegenkonto) values ('12', 0, '01-9999-9', '1000 Kasse');
        )"));
    }

    void insertRow(const books::BuchhaltungRow& row)
    {
        // The data module gets the same connection twice. The settings row is written before the
        // lifecycle opens the file.
        books::TDataModule1 module(db.connection(), db.connection());
        module.insertBuchhaltung(row);
    }

    // Members are initialised in declaration order, so session and shell already exist when
    // lifecycle is built from them.
    testsupport::TemplateCopy db;
    testsupport::TestSession test{testsupport::programDir(), kToday};
    platform::ScriptedPrompts& prompts = test.prompts;
    Session& session = *test.session;
    testsupport::RecordingShell shell;
    BookkeepingLifecycle lifecycle{session, shell};
};

TEST_F(LifecycleTest, OpeningFillsEveryStateValueAndClosingResetsTheFlags)
{
    insertRow(fullRow());
    ASSERT_TRUE(lifecycle.SpeedButton_Open_Click());
    const books::BookkeepingState& s = session.State();

    struct Expect {
        const char* name;
        QString actual;
        QString expected;
    };
    // Each entry pairs a state value, turned into text, with the text it must equal. Numbers and
    // names are joined, as in "1100 Debitoren", so one entry checks both. Debitoren, Kreditoren
    // and the period are not set by fullRow.
    const std::vector<Expect> expectations = {
        {"BH_FileName", s.BH_FileName, db.path()},
        {"BH_Firma", s.BH_Firma, "Boulangerie Fâché Sàrl"},
        {"BH_Bezeichnung", s.BH_Bezeichnung, "Buchhaltung 2026"},
        {"BH_KontenPlan", s.BH_KontenPlan, "KMU Schweiz"},
        {"BH_MwSt_Nr", s.BH_MwSt_Nr, "CHE-123.456.789 MWST"},
        {"Datum_Eroeff", s.Datum_Eroeff, "01.01.2026"},
        {"Periode", s.Periode_Beginn + "-" + s.Periode_Ende, "01.01.2026-31.12.2026"},
        {"Kontenplan_ID", QString::number(books::toDatabase(s.Kontenplan_ID)), "3"},
        {"DatumSperre", s.DatumSperre, "31.03.2026"},
        {"A", QString::number(s.A), "1"},
        {"Waehrungen", s.AktBasisWaehrung + "/" + s.AktZweitWaehrung, "CHF/EUR"},
        {"Debitoren", QString::number(s.DebitorKonto_Nr) + " " + s.DebitorKonto, "1100 Debitoren"},
        {"Kreditoren", QString::number(s.KreditorKonto_Nr) + " " + s.KreditorKonto, "2000 Kreditoren"},
        {"GewaehrteSkonti", QString::number(s.GewaehrteSkonti_Nr) + " " + s.GewaehrteSkonti, "3090 Gewährte Skonti"},
        {"ErhalteneSkonti", QString::number(s.ErhalteneSkonti_Nr) + " " + s.ErhalteneSkonti, "4090 Erhaltene Skonti"},
        {"Kursgewinn", QString::number(s.KursgewinnKonto_Nr) + " " + s.KursgewinnKonto, "6960 Kursgewinne"},
        {"Kursverlust", QString::number(s.KursverlustKonto_Nr) + " " + s.KursverlustKonto, "6940 Kursverluste"},
        {"ErtragIstV", QString::number(s.ErtragIstVKonto_Nr) + " " + s.ErtragIstVKonto, "3009 Erlöse nicht fällig"},
        {"UStIstV", QString::number(s.UStIstVKonto_Nr) + " " + s.UStIstVKonto, "2209 MWST nicht fällig"},
        {"flags", QString("%1%2%3%4%5%6%7").arg(s.KPandFW).arg(s.UStFrei).arg(s.SollVersteuerung).arg(s.AutoBelegNr)
                      .arg(s.TabEnter).arg(s.Big).arg(s.BigDlg), "1101011"},
        {"Verzug", QString::number(s.GlobVerzugsZins) + "/" + QString::number(s.Glob2Mahntage), "5/14"},
        {"RechnungsText", s.RechnungsText, "Wir danken für Ihren Auftrag."},
        {"Mahnung 1", s.MahnungsText[0].Text + "/" + s.MahnungsText[0].Mahnkosten.toString(), "Erinnerung/0.00"},
        {"Mahnung 4", s.MahnungsText[3].Text + "/" + s.MahnungsText[3].Mahnkosten.toString(), "/0.00"},
        {"Mahnung 6", s.MahnungsText[5].Text + "/" + s.MahnungsText[5].Mahnkosten.toString(), "Betreibung/50.00"},
        {"ESR exact before prefix", s.ESRObject ? s.ESRObject->Teilnehmer_Nr : "none", "01-9999-9"},
        {"caption", shell.shownCaption, "Brevalo 2015 Version 1.5 - " + db.path()},
        {"status", shell.statusText, BookkeepingLifecycle::OpenStatusText},
    };
    for (const Expect& e : expectations)
        EXPECT_EQ(e.actual, e.expected) << e.name;
    EXPECT_TRUE(s.BH_Open && s.BH_Opened);
    EXPECT_NE(session.ContoCollection(), nullptr);
    // Opening must call exactly these two shell hooks, in this order.
    EXPECT_EQ(shell.calls, (QStringList{"applyOpenedState", "restoreGridLayouts"}));

    // A second open command while one is open does nothing.
    EXPECT_FALSE(lifecycle.SpeedButton_Open_Click());

    // Closing must clear all four flags, drop the collection and the ESR object, disconnect,
    // restore the bare caption, close the working windows and show no message.
    ASSERT_TRUE(lifecycle.sbCloseClick());
    EXPECT_FALSE(s.BH_Open || s.BH_Opened || s.BH_New || s.BH_NewPeriod);
    EXPECT_EQ(session.ContoCollection(), nullptr);
    EXPECT_FALSE(s.ESRObject.has_value());
    EXPECT_FALSE(session.UniDBConnection1().isConnected());
    EXPECT_EQ(shell.shownCaption, "Brevalo 2015 Version 1.5");
    EXPECT_EQ(shell.statusText, BookkeepingLifecycle::ClosedStatusText);
    EXPECT_TRUE(shell.calls.contains("closeWorkingWindows"));
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.messages().join("|").toStdString();
}

TEST_F(LifecycleTest, NullColumnsDoNotCarryTheLastBookkeepingsValues)
{
    insertRow(fullRow());
    ASSERT_TRUE(lifecycle.SpeedButton_Open_Click());
    ASSERT_TRUE(lifecycle.sbCloseClick());

    // A second bookkeeping whose optional columns are all NULL.
    testsupport::TemplateCopy other;
    books::BuchhaltungRow bare;
    // Only the chart id, the base currency and SollVersteuerung are set; every optional column
    // stays NULL. The same lifecycle, which has just closed the first bookkeeping, opens it.
    bare.KontenPlan_ID = 3;
    bare.BasisWaehrung = QStringLiteral("CHF");
    bare.SollVersteuerung = 2;
    books::TDataModule1(other.connection(), other.connection()).insertBuchhaltung(bare);
    shell.nextDatabase = other.path();
    ASSERT_TRUE(lifecycle.SpeedButton_Open_Click());

    const books::BookkeepingState& s = session.State();
    EXPECT_EQ(s.RechnungsText, "");
    EXPECT_EQ(s.MahnungsText[0].Text, "");
    EXPECT_EQ(s.MahnungsText[5].Mahnkosten, Money());
    EXPECT_EQ(s.ESR_Code, "");
    EXPECT_FALSE(s.ESRObject.has_value());
    EXPECT_EQ(s.Datum_Eroeff, "");
    EXPECT_EQ(s.A, 0);
    EXPECT_FALSE(s.SollVersteuerung);  // 2 is no method: cash basis

    // Closing writes back empty texts, never the first bookkeeping's.
    ASSERT_TRUE(lifecycle.sbCloseClick());
    books::TDataModule1 module(other.connection(), other.connection());
    // value_or("null") tells a NULL column apart from an empty string. The close must write empty
    // text here, not leave NULL and not carry over the first bookkeeping's text.
    const auto row = module.readBuchhaltung();
    EXPECT_EQ(row->RechnungsText.value_or("null"), "");
    EXPECT_EQ(row->Mahnstufe[0].value_or("null"), "");
}

TEST_F(LifecycleTest, FailedConnectionLeavesNoBookkeepingOpen)
{
    // The file does not exist in the copy's folder, so the connection fails. Exactly one message,
    // naming the file, is expected, and the caption stays without a path.
    shell.nextDatabase = db.folder() + "/fehlt.fdb";
    EXPECT_FALSE(lifecycle.SpeedButton_Open_Click());
    EXPECT_FALSE(session.State().BH_Opened);
    EXPECT_FALSE(session.State().BH_Open);
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages()[0].contains("fehlt.fdb")) << prompts.messages()[0].toStdString();
    EXPECT_EQ(shell.shownCaption, "Brevalo 2015 Version 1.5");

    // Opening a real bookkeeping afterwards works.
    insertRow(fullRow());
    shell.nextDatabase = db.path();
    EXPECT_TRUE(lifecycle.SpeedButton_Open_Click());
}

// The engine refuses a file that another program holds with 'I/O error during "lock" operation':
// the opening says it in German alone, and opens the file once the other program lets it go.
TEST_F(LifecycleTest, AFileAnotherProgramHoldsIsToldInGermanAndOpensOnceItIsFree)
{
    insertRow(fullRow());
    // The test's own connection lets go of the file, so the lifecycle's attempt meets only the
    // holder's lock.
    db.connection().detach();
    {
        testsupport::HoldingProgram holder(db.path());
        ASSERT_TRUE(holder.holds());
        EXPECT_FALSE(lifecycle.SpeedButton_Open_Click());
        EXPECT_EQ(prompts.messages(),
                  QStringList{"Die Buchhaltung ist in einem anderen Programm geöffnet, zum Beispiel in einem zweiten "
                              "Brevalo. Schliessen Sie sie dort und versuchen Sie es erneut."});
        EXPECT_FALSE(session.State().BH_Opened);
    }
    // The holder is destroyed at the end of the block, and the same call now succeeds.
    EXPECT_TRUE(lifecycle.SpeedButton_Open_Click());
}

TEST_F(LifecycleTest, CashBasisAccountsMissingInTheRowComeFromTheChartTemplate)
{
    books::BuchhaltungRow row = fullRow();
    // Both cash-basis VAT columns are cleared in the row. The expected number comes from
    // KontenPlan row 3, which the settings row's chart id points to.
    row.UStIstVKonto_Nr.reset();
    row.UStIstVKonto.reset();
    insertRow(row);
    Statement template_(db.connection(), "select UStIstVKonto_Nr, UStIstVKonto from KontenPlan where KontenPlan_ID = 3");
    template_.execute();
    ASSERT_TRUE(template_.next());
    const int expectedNr = static_cast<int>(template_.getInt(0));
    // The template statement is closed before the lifecycle opens the same file.
    template_.close();

    ASSERT_TRUE(lifecycle.SpeedButton_Open_Click());
    EXPECT_EQ(session.State().UStIstVKonto_Nr, expectedNr);
    EXPECT_EQ(session.State().ErtragIstVKonto_Nr, 3009);  // kept from the row
    // The template number is written back into the settings row, not only into the session state.
    EXPECT_EQ(session.DataModule1().readBuchhaltung()->UStIstVKonto_Nr, expectedNr);
}

TEST_F(LifecycleTest, ClosingRecomputesSaldoPMByColumnClass)
{
    insertRow(fullRow());
    // One account for each Spalten_Nr from 1 to 6, each with a Saldo and an old SaldoPM.
    db.connection().executeScript(QStringLiteral(R"(
        delete from Konto;
        insert into Konto (Konto_Nr, Name, Spalten_Nr, Saldo, SaldoPM) values (1000, 'A', 1, 100, 0);
        insert into Konto (Konto_Nr, Name, Spalten_Nr, Saldo, SaldoPM) values (2000, 'P', 2, 100, 0);
        insert into Konto (Konto_Nr, Name, Spalten_Nr, Saldo, SaldoPM) values (4000, 'Aufwand', 3, 40, 0);
        insert into Konto (Konto_Nr, Name, Spalten_Nr, Saldo, SaldoPM) values (3000, 'Ertrag', 4, 30, 0);
        insert into Konto (Konto_Nr, Name, Spalten_Nr, Saldo, SaldoPM) values (9000, 'Eröffnung', 5, 10, 7);
        insert into Konto (Konto_Nr, Name, Spalten_Nr, Saldo, SaldoPM) values (100001, 'Debitor', 6, 10, 8);
    )"));
    ASSERT_TRUE(lifecycle.SpeedButton_Open_Click());
    ASSERT_TRUE(lifecycle.sbCloseClick());

    Statement rows(db.connection(), "select Konto_Nr, SaldoPM from Konto order by Konto_Nr");
    rows.execute();
    std::map<int, QString> saldoPM;
    while (rows.next())
        saldoPM[static_cast<int>(rows.getInt(0))] = rows.getMoney(1).toString();
    // Worked result: column 1 keeps Saldo (100), column 2 negates it (-100), column 3 negates it
    // (40 becomes -40) and column 4 keeps it (30). Columns 5 and 6 keep their old SaldoPM (7 and
    // 8) instead of taking Saldo.
    EXPECT_EQ(saldoPM, (std::map<int, QString>{{1000, "100.00"}, {2000, "-100.00"}, {3000, "30.00"},
                                               {4000, "-40.00"}, {9000, "7.00"}, {100001, "8.00"}}));
}

// Firebird counts an index's keys only when asked; a journal of 1,000 rows where the statistics saw
// none has them counted when the books are opened.
TEST_F(LifecycleTest, OpeningCountsTheIndexesOfAJournalThatOutgrewTheirStatistics)
{
    insertRow(fullRow());
    {
        // Exactly kStatisticsMinimumGrowth journal rows are inserted in one committed transaction,
        // each with Buchung_Nr and Beleg_Nr equal to the counter. The next check confirms that the
        // statistics still see none of them.
        platform::db::TransactionGuard transaction(db.connection());
        Statement journal(db.connection(), "insert into Buchung (Buchung_Nr, Beleg_Nr) values (:Nr, :Nr)");
        for (int nr = 1; nr <= platform::db::kStatisticsMinimumGrowth; ++nr)
            journal.setInt("Nr", nr).execute();
        transaction.commit();
    }
    ASSERT_EQ(platform::db::rowsSeenByStatistics(db.connection(), "Buchung"), 0);

    ASSERT_TRUE(lifecycle.SpeedButton_Open_Click());
    // After opening, the statistics count every inserted row.
    EXPECT_EQ(platform::db::rowsSeenByStatistics(db.connection(), "Buchung"), platform::db::kStatisticsMinimumGrowth);
}

TEST_F(LifecycleTest, NewVatRatesSwitchOnTheirDateAndAreAnnouncedOnce)
{
    insertRow(fullRow());
    // Four rates whose new value applies from the day before today, today, the day after, and a
    // date that does not exist. GESTERN and HEUTE take their new rate, MORGEN keeps its old one,
    // and KAPUTT keeps its old one and causes one message about the invalid date.
    db.connection().executeScript(QStringLiteral(R"(
        delete from Mehrwertsteuer_EFirma;
        insert into Mehrwertsteuer_EFirma (Code, Beschreibung, MwSt_Prozent, MwSt_Prozent_Neu, Ab, Beschreibung_Neu)
          values ('GESTERN', 'alt', 7.7, 8.1, '11.12.2026', 'neu');
        insert into Mehrwertsteuer_EFirma (Code, Beschreibung, MwSt_Prozent, MwSt_Prozent_Neu, Ab, Beschreibung_Neu)
          values ('HEUTE', 'alt', 2.5, 2.6, '12.12.2026', 'neu');
        insert into Mehrwertsteuer_EFirma (Code, Beschreibung, MwSt_Prozent, MwSt_Prozent_Neu, Ab, Beschreibung_Neu)
          values ('MORGEN', 'alt', 3.7, 3.8, '13.12.2026', 'neu');
        insert into Mehrwertsteuer_EFirma (Code, Beschreibung, MwSt_Prozent, MwSt_Prozent_Neu, Ab, Beschreibung_Neu)
          values ('KAPUTT', 'alt', 1.0, 2.0, '31.02.2026', 'neu');
    )"));
    ASSERT_TRUE(lifecycle.SpeedButton_Open_Click());
    // The switch is announced once for the whole opening, not once per switched rate.
    EXPECT_EQ(prompts.messages().count("Neue Mehrwertsteuersätze wurden aktiviert!"), 1);
    EXPECT_EQ(prompts.messages().filter("kein gültiges Datum").size(), 1);

    std::map<QString, double> rates;
    for (const books::MwStRow& row : session.DataModule1().readMwSt(books::ChartType::EFirma))
        rates[row.Code] = row.MwSt_Prozent;
    EXPECT_DOUBLE_EQ(rates["GESTERN"], 8.1);
    EXPECT_DOUBLE_EQ(rates["HEUTE"], 2.6);
    EXPECT_DOUBLE_EQ(rates["MORGEN"], 3.7);
    EXPECT_DOUBLE_EQ(rates["KAPUTT"], 1.0);

    // A second opening the same day says nothing about rates.
    ASSERT_TRUE(lifecycle.sbCloseClick());
    // Messages are cleared, so the count below covers only the second opening.
    prompts.clearMessages();
    ASSERT_TRUE(lifecycle.SpeedButton_Open_Click());
    EXPECT_EQ(prompts.messages().count("Neue Mehrwertsteuersätze wurden aktiviert!"), 0);
}

TEST_F(LifecycleTest, OverdueOpenItemsAreMarkedForDunning)
{
    insertRow(fullRow());
    // Open items spread across the cases that opening must handle: due before, on and after today;
    // status B; nothing open; a debtor with MahnenNach 0; a stop that has ended and one still
    // running; a debtor that does not exist; and an item already at level 6.
    db.connection().executeScript(QStringLiteral(R"(
        insert into Debitoren (Debitor_Nr, Name, Waehrung, MahnenNach) values (100001, 'Fällig AG', 'CHF', 30);
        insert into Debitoren (Debitor_Nr, Name, Waehrung, MahnenNach) values (100002, 'Nie GmbH', 'CHF', 0);
        insert into Debitoren (Debitor_Nr, Name, Waehrung, MahnenNach, MahnStop, MahnStopBis) values (100003, 'Stopp AG', 'CHF', 30, 1, '2026-12-11');
        insert into Debitoren (Debitor_Nr, Name, Waehrung, MahnenNach, MahnStop, MahnStopBis) values (100004, 'Stopp bis Januar', 'CHF', 30, 1, '2027-01-31');
        insert into Kreditoren (Kreditor_Nr, Name, Waehrung, MahnenNach) values (200001, 'Lieferant', 'CHF', 30);
        insert into Debitoren_OP (OP_Nr, Debitor_Nr, Beleg, MahnDatum, Status_Sign, OffenerBetrag, MahnStufe) values (1, 100001, 'gestern', '2026-12-11', 'A', 100, 0);
        insert into Debitoren_OP (OP_Nr, Debitor_Nr, Beleg, MahnDatum, Status_Sign, OffenerBetrag, MahnStufe) values (2, 100001, 'heute', '2026-12-12', 'G', 100, 6);
        insert into Debitoren_OP (OP_Nr, Debitor_Nr, Beleg, MahnDatum, Status_Sign, OffenerBetrag, MahnStufe) values (3, 100001, 'morgen', '2026-12-13', 'A', 100, 0);
        insert into Debitoren_OP (OP_Nr, Debitor_Nr, Beleg, MahnDatum, Status_Sign, OffenerBetrag, MahnStufe) values (4, 100001, 'in Zahlung', '2026-12-01', 'B', 100, 0);
        insert into Debitoren_OP (OP_Nr, Debitor_Nr, Beleg, MahnDatum, Status_Sign, OffenerBetrag, MahnStufe) values (5, 100001, 'bezahlt', '2026-12-01', 'A', 0, 0);
        insert into Debitoren_OP (OP_Nr, Debitor_Nr, Beleg, MahnDatum, Status_Sign, OffenerBetrag, MahnStufe) values (6, 100002, 'nie', '2026-12-01', 'A', 100, 0);
        insert into Debitoren_OP (OP_Nr, Debitor_Nr, Beleg, MahnDatum, Status_Sign, OffenerBetrag, MahnStufe) values (7, 100003, 'Stopp vorbei', '2026-12-01', 'G', 100, 1);
        insert into Debitoren_OP (OP_Nr, Debitor_Nr, Beleg, MahnDatum, Status_Sign, OffenerBetrag, MahnStufe) values (8, 100004, 'gestoppt', '2026-12-01', 'A', 100, 0);
        insert into Debitoren_OP (OP_Nr, Debitor_Nr, Beleg, MahnDatum, Status_Sign, OffenerBetrag, MahnStufe) values (9, 199999, 'ohne Debitor', '2026-12-01', 'A', 100, 0);
        insert into Kreditoren_OP (OP_Nr, Kreditor_Nr, Beleg, MahnDatum, Status_Sign, OffenerBetrag, MahnStufe) values (1, 200001, 'K', '2026-12-12', 'A', 50, 2);
    )"));
    ASSERT_TRUE(lifecycle.SpeedButton_Open_Click());

    Statement items(db.connection(), "select OP_Nr, Status_Sign, MahnDatum, MahnStufe from Debitoren_OP order by OP_Nr");
    items.execute();
    QStringList states;
    while (items.next()) {
        states << QString("%1:%2:%3:%4").arg(items.getInt(0)).arg(items.getString(1))
                      .arg(items.getDate(2).toString("dd.MM")).arg(items.getInt(3));
    }
    // Items 1 and 2 become M. Item 2 stays at level 6 and causes one "Maximal 6 Mahnstufen!"
    // message. Items 3, 4, 5, 6, 8 and 9 keep their values, with item 9 causing one message naming
    // 199999. Item 7, whose stop has ended, goes from level 1 to 2. The new dunning dates differ
    // per item: 25.12, 26.12 and 15.12.
    EXPECT_EQ(states, (QStringList{"1:M:25.12:1", "2:M:26.12:6", "3:A:13.12:0", "4:B:01.12:0", "5:A:01.12:0",
                                   "6:A:01.12:0", "7:M:15.12:2", "8:A:01.12:0", "9:A:01.12:0"}));
    EXPECT_EQ(prompts.messages().count("Maximal 6 Mahnstufen!"), 1);
    EXPECT_EQ(prompts.messages().filter("199999").size(), 1);

    Statement creditor(db.connection(), "select Status_Sign, MahnStufe from Kreditoren_OP");
    creditor.execute();
    ASSERT_TRUE(creditor.next());
    EXPECT_EQ(creditor.getString(0), "M");
    // Creditor items are marked as well: the due item goes from level 2 to 3.
    EXPECT_EQ(creditor.getInt(1), 3);
    creditor.close();

    // A debtor counts as marked when its StatusMahnen blob equals the bytes of M.ico in the
    // program folder.
    QFile icon(testsupport::programDir() + "/M.ico");
    ASSERT_TRUE(icon.open(QIODevice::ReadOnly));
    const QByteArray dunningIcon = icon.readAll();
    Statement partners(db.connection(), "select Debitor_Nr, StatusMahnen, MahnStop from Debitoren order by Debitor_Nr");
    partners.execute();
    std::map<int, bool> hasIcon;
    while (partners.next()) {
        hasIcon[static_cast<int>(partners.getInt(0))] = !partners.isNull(1) && partners.getBlob(1) == dunningIcon;
        if (partners.getInt(0) == 100003) {
            EXPECT_EQ(partners.getInt(2), 1);  // the lifted stop stays set in the database
        }
    }
    // Debtors 100001 and 100003 had items marked and get the icon; 100002 and 100004 had none
    // marked and do not.
    EXPECT_EQ(hasIcon, (std::map<int, bool>{{100001, true}, {100002, false}, {100003, true}, {100004, false}}));
}

}  // namespace

// An opening that fails after the connection shows its message and leaves nothing open: no
// collection, no connection (and no transaction that would keep it from detaching), the shell in
// the "no bookkeeping" state.
TEST_F(LifecycleTest, FailedOpeningLeavesNoBookkeepingOpen)
{
    struct Case {
        const char* name;
        bool withSettingsRow;
        const char* breakBookkeeping;   // SQL run before the opening
        const char* messageFragment;
    };
    // Each case damages a fresh copy in its own way: no settings row at all, a table dropped from
    // under the collection, or a DOP_IstV rebuilt with two identical rows so that its key fails
    // with PK_DOP_ISTV in the message.
    const Case cases[] = {
        {"no settings row", false, nullptr, "Die Tabelle Buchhaltung ist leer."},
        {"collection fails to load", true, "drop table Kosten_ST", "Fehler bei DB-Zugriff!"},
        // The key of a table left without it is refused only at commit.
        {"the upgrade fails at commit", true,
         "drop table DOP_IstV; create table DOP_IstV (OP_Nr integer not null, Konto_Nr integer not null, "
         "IstVKonto_Nr integer default 0 not null, BasisBetrag numeric(18,2) default 0 not null); "
         "insert into DOP_IstV (OP_Nr, Konto_Nr) values (1, 2200); insert into DOP_IstV (OP_Nr, Konto_Nr) values (1, 2200)",
         "PK_DOP_ISTV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TemplateCopy broken;
        if (c.withSettingsRow) {
            books::TDataModule1 module(broken.connection(), broken.connection());
            module.insertBuchhaltung(fullRow());
        }
        // A semicolon is appended, so the last statement of the script is terminated like the
        // others.
        if (c.breakBookkeeping)
            broken.connection().executeScript(QString::fromLatin1(c.breakBookkeeping) + ";");
        // The test's connection lets go of the copy before the lifecycle opens it.
        broken.connection().detach();
        shell.nextDatabase = broken.path();
        // Shell calls and messages are reset per case, so each case sees only its own opening, and
        // applyClosedState must be the only shell call.
        shell.calls.clear();
        prompts.clearMessages();

        EXPECT_FALSE(lifecycle.SpeedButton_Open_Click());
        EXPECT_FALSE(session.State().BH_Opened);
        EXPECT_FALSE(session.State().BH_Open);
        EXPECT_FALSE(session.ContoCollection());
        EXPECT_FALSE(session.UniDBConnection1().isConnected());
        EXPECT_EQ(shell.shownCaption, "Brevalo 2015 Version 1.5");
        EXPECT_EQ(shell.statusText, BookkeepingLifecycle::ClosedStatusText);
        EXPECT_EQ(shell.calls, QStringList{"applyClosedState"});
        ASSERT_FALSE(prompts.messages().empty());
        // Only the last message is checked, since a case may show more than one.
        EXPECT_TRUE(prompts.messages().back().contains(c.messageFragment)) << prompts.messages().back().toStdString();
    }

    // An error the opening does not handle itself reaches the caller, who shows it; the
    // bookkeeping is given up all the same and the title names none.
    insertRow(fullRow());
    shell.nextDatabase = db.path();
    // whenOpened throws from inside the opening. It is reset right after, so the final opening
    // below runs without it.
    shell.whenOpened = [] { throw platform::MoneyError(platform::MoneyError::Reason::OutOfRange, "Saldo"); };
    EXPECT_THROW(lifecycle.SpeedButton_Open_Click(), platform::MoneyError);
    shell.whenOpened = nullptr;
    EXPECT_FALSE(session.State().BH_Opened);
    EXPECT_FALSE(session.UniDBConnection1().isConnected());
    EXPECT_EQ(shell.shownCaption, "Brevalo 2015 Version 1.5");

    // The program opens a sound bookkeeping afterwards.
    shell.nextDatabase = db.path();
    // The collection must load again after the failed attempts.
    EXPECT_TRUE(lifecycle.SpeedButton_Open_Click());
    EXPECT_TRUE(session.ContoCollection());
}
