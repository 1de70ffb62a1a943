#pragma once

#include "app/create/BookkeepingCreationShell.h"

namespace app {

class Session;
class TForm1;

// Creating a bookkeeping as the main window (`TForm1`) takes part in it: opening and closing
// through its own shell, the entries of its menu table switched one by one, the dialog shown
// through the session's modal dialogs, the layouts restored through its grid layouts.
class Form1CreationShell final : public BookkeepingCreationShell {
public:
    explicit Form1CreationShell(Session& session);

    std::optional<QString> chooseDatabase() override;
    platform::db::ConnectionParams connectionParams(const QString& database) const override;
    QString caption() const override;
    void setCaption(const QString& caption) override;
    void setStatusText(const QString& text) override;
    void applyOpenedState(const books::BookkeepingState& state) override;
    void applyClosedState() override;
    void restoreGridLayouts() override;
    void closeWorkingWindows() override;

    QString newDatabaseName(const QString& localPath, const QString& fileName) const override;
    void showNewBookkeepingDialog(TNewBH& dialog) override;
    void setVatStatementEntries(bool effektiv, bool saldo) override;
    void enableChartCommand() override;
    void applyNewBookkeepingPresentation(const books::BookkeepingState& state) override;
    void restoreWorkingGridLayouts() override;

    void enableBookkeepingMenus() override;
    void enableBalanceEntries() override;
    void completeNewBookkeeping(const books::BookkeepingState& state) override;

private:
    TForm1& form() const;

    Session& session_;
    // The VAT statement entries of the chosen method; they hold until another bookkeeping is opened.
    bool effektivEntry_ = false;
    bool saldoEntry_ = false;
};

// The main window's commands of this feature: "Neue Buchhaltung" and "Kontenrahmen"/"Kontenplan".
void installCreationCommands(Session& session);

}  // namespace app
