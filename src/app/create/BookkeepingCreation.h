#pragma once

#include "app/bookkeeping/BookkeepingLifecycle.h"
#include "app/create/ChartStep.h"
#include "app/create/TNewBH.h"

#include <QString>

namespace app {

class BookkeepingCreationShell;
class Session;

// The command "Neue Buchhaltung": asks for a name, closes the open bookkeeping, copies the
// template database to "DB/<name>.fdb", connects to it, collects the settings in "Neue
// Buchhaltung", switches the main window to the new bookkeeping and runs the chart step.
//
// An invalid or taken name, a failed copy or connection stop the command with a message; a
// name is never allowed to replace an existing file. A cancelled dialog removes the copied file.
// Whatever stops the command, the bookkeeping that was open is open again, on its page.
class BookkeepingCreation {
public:
    static inline const QString NameCaption = QStringLiteral("Name der neuen Buchhaltung");
    static inline const QString NameLabel = QStringLiteral("Bitte geben Sie den Namen der neuen Buchhaltung ein!");
    static inline const QString TemplateFile = QStringLiteral("CS_BDB.FDB");

    enum class Outcome {
        Created,    // the new bookkeeping is open (its chart step may still have failed)
        Cancelled,  // no name, or the dialog was cancelled
        Refused,    // the name is not a plain file name or is taken
        Failed,     // closing, copying or connecting failed
    };

    BookkeepingCreation(Session& session, BookkeepingCreationShell& shell);

    // The dialog, for the main window to show.
    TNewBH& NewBH() { return newBH_; }
    // The chart-of-accounts command that completes a new bookkeeping.
    ChartStep& Chart() { return chartStep_; }

    Outcome Neu1Click();

    static QString invalidNameMessage(const QString& name);
    static QString existingNameMessage(const QString& name);
    static QString copyFailedMessage(const QString& source, const QString& destination);

private:
    std::optional<QString> askName();
    bool connect(const QString& database);
    void abandon(const QString& copiedFile);
    void switchToNewBookkeeping();

    Session& session_;
    BookkeepingCreationShell& shell_;
    BookkeepingLifecycle lifecycle_;
    ChartStep chartStep_;
    TNewBH newBH_;
};

}  // namespace app
