/*
 * Builds a throwaway program folder holding the template and an empty DB folder, and opens a test
 * session on it. create scripts the new-bookkeeping dialog, queues the name prompt and returns the
 * command's outcome.
 */
#include "support/CreationFixture.h"

#include <QDir>

namespace testsupport {

void fillValidInputs(app::TNewBH& dialog)
{
    dialog.eFirma = QStringLiteral("Muster AG");
    dialog.eBezeichnung = QStringLiteral("Buchhaltung 2025");
    dialog.eStrasse = QStringLiteral("Bahnhofstrasse 1");
    dialog.ePLZ = QStringLiteral("8001");
    dialog.eOrt = QStringLiteral("Zürich");
    dialog.eUSt = QStringLiteral("CHE-123.456.789 MWST");
    dialog.eRef = QStringLiteral("01-12345-6");
    dialog.cbKontenPlan.setItemIndex(0);
    dialog.cxDateEdit1 = QStringLiteral("01.01.2025");
    dialog.cxDateEdit2 = QStringLiteral("31.12.2025");
    dialog.cbBasisWaehrung = QStringLiteral("CHF");
}

OwnProgramFolder::OwnProgramFolder()
{
    // The template sits in the folder's root; new books go below DB, as bookkeepingPath shows.
    copyTemplate(templatePath());
    QDir(programFolder()).mkdir(QStringLiteral("DB"));
}

QString OwnProgramFolder::templatePath() const
{
    return QDir(programFolder()).filePath(QStringLiteral("CS_BDB.FDB"));
}

// Base classes are built in declaration order, so OwnProgramFolder exists and programFolder() is
// valid before TestSession receives it.
CreationFixture::CreationFixture()
    : TestSession(programFolder())
    , creation(std::make_unique<app::BookkeepingCreation>(*session, shell))
{
}

CreationFixture::~CreationFixture()
{
    // The creation command is built on the session, so it is destroyed before the session's two
    // connections are detached.
    creation.reset();
    session->UniDBConnection1().detach();
    session->UniDBConnection2().detach();
}

QString CreationFixture::bookkeepingPath(const QString& name) const
{
    return QDir(programFolder()).filePath(QStringLiteral("DB/") + name + QStringLiteral(".fdb"));
}

app::BookkeepingCreation::Outcome CreationFixture::create(const QString& name, std::function<void(app::TNewBH&)> script)
{
    // An empty script falls back to the complete valid inputs followed by cxButton3Click.
    shell.dialogScript = script ? std::move(script) : [](app::TNewBH& dialog) {
        fillValidInputs(dialog);
        dialog.cxButton3Click();
    };
    // The name is queued before Neu1Click because the command asks for it under NameLabel.
    prompts.expectInput(name, app::BookkeepingCreation::NameLabel);
    return creation->Neu1Click();
}

}  // namespace testsupport
