#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace closing {

// What the year-end commands ask of the main window and the bookkeeping's lifecycle.
struct YearEndShell {
    // The start page (`PageControl1` on `Logo`).
    std::function<void()> showStartPage;
    // The folder "DB" of the program folder, where a new period's file goes.
    std::function<QString()> databaseFolder;
    // Whether the login chose multi-user mode.
    std::function<bool()> multiUser;
    // The database name of a file in the folder "DB": the path itself, or the server's name for it.
    std::function<QString(const QString& localPath, const QString& fileName)> databaseName;
    // Why a name cannot become a new bookkeeping in `folder` (not a plain file name, or taken);
    // none if it can.
    std::function<std::optional<QString>(const QString& name, const QString& folder)> nameRefusal;
    // Copies the template to a path that must not exist yet; false when it failed.
    std::function<bool(const QString& destination)> copyTemplate;
    // Closes the open bookkeeping and opens `database` in its place; false when it failed.
    std::function<bool(const QString& database)> switchTo;
    // The closed prior-period database: the file dialog, or the server chooser in multi-user mode.
    std::function<std::optional<QString>()> chooseClosedDatabase;
    // The balance sheet of the open bookkeeping (`sbBilanzClick`).
    std::function<void()> showBalanceSheet;
};

}  // namespace closing
