/*
 * Tests the "Neue Buchhaltung" command end to end against a private copy of the template database.
 * Each test calls CreationFixture::create, which answers the name prompt and runs a script on the
 * dialog. The test then checks the returned Outcome, the prompts shown, the files in the program
 * folder, the settings row and chart written into the new database, the session state and the
 * calls the recording shell logged. The cases are a complete creation, the VAT method choice,
 * refused names, an existing file, a failed template copy, cancelling, a creation over an already
 * open bookkeeping, and the chart step retried after a failed chart copy.
 */
#include "app/Session.h"
#include "app/create/BookkeepingCreation.h"
#include "app/create/TNewBH.h"
#include "app/create/ChartCatalogue.h"
#include "app/create/ChartStep.h"
#include "support/CreationFixture.h"
#include "books/datamodule/TDataModule1.h"
#include "platform/db/Statement.h"

#include "platform/db/PageSize.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using app::BookkeepingCreation;
using app::TNewBH;
using app::VersteuerungsMethode;
using Outcome = app::BookkeepingCreation::Outcome;

using testsupport::scalar;

// Members initialise in declaration order, so fixture is built first and session, state and db
// bind to the session it owns; every test sees the same objects the command changes.
class CreateBookkeeping : public ::testing::Test {
protected:
    testsupport::CreationFixture fixture;
    app::Session& session = *fixture.session;
    books::BookkeepingState& state = session.State();
    platform::db::Connection& db = session.UniDBConnection1();
};

TEST_F(CreateBookkeeping, EndToEndOnTheTemplate)
{
    // On failure the collected prompt texts are printed, so an unexpected message explains why the
    // outcome was not Created.
    ASSERT_EQ(fixture.create(QStringLiteral("Muster AG")), Outcome::Created) << fixture.prompts.messages().join('\n').toStdString();
    EXPECT_TRUE(fixture.prompts.messages().isEmpty()) << fixture.prompts.messages().join('\n').toStdString();
    EXPECT_TRUE(fixture.prompts.unexpected().isEmpty());

    const QString path = fixture.bookkeepingPath(QStringLiteral("Muster AG"));
    EXPECT_TRUE(QFileInfo::exists(path));
    // The new file must carry the platform's fixed page size, not whatever page size the template
    // happens to have.
    EXPECT_EQ(platform::db::databasePageSize(path), platform::db::kPageSize);
    EXPECT_EQ(state.BH_FileName, path);
    // The caption is the shell's starting caption, a " - " separator and the full path of the new
    // file.
    EXPECT_EQ(fixture.shell.shownCaption, QStringLiteral("Brevalo 2015 Version 1.5 - ") + path);

    // The settings row, with the chart template's default accounts.
    const auto defaults = app::readChartDefaults(db, app::kOfferedChartType);
    // ASSERT rather than EXPECT, because the lines below dereference defaults and row.
    ASSERT_TRUE(defaults);
    const auto dunning = app::readDefaultDunningTexts(db);
    // Exactly one settings row must exist after creation.
    ASSERT_EQ(scalar(db, QStringLiteral("select count(*) from Buchhaltung")), 1);
    const auto row = session.DataModule1().readBuchhaltung();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Firma, "Muster AG");
    EXPECT_EQ(row->Bezeichnung, "Buchhaltung 2025");
    EXPECT_EQ(row->Ort, "Zürich");
    EXPECT_EQ(row->Steuernummer, "CHE-123.456.789 MWST");
    EXPECT_EQ(row->Ref_Nr, "01-12345-6");
    // With the first offered chart selected by fillValidInputs, the stored chart number is
    // expected to be 3 and BH_Typ that chart's Bezeichnung.
    EXPECT_EQ(row->KontenPlan_ID, 3);
    EXPECT_EQ(row->BH_Typ, app::readOfferedCharts(db).front().Bezeichnung);
    // The dialog's dates, 1 January and 31 December 2025 as QDate values, are stored as dd.MM.yyyy
    // text.
    EXPECT_EQ(row->Von, "01.01.2025");
    EXPECT_EQ(row->Bis, "31.12.2025");
    EXPECT_EQ(row->BasisWaehrung, "CHF");
    EXPECT_EQ(row->ZweitWaehrung, "e");
    // fillValidInputs leaves the VAT method at the dialog's own choice, which gives
    // SollVersteuerung 1 and UStFrei 0 here.
    EXPECT_EQ(row->SollVersteuerung, 1);
    EXPECT_EQ(row->KPandFW, 0);
    EXPECT_EQ(row->UStFrei, 0);
    EXPECT_EQ(row->DebitorKonto_Nr, defaults->Debitor.Nr);
    EXPECT_EQ(row->DebitorKonto, defaults->Debitor.Name);
    EXPECT_EQ(row->KreditorKonto_Nr, defaults->Kreditor.Nr);
    EXPECT_EQ(row->ErhalteneSkonti_Nr, defaults->ErhalteneSkonti.Nr);
    EXPECT_EQ(row->GewaehrteSkonti_Nr, defaults->GewaehrteSkonti.Nr);
    EXPECT_EQ(row->KGewinnKonto_Nr, defaults->KGewinn.Nr);
    EXPECT_EQ(row->KVerlustKonto_Nr, defaults->KVerlust.Nr);
    EXPECT_EQ(row->UStIstVKonto_Nr, defaults->UStIstVKonto_Nr);
    EXPECT_EQ(row->ErtragIstVKonto_Nr, defaults->ErtragIstVKonto_Nr);
    EXPECT_EQ(row->SperrDatum, "e");
    EXPECT_EQ(row->Status, "Current");
    EXPECT_EQ(row->Datum_Eroeff, QStringLiteral("e"));
    // Six dunning levels: the first three take the template's default dunning texts, levels 3 to 5
    // stay empty, and every cost is zero.
    for (std::size_t level = 0; level < 6; ++level) {
        EXPECT_EQ(row->Mahnstufe[level], level < 3 ? dunning[level] : QString()) << level;
        EXPECT_TRUE(row->Mahnkosten[level].isZero());
    }
    // The dialog sets none of these fields, so these are the values the creation itself writes.
    EXPECT_EQ(row->MahnTage2, 15);
    EXPECT_EQ(row->Verzugszins, 0.0);
    EXPECT_EQ(row->RechnungsText, QString());
    EXPECT_EQ(row->A, 0);
    EXPECT_EQ(row->AutoBelegNr, 1);
    EXPECT_EQ(row->Enter, 1);
    EXPECT_EQ(row->StapelInB, 1);

    // Every template row is in the chart, column for column.
    const std::int64_t templateRows = scalar(db, QStringLiteral("select count(*) from KR_EFIRMA"));
    EXPECT_GT(templateRows, 0);
    EXPECT_EQ(scalar(db, QStringLiteral("select count(*) from Konto")), templateRows);
    // Counts template rows that have no Konto row equal in every listed column; the template's
    // MwSt column is compared to Konto's MwSt_Satz. Zero, together with the equal row counts
    // above, means the chart is a column-for-column copy.
    EXPECT_EQ(scalar(db, QStringLiteral(
                  "select count(*) from KR_EFIRMA t where not exists (select 1 from Konto k where "
                  "k.Spalten_Nr = t.Spalten_Nr and k.Spalten_Name = t.Spalten_Name and k.StructA_Nr = t.StructA_Nr "
                  "and k.StructA_Name = t.StructA_Name and k.StructAB_Nr = t.StructAB_Nr "
                  "and k.StructAB_Name = t.StructAB_Name and k.Konto_Nr = t.Konto_Nr and k.Name = t.Name "
                  "and k.Kurs_Konto = t.Kurs_Konto and k.MwSt_Konto = t.MwSt_Konto and k.Kategorie = t.Kategorie "
                  "and k.FremdWaehrung = t.FremdWaehrung and k.Kennzahl = t.Kennzahl and k.MwSt_Satz = t.MwSt)")),
              0);

    // The state of an open bookkeeping whose set-up is complete.
    EXPECT_TRUE(state.BH_Opened);
    // BH_Opened is set while BH_Open and BH_New are cleared once the set-up has run to completion.
    EXPECT_FALSE(state.BH_Open);
    EXPECT_FALSE(state.BH_New);
    EXPECT_EQ(state.BH_Firma, "Muster AG");
    EXPECT_EQ(state.Periode_Beginn, "01.01.2025");
    EXPECT_EQ(state.Periode_Ende, "31.12.2025");
    EXPECT_EQ(state.Kontenplan_ID, books::ChartType::EFirma);
    EXPECT_EQ(state.AktBasisWaehrung, "CHF");
    EXPECT_EQ(state.AktZweitWaehrung, "e");
    EXPECT_EQ(state.DatumSperre, "e");
    EXPECT_TRUE(state.SollVersteuerung);
    EXPECT_FALSE(state.UStFrei);
    EXPECT_EQ(state.DebitorKonto_Nr, defaults->Debitor.Nr);
    EXPECT_EQ(state.Glob2Mahntage, 15);
    EXPECT_TRUE(state.AutoBelegNr);
    EXPECT_TRUE(state.TabEnter);
    // ASSERT because the next line dereferences the collection.
    ASSERT_TRUE(session.ContoCollection());
    EXPECT_FALSE(session.ContoCollection()->Aktiven_KList.empty());
    // The whole call sequence is checked in order: the dialog first, completeNewBookkeeping last.
    // With no bookkeeping open before, no applyClosedState or closeWorkingWindows call appears.
    EXPECT_EQ(fixture.shell.calls,
              QStringList({"showNewBookkeepingDialog", "enableChartCommand", "setVatStatementEntries",
                           "applyNewBookkeepingPresentation", "restoreWorkingGridLayouts", "enableBookkeepingMenus",
                           "enableBalanceEntries",
                           "completeNewBookkeeping"}));
    // The dialog's default method enables the effective VAT statement entry only.
    EXPECT_TRUE(fixture.shell.effektivEntry);
    EXPECT_FALSE(fixture.shell.saldoEntry);
}

// "Saldo/Pauschal" and "MwSt-frei" both store UStFrei 1 and drop the input-tax and VAT accounts;
// they differ in the VAT statement entry they enable.
TEST_F(CreateBookkeeping, VatMethodDecidesTheVatAccountsAndStatementEntry)
{
    // One row per VAT method: the UStFrei value expected in the settings row, whether the 'V'/'M'
    // accounts are copied, and which statement entries the shell is told to enable.
    struct Case {
        VersteuerungsMethode method;
        int ustFrei;
        bool vatAccountsKept;
        bool effektivEntry;
        bool saldoEntry;
    };
    const Case cases[] = {
        {VersteuerungsMethode::Effektiv, 0, true, true, false},
        {VersteuerungsMethode::SaldoPauschal, 1, false, false, true},
        {VersteuerungsMethode::MwStFrei, 1, false, false, false},
    };
    // index gives each run its own name, "Methode 0" to "Methode 2", so no create meets an
    // existing file; each later create closes the previous bookkeeping first.
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index);
        // Capturing c by reference is sound because the script runs inside create, before the loop
        // moves to the next case.
        const Outcome outcome = fixture.create(QStringLiteral("Methode %1").arg(index++), [&c](TNewBH& dialog) {
            testsupport::fillValidInputs(dialog);
            dialog.cxRadioGroup2 = c.method;
            // The method is set after fillValidInputs, so it is the only input that differs
            // between the cases.
            dialog.cxButton3Click();
        });
        ASSERT_EQ(outcome, Outcome::Created);
        // Both counts are taken from the template table inside each new database, so they match
        // the file this case created.
        const std::int64_t templateVat =
            scalar(db, QStringLiteral("select count(*) from KR_EFIRMA where MwSt_Konto in ('V', 'M')"));
        const std::int64_t templateOther =
            scalar(db, QStringLiteral("select count(*) from KR_EFIRMA where MwSt_Konto not in ('V', 'M')"));
        // Without at least one 'V'/'M' template row, the check for dropped accounts would pass
        // without testing anything.
        ASSERT_GT(templateVat, 0);
        EXPECT_EQ(scalar(db, QStringLiteral("select count(*) from Konto where MwSt_Konto in ('V', 'M')")),
                  c.vatAccountsKept ? templateVat : 0);
        // Accounts of every other kind are copied whatever the method.
        EXPECT_EQ(scalar(db, QStringLiteral("select count(*) from Konto where MwSt_Konto not in ('V', 'M')")), templateOther);
        EXPECT_EQ(session.DataModule1().readBuchhaltung()->UStFrei, c.ustFrei);
        EXPECT_EQ(state.UStFrei, c.ustFrei == 1);
        EXPECT_EQ(fixture.shell.effektivEntry, c.effektivEntry);
        EXPECT_EQ(fixture.shell.saldoEntry, c.saldoEntry);
    }
}

TEST_F(CreateBookkeeping, NamesThatAreNoPlainFileNameAreRefused)
{
    // A parent reference, a subfolder, a drive-letter form and a control character; none may reach
    // the file system.
    for (const QString& name : {QStringLiteral("../Ausserhalb"), QStringLiteral("Unter/Ordner"), QStringLiteral("C:Test"),
                               QStringLiteral("a\tb")}) {
        SCOPED_TRACE(name.toStdString());
        // Cleared for each name, so the check below sees exactly the one message for that name.
        fixture.prompts.clearMessages();
        EXPECT_EQ(fixture.create(name), Outcome::Refused);
        EXPECT_EQ(fixture.prompts.messages(), QStringList{BookkeepingCreation::invalidNameMessage(name)});
    }
    // "../Ausserhalb" taken literally would land next to the DB folder; neither there nor inside
    // DB may a file appear.
    EXPECT_FALSE(QFileInfo::exists(fixture.programFolder() + QStringLiteral("/Ausserhalb.fdb")));
    EXPECT_TRUE(QDir(fixture.programFolder() + QStringLiteral("/DB")).isEmpty());
    EXPECT_FALSE(state.BH_Opened);
    // A name is refused before the dialog is shown.
    EXPECT_FALSE(fixture.shell.calls.contains("showNewBookkeepingDialog"));
}

TEST_F(CreateBookkeeping, NoNameEndsTheCommand)
{
    // No answer (the prompt dismissed) and a blank answer both end the command.
    for (const std::optional<QString>& answer : {std::optional<QString>(), std::optional<QString>(QStringLiteral("  "))}) {
        fixture.prompts.expectInput(answer);
        // Neu1Click is called directly, because create always supplies a name.
        EXPECT_EQ(fixture.creation->Neu1Click(), Outcome::Cancelled);
    }
    EXPECT_TRUE(fixture.prompts.messages().isEmpty());
    EXPECT_TRUE(QDir(fixture.programFolder() + QStringLiteral("/DB")).isEmpty());
}

TEST_F(CreateBookkeeping, AnExistingBookkeepingIsNeverReplaced)
{
    const QString path = fixture.bookkeepingPath(QStringLiteral("Bestehend"));
    {
        // Arbitrary non-database content stands where the new bookkeeping would go.
        QFile existing(path);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("Buchhaltung eines Kunden");
    }
    // The name check finds the file and refuses before any copy, so the file keeps its bytes.
    EXPECT_EQ(fixture.create(QStringLiteral("Bestehend")), Outcome::Refused);
    EXPECT_EQ(fixture.prompts.messages(),
              QStringList{BookkeepingCreation::existingNameMessage(QStringLiteral("Bestehend"))});
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "Buchhaltung eines Kunden");
    // Refusing opens no connection.
    EXPECT_FALSE(db.isConnected());
}

TEST_F(CreateBookkeeping, AFailedCopyStopsTheCreation)
{
    // Without the template the copy step has no source and must fail.
    ASSERT_TRUE(QFile::remove(fixture.templatePath()));
    EXPECT_EQ(fixture.create(QStringLiteral("Ohne Vorlage")), Outcome::Failed);
    // The message names both the source and the intended destination.
    EXPECT_EQ(fixture.prompts.messages(),
              QStringList{BookkeepingCreation::copyFailedMessage(
                  fixture.templatePath(), fixture.bookkeepingPath(QStringLiteral("Ohne Vorlage")))});
    // A failed copy leaves no partial file behind.
    EXPECT_FALSE(QFileInfo::exists(fixture.bookkeepingPath(QStringLiteral("Ohne Vorlage"))));
    EXPECT_FALSE(db.isConnected());
    EXPECT_FALSE(fixture.shell.calls.contains("showNewBookkeepingDialog"));
}

// A refused save followed by "Abbrechen" ends as a cancel: nothing open, the copied file gone.
TEST_F(CreateBookkeeping, CancellingRemovesTheCopiedFile)
{
    // A save attempt with empty inputs is refused with IncompleteMessage; cxButton1Click then
    // cancels the dialog.
    const Outcome outcome = fixture.create(QStringLiteral("Abgebrochen"), [](TNewBH& dialog) {
        EXPECT_FALSE(dialog.cxButton3Click());
        dialog.cxButton1Click();
    });
    EXPECT_EQ(outcome, Outcome::Cancelled);
    EXPECT_EQ(fixture.prompts.messages(), QStringList{TNewBH::IncompleteMessage});
    EXPECT_FALSE(QFileInfo::exists(fixture.bookkeepingPath(QStringLiteral("Abgebrochen"))));
    EXPECT_FALSE(db.isConnected());
    EXPECT_FALSE(state.BH_Opened);
    // Cancelling after the copy closes the half-made bookkeeping: the shell gets applyClosedState
    // and the closed caption.
    EXPECT_TRUE(fixture.shell.calls.contains("applyClosedState"));
    EXPECT_EQ(fixture.shell.shownCaption, app::BookkeepingLifecycle::ClosedCaption);
}

// A creation given up, by the name or by the dialog, leaves the user in the bookkeeping that was open.
TEST_F(CreateBookkeeping, AGivenUpCreationLeavesTheOpenBookkeepingOpen)
{
    ASSERT_EQ(fixture.create(QStringLiteral("Erste")), Outcome::Created);
    const QString first = fixture.bookkeepingPath(QStringLiteral("Erste"));
    // A dismissed name prompt ends the command before the open bookkeeping is touched.
    fixture.prompts.expectInput(std::nullopt);
    EXPECT_EQ(fixture.creation->Neu1Click(), Outcome::Cancelled);
    EXPECT_TRUE(state.BH_Opened);
    EXPECT_EQ(state.BH_FileName, first);

    // The dialog is cancelled at once; the copied "Zweite" file is removed while "Erste" stays
    // open and connected.
    EXPECT_EQ(fixture.create(QStringLiteral("Zweite"), [](TNewBH& dialog) { dialog.cxButton1Click(); }),
              Outcome::Cancelled);
    EXPECT_FALSE(QFileInfo::exists(fixture.bookkeepingPath(QStringLiteral("Zweite"))));
    EXPECT_TRUE(state.BH_Opened);
    EXPECT_EQ(state.BH_FileName, first);
    EXPECT_TRUE(db.isConnected());
    EXPECT_FALSE(state.BH_Firma.isEmpty());
}

// The open bookkeeping is closed first (its texts written back), and nothing of it survives in
// the state of the new one.
TEST_F(CreateBookkeeping, ASecondCreationClosesTheFirstAndStartsClean)
{
    ASSERT_EQ(fixture.create(QStringLiteral("Erste")), Outcome::Created);
    // Values changed after the first creation: RechnungsText must be written back on close, and
    // none of them may carry over to the second bookkeeping.
    state.RechnungsText = QStringLiteral("Rechnungstext der ersten");
    state.DatumSperre = QStringLiteral("31.01.2025");
    state.GlobVerzugsZins = 5.0;
    state.ESR_Code = QStringLiteral("POST");

    ASSERT_EQ(fixture.create(QStringLiteral("Zweite")), Outcome::Created);
    EXPECT_EQ(state.BH_FileName, fixture.bookkeepingPath(QStringLiteral("Zweite")));
    EXPECT_EQ(state.RechnungsText, QString());
    EXPECT_EQ(state.DatumSperre, "e");
    EXPECT_EQ(state.GlobVerzugsZins, 0.0);
    EXPECT_EQ(state.ESR_Code, QString());
    EXPECT_TRUE(fixture.shell.calls.contains("closeWorkingWindows"));

    // A separate Connection reads the first file directly, to see what closing it wrote back.
    platform::db::Connection first;
    first.attach(fixture.shell.connectionParams(fixture.bookkeepingPath(QStringLiteral("Erste"))));
    platform::db::Statement text(first, QStringLiteral("select RechnungsText from Buchhaltung"));
    text.execute();
    ASSERT_TRUE(text.next());
    EXPECT_EQ(text.getString(0), "Rechnungstext der ersten");
    text.close();
    // Detaching releases the file before the fixture removes its folder.
    first.detach();
}

// The chart copy is all or nothing; the chart step can run again and then completes the set-up.
TEST_F(CreateBookkeeping, AFailedChartCopyLeavesNoHalfChart)
{
    {
        // The check constraint is added to the template's Konto table, so every copy carries it
        // and the chart copy fails on the row with Konto_Nr 9000.
        platform::db::Connection templateDb;
        templateDb.attach(fixture.shell.connectionParams(fixture.templatePath()));
        templateDb.execute(QStringLiteral("alter table Konto add constraint Test_Kein_9000 check (Konto_Nr <> 9000)"));
        templateDb.detach();
    }
    // The creation still ends as Created; the chart failure shows as a single DB error message and
    // the set-up stays incomplete.
    ASSERT_EQ(fixture.create(QStringLiteral("Halb")), Outcome::Created);
    ASSERT_EQ(fixture.prompts.messages().size(), 1);
    EXPECT_TRUE(fixture.prompts.lastMessage().startsWith("Fehler bei DB-Zugriff!"));
    // No Konto rows at all: the rows inserted before the failing one are not kept either.
    EXPECT_EQ(scalar(db, QStringLiteral("select count(*) from Konto")), 0);
    EXPECT_TRUE(state.BH_New);
    EXPECT_FALSE(fixture.shell.calls.contains("completeNewBookkeeping"));

    // With the constraint dropped from the new database, a fresh ChartStep can copy the chart and
    // finish the set-up.
    db.execute(QStringLiteral("alter table Konto drop constraint Test_Kein_9000"));
    app::ChartStep step(session, fixture.shell);
    EXPECT_TRUE(step.sbKontenrahmenClick());
    EXPECT_EQ(scalar(db, QStringLiteral("select count(*) from Konto")),
              scalar(db, QStringLiteral("select count(*) from KR_EFIRMA")));
    EXPECT_FALSE(state.BH_New);
    EXPECT_TRUE(fixture.shell.calls.contains("completeNewBookkeeping"));

    // Run again on the complete chart: nothing is copied twice.
    state.BH_New = true;
    EXPECT_TRUE(step.sbKontenrahmenClick());
    EXPECT_EQ(scalar(db, QStringLiteral("select count(*) from Konto")),
              scalar(db, QStringLiteral("select count(*) from KR_EFIRMA")));
}

TEST_F(CreateBookkeeping, AChartTypeWithoutTemplateIsRefusedWithItsNumber)
{
    ASSERT_EQ(fixture.create(QStringLiteral("Ohne")), Outcome::Created);
    // The chart is emptied and the messages cleared, so only the step's own error is seen.
    db.execute(QStringLiteral("delete from Konto"));
    fixture.prompts.clearMessages();
    // Chart number 7 comes through chartTypeFromDatabase, and the step is expected to find no
    // template for it.
    state.Kontenplan_ID = books::chartTypeFromDatabase(7);
    state.BH_New = true;

    app::ChartStep step(session, fixture.shell);
    EXPECT_FALSE(step.sbKontenrahmenClick());
    EXPECT_EQ(fixture.prompts.messages(), QStringList{"Fehler bei DB-Zugriff!\nZum Kontenplan 7 gibt es keine Vorlage."});
    EXPECT_EQ(scalar(db, QStringLiteral("select count(*) from Konto")), 0);
}

}  // namespace
