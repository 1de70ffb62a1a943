#pragma once

#include "support/RecordingDesktopShell.h"
#include "support/TempDatabase.h"

#include "platform/core/Clock.h"
#include "platform/core/ProgramFolder.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>

namespace books {
class Context;
}

namespace testsupport {

// The day every test context starts on, inside the period of `SettingsRow`.
QDate testToday();

// Makes the context a fixture works on. By default a bare `books::Context`; a test of the shell
// makes the program's whole session instead (support/TestSession.h).
using ContextMaker = std::function<std::unique_ptr<books::Context>(
    platform::ProgramFolder, platform::Prompts&, std::unique_ptr<platform::Clock>)>;

std::unique_ptr<books::Context> bareContext(platform::ProgramFolder programFolder, platform::Prompts& prompts,
                                            std::unique_ptr<platform::Clock> clock);

// A context over a program folder, with scripted prompts, a fixed clock and a desktop that only
// records: what a logic class of a subsystem takes, without the shell.
class TestContext {
public:
    explicit TestContext(const QString& programFolder = programDir(), QDate today = testToday(),
                         const ContextMaker& make = bareContext);
    TestContext(const TestContext&) = delete;
    TestContext& operator=(const TestContext&) = delete;
    ~TestContext();

    books::Context& context() const { return *context_; }
    platform::FixedClock& clock() { return *clock_; }

    platform::ScriptedPrompts prompts;
    RecordingDesktopShell desktop;

private:
    platform::FixedClock* clock_ = nullptr;
    std::unique_ptr<books::Context> context_;
};

}  // namespace testsupport
