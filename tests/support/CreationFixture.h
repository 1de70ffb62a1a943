#pragma once

#include "support/RecordingShell.h"
#include "support/TestSession.h"

#include "app/create/BookkeepingCreation.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace testsupport {

// Fills "Neue Buchhaltung" with a complete set of inputs: the first chart, the year 2025, CHF.
void fillValidInputs(app::TNewBH& dialog);

// A program folder of its own in a temporary folder: the template and an empty "DB".
struct OwnProgramFolder {
    OwnProgramFolder();

    QString programFolder() const { return folder.path(); }
    QString templatePath() const;

    QTemporaryDir folder;
};

// A test session on a program folder of its own, the recording main window and the command
// "Neue Buchhaltung".
struct CreationFixture : OwnProgramFolder, TestSession {
    CreationFixture();
    ~CreationFixture();

    QString bookkeepingPath(const QString& name) const;
    // Creates a bookkeeping named `name` with `script` (default: valid inputs, saved).
    app::BookkeepingCreation::Outcome create(const QString& name,
                                             std::function<void(app::TNewBH&)> script = {});

    RecordingShell shell;
    std::unique_ptr<app::BookkeepingCreation> creation;
};

}  // namespace testsupport
