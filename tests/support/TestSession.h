#pragma once

#include "support/RecordingDesktopShell.h"
#include "support/TempDatabase.h"
#include "support/TestContext.h"
#include "support/PostingBookkeeping.h"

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
#include <type_traits>

namespace testsupport {

// A session as the program makes one, over a program folder, with scripted prompts, a fixed
// clock and a desktop that only records. The window classes are complete here, so a test can
// drive any of them.
class TestSession {
public:
    explicit TestSession(const QString& programFolder = programDir(), QDate today = testToday());

    app::TForm1& form() { return session->Form1(); }
    // For the child process of a kill test: opens the bookkeeping at `path` as the program does;
    // when it does not open, prints "NOT OPENED" with the messages shown, for the parent to report.
    bool openOrSay(const QString& path);
    books::BookkeepingState& state() { return session->State(); }
    platform::FixedClock& clock() { return *clock_; }

    platform::ScriptedPrompts prompts;
    RecordingDesktopShell desktop;
    std::unique_ptr<app::Session> session;

private:
    platform::FixedClock* clock_ = nullptr;
};

// Makes the program's whole session as the context of a fixture.
std::unique_ptr<books::Context> sessionContext(platform::ProgramFolder programFolder, platform::Prompts& prompts,
                                               std::unique_ptr<platform::Clock> clock);

// The session's window "Buchungen erfassen".
posting::TBuchungsErfassung& sessionPostingWindow(books::Context& session);

// A fixture of a lower layer (`TemplateBookkeeping`, `PostingBookkeeping`) over the program's
// session instead of a bare context, for the tests that drive the main window or the session's
// objects. A posting fixture then works with the session's window "Buchungen erfassen".
template <class Book>
class InSession : public Book {
public:
    InSession() : InSession(Book::settings()) {}
    explicit InSession(const books::BuchhaltungRow& settings)
        requires std::is_base_of_v<PostingBookkeeping, Book>
        : Book(settings, sessionContext, sessionPostingWindow)
    {
        session().setDesktopShell(Book::desktop());
    }
    explicit InSession(const books::BuchhaltungRow& settings)
        requires(!std::is_base_of_v<PostingBookkeeping, Book>)
        : Book(settings, sessionContext)
    {
        session().setDesktopShell(Book::desktop());
    }

    app::Session& session() { return static_cast<app::Session&>(Book::session()); }
};

}  // namespace testsupport
