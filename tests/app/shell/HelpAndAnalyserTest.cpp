/*
 * Drives the main form through a test session whose desktop records the documents, addresses and
 * programs it is asked to open, and whose prompts record each message shown. The help tests
 * compare those records with the files of the Help folder and with the about box's web address.
 * The analyser tests build a small Konto/KontoPosition database, optionally install an executable
 * under Analyse, open a bookkeeping on that database and run the analysis command.
 */
#include "support/TestSession.h"

#include "app/DatabaseName.h"
#include "platform/db/Statement.h"
#include "platform/ui/ModalDialogs.h"

#include <gtest/gtest.h>

#include <QFile>

using app::MenuEntry;

TEST(Help, TheHelpEntriesOpenTheirDocumentsOfTheFolderHelp)
{
    testsupport::TestSession shell;
    app::TForm1& form = shell.form();
    form.FormCreate();
    for (const MenuEntry entry : {MenuEntry::MervoltHilfesystem1, MenuEntry::mMwStPauschal, MenuEntry::mMwStSaldo, MenuEntry::mESR})
        form.click(entry);

    const QDir help(QDir(testsupport::programDir()).filePath("Help"));
    const QStringList expected{help.filePath("BrevaloDoku.pdf"), help.filePath("Pauschalsteuer.pdf"),
                               help.filePath("Saldosteuer.pdf"), help.filePath("ESR.pdf")};
    EXPECT_EQ(shell.desktop.documents, expected);
    for (const QString& document : expected) {
        QFile file(document);
        // Each document must exist in the program folder and begin with the PDF header bytes, so a
        // missing or replaced file fails here and not only in the recorded list.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << document.toStdString();
        EXPECT_TRUE(file.read(5) == "%PDF-") << document.toStdString();
    }

    form.click(MenuEntry::mWeb);
    ASSERT_EQ(shell.desktop.urls.size(), 1u);
    // The address comes from the about box's lWeb, so the menu entry and the about box name the
    // same page.
    EXPECT_EQ(shell.desktop.urls.front(), QUrl(shell.session->AboutBox().lWeb));

    int shown = 0;
    // The bound function acts for the user of the modal about box; counting its runs proves that
    // About1 shows the box exactly once.
    shell.session->dialogs().bind(shell.session->AboutBox(), [&](app::TAboutBox& about) {
        about.FormShow();
        about.cxButton1Click();
        ++shown;
    });
    form.click(MenuEntry::About1);
    EXPECT_EQ(shown, 1);
}

TEST(Help, ADesktopThatCannotShowTheDocumentIsNamedInAMessage)
{
    testsupport::TestSession shell;
    app::TForm1& form = shell.form();
    form.FormCreate();
    // From here the recorded desktop reports failure for documents and web pages alike, so each
    // click yields one message, in click order.
    shell.desktop.desktopOpens = false;
    form.click(MenuEntry::mESR);
    form.click(MenuEntry::mWeb);
    const QString esr = QDir::toNativeSeparators(QDir(testsupport::programDir()).filePath("Help/ESR.pdf"));
    EXPECT_EQ(shell.prompts.messages(),
              (QStringList{"Das Hilfedokument " + esr + " kann nicht angezeigt werden: Auf diesem Computer ist kein "
                           "Programm für PDF-Dokumente eingerichtet.",
                           "Die Seite " + shell.session->AboutBox().lWeb + " kann nicht angezeigt werden: Auf diesem "
                           "Computer ist kein Web-Browser eingerichtet."}));
}

namespace {

// A program folder with or without the analyser, and a bookkeeping with ledger rows whose
// account name is the none-marker.
class AnalyserTest : public ::testing::Test {
protected:
    // Account 1020's ledger row carries the marker 'e', while 3200's row carries a name that
    // differs from its account's. After a repair the tests expect Bank and Handelsertrag, so only
    // the marker row takes the account's name and a differing name is kept.
    AnalyserTest()
    {
        platform::db::Connection& db = database.connection();
        db.execute("create table Konto (Konto_Nr integer, Name varchar(100))");
        db.execute("create table KontoPosition (Konto_Nr integer, Konto_Name varchar(100))");
        db.execute("insert into Konto values (1020, 'Bank')");
        db.execute("insert into Konto values (3200, 'Warenertrag')");
        db.execute("insert into KontoPosition values (1020, 'e')");
        db.execute("insert into KontoPosition values (3200, 'Handelsertrag')");
        // The setup connection is detached so that openBookkeeping can attach the session's own
        // connection to the same file.
        db.detach();
    }

    // Writes an owner-executable shell script at Analyse/Kestrani, and its presence decides
    // whether the analyser entries are shown. A failed ASSERT here only leaves this helper, so the
    // calling test goes on.
    void installAnalyser()
    {
        QDir(programFolder.path()).mkpath("Analyse");
        QFile program(QDir(programFolder.path()).filePath("Analyse/Kestrani"));
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        program.write("#!/bin/sh\n");
        program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Sets the state of a bookkeeping opened in this run: both flags set, the temporary database
    // as file name, SYSDBA/geheim as credentials, and the session's connection attached with the
    // form's parameters for that file.
    void openBookkeeping()
    {
        books::BookkeepingState& state = shell.state();
        shell.form().ActUserName = "SYSDBA";
        shell.form().ActPassword = "geheim";
        state.BH_Open = true;
        state.BH_Opened = true;
        state.BH_FileName = database.path();
        shell.session->UniDBConnection1().attach(shell.form().connectionParams(database.path()));
    }

    QStringList ledgerNames()
    {
        QStringList names;
        platform::db::Statement rows(shell.session->UniDBConnection1(), "select Konto_Name from KontoPosition order by Konto_Nr");
        rows.execute();
        while (rows.next())
            names << rows.getString(0);
        return names;
    }

    // Members are built in declaration order, so the folder exists before the session is given its
    // path.
    QTemporaryDir programFolder;
    testsupport::TempDatabase database;
    testsupport::TestSession shell{programFolder.path()};
};

}  // namespace

TEST_F(AnalyserTest, RepairsTheLedgerNamesAndStartsTheAnalyserWithoutThePasswordOnItsCommandLine)
{
    installAnalyser();
    openBookkeeping();
    EXPECT_TRUE(shell.form().isShown(MenuEntry::mKontenAnalyse));
    EXPECT_TRUE(shell.form().isShown(MenuEntry::sbKontenAnalyse));

    shell.form().run(app::Command::sbKontenAnalyseClick);
    EXPECT_EQ(ledgerNames(), (QStringList{"Bank", "Handelsertrag"}));
    ASSERT_EQ(shell.desktop.programs.size(), 1u);
    const auto& start = shell.desktop.programs.front();
    EXPECT_EQ(start.program, QDir(programFolder.path()).filePath("Analyse/Kestrani"));
    // The user and the database path are the only arguments. The password reaches the program only
    // through ISC_PASSWORD in its environment, beside ISC_USER.
    EXPECT_EQ(start.arguments, (QStringList{"SYSDBA", database.path()}));
    EXPECT_EQ(start.environment.value("ISC_USER"), "SYSDBA");
    EXPECT_EQ(start.environment.value("ISC_PASSWORD"), "geheim");
    EXPECT_TRUE(shell.prompts.messages().isEmpty());

    // Neither created nor opened in this run: no arguments.
    shell.state().BH_Open = false;
    shell.form().run(app::Command::sbKontenAnalyseClick);
    ASSERT_EQ(shell.desktop.programs.size(), 2u);
    EXPECT_TRUE(shell.desktop.programs.back().arguments.isEmpty());
    EXPECT_TRUE(shell.desktop.programs.back().environment.isEmpty());
}

TEST_F(AnalyserTest, WithoutTheAnalyserOnlyTheNamesAreRepairedAndTheEntriesStayHidden)
{
    openBookkeeping();
    EXPECT_FALSE(shell.form().isShown(MenuEntry::mKontenAnalyse));
    shell.form().run(app::Command::sbKontenAnalyseClick);
    EXPECT_EQ(ledgerNames(), (QStringList{"Bank", "Handelsertrag"}));
    EXPECT_TRUE(shell.desktop.programs.empty());
}

TEST_F(AnalyserTest, WithoutABookkeepingTheDatabaseErrorIsShownAndNothingStarts)
{
    installAnalyser();
    // No bookkeeping was opened, so the session's connection was never attached. The command
    // reports this and starts nothing, although the analyser is installed.
    shell.form().run(app::Command::sbKontenAnalyseClick);
    EXPECT_EQ(shell.prompts.messages(), QStringList{"Keine Verbindung zur Datenbank."});
    EXPECT_TRUE(shell.desktop.programs.empty());
}
