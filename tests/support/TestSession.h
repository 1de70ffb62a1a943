#pragma once

#include "support/RecordingDesktopShell.h"
#include "support/TempDatabase.h"

#include "app/Session.h"
#include "app/TAboutBox.h"
#include "app/TChangePassword.h"
#include "app/TDBLogin.h"
#include "app/TForm1.h"
#include "app/TMultiUser.h"
#include "app/create/BookkeepingCreation.h"
#include "app/create/TNewBH.h"
#include "app/settings/TBH_Einstellungen.h"
#include "books/BookkeepingState.h"
#include "platform/core/Clock.h"
#include "platform/ui/ScriptedPrompts.h"
#include "posting/TBuchungsErfassung.h"

#include <QDate>
#include <QString>

#include <memory>

namespace testsupport {

// The day every test session starts on, inside the period of `SettingsRow`.
QDate testToday();

// A session as the program makes one, over a program folder, with scripted prompts, a fixed
// clock and a desktop that only records. The window classes are complete here, so a test can
// drive any of them.
class TestSession {
public:
    explicit TestSession(const QString& programFolder = programDir(), QDate today = testToday());

    app::TForm1& form() { return session->Form1(); }
    books::BookkeepingState& state() { return session->State(); }
    platform::FixedClock& clock() { return *clock_; }

    platform::ScriptedPrompts prompts;
    RecordingDesktopShell desktop;
    std::unique_ptr<app::Session> session;

private:
    platform::FixedClock* clock_ = nullptr;
};

}  // namespace testsupport
