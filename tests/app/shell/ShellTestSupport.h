/*
 * Scripts the shell's surroundings for tests: a desktop that only records what it is asked to open
 * or start, a guard that restores the current directory, and a session bundle that wires scripted
 * prompts and that desktop into an app::Session over a chosen program folder.
 */
#pragma once

#include "platform/ui/DesktopShell.h"
#include "app/Session.h"
#include "app/TAboutBox.h"
#include "app/TChangePassword.h"
#include "app/TDBLogin.h"
#include "app/TMultiUser.h"
#include "app/create/BookkeepingCreation.h"
#include "app/create/TNewBH.h"
#include "app/settings/TBH_Einstellungen.h"
#include "posting/TBuchungsErfassung.h"
#include "app/TForm1.h"
#include "platform/ui/ScriptedPrompts.h"
#include "support/TempDatabase.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace shelltest {

// Records what the commands hand to the desktop instead of starting anything.
class RecordingDesktopShell final : public platform::DesktopShell {
public:
    // One recorded start, with the arguments and environment exactly as the command passed them.
    struct ProgramStart {
        QString program;
        QStringList arguments;
        QProcessEnvironment environment;
    };

    void openDocument(const QString& path) override { documents.push_back(path); }
    void openUrl(const QUrl& url) override { urls.push_back(url); }
    void startProgram(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment) override
    {
        programs.push_back({program, arguments, environment});
    }

    QStringList documents;
    std::vector<QUrl> urls;
    std::vector<ProgramStart> programs;
};

// Puts the current directory back when the test ends.
class CurrentDirectoryGuard {
public:
    // The directory is captured when the guard is built, so the destructor restores whatever was
    // current at that moment.
    CurrentDirectoryGuard() : saved_(QDir::currentPath()) {}
    ~CurrentDirectoryGuard() { QDir::setCurrent(saved_); }

private:
    QString saved_;
};

// A session over a program folder with scripted prompts and a recording desktop.
struct ShellSession {
    // prompts and desktop are declared before session, so they already exist when the session is
    // built and are destroyed only after it.
    explicit ShellSession(const QString& programFolder = testsupport::programDir())
        : session(std::make_unique<app::Session>(platform::ProgramFolder(programFolder), prompts))
    {
        // From here on, every open or start the session asks for lands in the desktop's lists.
        session->setDesktopShell(desktop);
    }

    app::TForm1& form() { return session->Form1(); }
    books::BookkeepingState& state() { return session->State(); }

    platform::ScriptedPrompts prompts;
    RecordingDesktopShell desktop;
    std::unique_ptr<app::Session> session;
};

}  // namespace shelltest
