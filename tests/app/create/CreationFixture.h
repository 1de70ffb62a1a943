#pragma once

#include "app/Session.h"
#include "app/TAboutBox.h"
#include "app/TChangePassword.h"
#include "app/TDBLogin.h"
#include "app/TForm1.h"
#include "app/TMultiUser.h"
#include "app/settings/TBH_Einstellungen.h"
#include "posting/TBuchungsErfassung.h"
#include "app/create/TNewBH.h"
#include "app/create/BookkeepingCreation.h"
#include "app/create/BookkeepingCreationShell.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace testsupport {

// The main window as creating a bookkeeping sees it: records every call, shows "Neue Buchhaltung"
// by running `dialogScript` on the dialog (after its FormShow) as a user would.
class RecordingCreationShell final : public app::BookkeepingCreationShell {
public:
    std::function<void(app::TNewBH&)> dialogScript;
    QStringList calls;
    QString shownCaption = QStringLiteral("Brevalo 2015 Version 1.5");
    bool effektivEntry = false;
    bool saldoEntry = false;

    std::optional<QString> chooseDatabase() override { return std::nullopt; }
    platform::db::ConnectionParams connectionParams(const QString& database) const override;
    QString caption() const override { return shownCaption; }
    void setCaption(const QString& caption) override { shownCaption = caption; }
    void setStatusText(const QString&) override {}
    void applyOpenedState(const books::BookkeepingState&) override { calls << QStringLiteral("applyOpenedState"); }
    void applyClosedState() override { calls << QStringLiteral("applyClosedState"); }
    void restoreGridLayouts() override { calls << QStringLiteral("restoreGridLayouts"); }
    void closeWorkingWindows() override { calls << QStringLiteral("closeWorkingWindows"); }

    QString newDatabaseName(const QString& localPath, const QString&) const override { return localPath; }
    void showNewBookkeepingDialog(app::TNewBH& dialog) override;
    void setVatStatementEntries(bool effektiv, bool saldo) override;
    void enableChartCommand() override { calls << QStringLiteral("enableChartCommand"); }
    void applyNewBookkeepingPresentation(const books::BookkeepingState&) override
    {
        calls << QStringLiteral("applyNewBookkeepingPresentation");
    }
    void restoreWorkingGridLayouts() override { calls << QStringLiteral("restoreWorkingGridLayouts"); }
    void enableBookkeepingMenus() override { calls << QStringLiteral("enableBookkeepingMenus"); }
    void enableBalanceEntries() override { calls << QStringLiteral("enableBalanceEntries"); }
    void completeNewBookkeeping(const books::BookkeepingState&) override { calls << QStringLiteral("completeNewBookkeeping"); }
};

// The first column of the first row of a query, as a number ("select count(*) ...").
std::int64_t scalar(platform::db::Connection& connection, const QString& sql);

// Fills "Neue Buchhaltung" with a complete set of inputs: the first chart, the year 2025, CHF.
void fillValidInputs(app::TNewBH& dialog);

// A program folder of its own (the template and an empty "DB"), a session on it and the command.
struct CreationFixture {
    CreationFixture();
    ~CreationFixture();

    QString programFolder() const { return folder.path(); }
    QString templatePath() const;
    QString bookkeepingPath(const QString& name) const;
    // Creates a bookkeeping named `name` with `script` (default: valid inputs, saved).
    app::BookkeepingCreation::Outcome create(const QString& name,
                                             std::function<void(app::TNewBH&)> script = {});

    QTemporaryDir folder;
    platform::ScriptedPrompts prompts;
    std::unique_ptr<app::Session> session;
    RecordingCreationShell shell;
    std::unique_ptr<app::BookkeepingCreation> creation;
};

}  // namespace testsupport
