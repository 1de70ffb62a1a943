/*
 * Implements the test support declared in CreationFixture.h. Each fixture copies the template
 * database from the program directory into its own temporary folder, makes an empty DB folder and
 * builds a Session on that folder with scripted prompts and a fixed clock, then the creation
 * command bound to the recording shell. create() stores the dialog script on the shell and queues
 * the name answer before calling Neu1Click, so the shell runs the script when the command shows
 * the dialog.
 */
#include "app/create/CreationFixture.h"

#include "platform/db/Statement.h"
#include "support/TempDatabase.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace testsupport {

platform::db::ConnectionParams RecordingCreationShell::connectionParams(const QString& database) const
{
    // Only the database and forcedWrites are set; every other field keeps its default.
    platform::db::ConnectionParams params;
    params.database = database;
    params.forcedWrites = false;
    return params;
}

void RecordingCreationShell::showNewBookkeepingDialog(app::TNewBH& dialog)
{
    calls << QStringLiteral("showNewBookkeepingDialog");
    dialog.FormShow();
    // Without a script the dialog is shown but nothing is done in it.
    if (dialogScript)
        dialogScript(dialog);
}

void RecordingCreationShell::setVatStatementEntries(bool effektiv, bool saldo)
{
    calls << QStringLiteral("setVatStatementEntries");
    effektivEntry = effektiv;
    saldoEntry = saldo;
}

std::int64_t scalar(platform::db::Connection& connection, const QString& sql)
{
    platform::db::Statement select(connection, sql);
    select.execute();
    // Throwing names the query, so a test stops with a clear error instead of reading a missing
    // row.
    if (!select.next())
        throw std::runtime_error("no row: " + sql.toStdString());
    const std::int64_t value = select.getInt(0);
    select.close();
    return value;
}

void fillValidInputs(app::TNewBH& dialog)
{
    dialog.eFirma = QStringLiteral("Muster AG");
    dialog.eBezeichnung = QStringLiteral("Buchhaltung 2025");
    dialog.eStrasse = QStringLiteral("Bahnhofstrasse 1");
    dialog.ePLZ = QStringLiteral("8001");
    dialog.eOrt = QStringLiteral("Zürich");
    dialog.eUSt = QStringLiteral("CHE-123.456.789 MWST");
    dialog.eRef = QStringLiteral("01-12345-6");
    // Index 0 is the first offered chart, the one the end-to-end test expects in the settings row.
    dialog.cbKontenPlan.setItemIndex(0);
    dialog.cxDateEdit1 = QDate(2025, 1, 1);
    dialog.cxDateEdit2 = QDate(2025, 12, 31);
    dialog.cbBasisWaehrung = QStringLiteral("CHF");
}

CreationFixture::CreationFixture()
{
    // The source is the installed template; the copy goes into the fixture's own folder, so tests
    // may alter or delete it.
    const QString source = QDir(programDir()).filePath(QStringLiteral("CS_BDB.FDB"));
    if (!QFile::copy(source, templatePath()))
        throw std::runtime_error("cannot copy the template database " + source.toStdString());
    // Owner read and write are set on the copy, so tests can alter the template or remove it.
    QFile::setPermissions(templatePath(), QFile::ReadOwner | QFile::WriteOwner);
    QDir(programFolder()).mkdir(QStringLiteral("DB"));
    session = std::make_unique<app::Session>(platform::ProgramFolder(programFolder()), prompts,
                                             std::make_unique<platform::FixedClock>(QDate(2025, 3, 15)));
    creation = std::make_unique<app::BookkeepingCreation>(*session, shell);
}

CreationFixture::~CreationFixture()
{
    // creation refers to session and shell, so it goes first; both connections are then detached
    // before the temporary folder, destroyed last, is removed.
    creation.reset();
    session->UniDBConnection1().detach();
    session->UniDBConnection2().detach();
}

QString CreationFixture::templatePath() const
{
    return QDir(programFolder()).filePath(QStringLiteral("CS_BDB.FDB"));
}

QString CreationFixture::bookkeepingPath(const QString& name) const
{
    return QDir(programFolder()).filePath(QStringLiteral("DB/") + name + QStringLiteral(".fdb"));
}

app::BookkeepingCreation::Outcome CreationFixture::create(const QString& name, std::function<void(app::TNewBH&)> script)
{
    // The default script fills valid inputs and saves once.
    shell.dialogScript = script ? std::move(script) : [](app::TNewBH& dialog) {
        fillValidInputs(dialog);
        dialog.cxButton3Click();
    };
    // The name is queued for the prompt with NameLabel before Neu1Click asks for it.
    prompts.expectInput(name, app::BookkeepingCreation::NameLabel);
    return creation->Neu1Click();
}

}  // namespace testsupport
