#pragma once

#include "app/create/BookkeepingCreationShell.h"
#include "app/create/TNewBH.h"
#include "books/BookkeepingState.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace testsupport {

// The main window as opening, closing and creating a bookkeeping see it: records every call by its
// name, offers `nextDatabase` to open, and shows "Neue Buchhaltung" by running `dialogScript` on the
// dialog (after its FormShow) as a user would.
class RecordingShell final : public app::BookkeepingCreationShell {
public:
    std::optional<QString> nextDatabase;
    std::function<void(app::TNewBH&)> dialogScript;
    QStringList calls;
    QString shownCaption = QStringLiteral("Brevalo 2015 Version 1.5");
    QString statusText;
    bool effektivEntry = false;
    bool saldoEntry = false;

    std::optional<QString> chooseDatabase() override { return nextDatabase; }
    platform::db::ConnectionParams connectionParams(const QString& database) const override;
    QString caption() const override { return shownCaption; }
    void setCaption(const QString& caption) override { shownCaption = caption; }
    void setStatusText(const QString& text) override { statusText = text; }
    // Runs when an opening applies its state: a test may make the opening fail there.
    std::function<void()> whenOpened;
    void applyOpenedState(const books::BookkeepingState&) override
    {
        calls << QStringLiteral("applyOpenedState");
        if (whenOpened)
            whenOpened();
    }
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

}  // namespace testsupport
