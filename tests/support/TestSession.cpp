/*
 * Offers the whole app::Session as a context maker, reaches its posting window through a downcast,
 * and builds a test session with a fixed clock and a recording desktop.
 */
#include "support/TestSession.h"

#include <cstdio>

namespace testsupport {

std::unique_ptr<books::Context> sessionContext(platform::ProgramFolder programFolder, platform::Prompts& prompts,
                                               std::unique_ptr<platform::Clock> clock)
{
    return std::make_unique<app::Session>(std::move(programFolder), prompts, std::move(clock));
}

posting::TBuchungsErfassung& sessionPostingWindow(books::Context& session)
{
    // Holds only for a context made by sessionContext; the static_cast checks nothing.
    return static_cast<app::Session&>(session).BuchungsErfassung();
}

TestSession::TestSession(const QString& programFolder, QDate today)
{
    auto fixedClock = std::make_unique<platform::FixedClock>(today);
    clock_ = fixedClock.get();
    session = std::make_unique<app::Session>(platform::ProgramFolder(programFolder), prompts, std::move(fixedClock));
    session->setDesktopShell(desktop);
}

bool TestSession::openOrSay(const QString& path)
{
    if (session->Form1().Lifecycle().openDatabase(path))
        return true;
    // The messages are joined with '|' and flushed at once, so the parent still reads them if the
    // child is killed.
    std::printf("NOT OPENED %s\n", qPrintable(prompts.messages().join(u'|')));
    std::fflush(stdout);
    return false;
}

}  // namespace testsupport
