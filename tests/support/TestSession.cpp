#include "support/TestSession.h"

namespace testsupport {

QDate testToday()
{
    return QDate(2025, 3, 15);
}

TestSession::TestSession(const QString& programFolder, QDate today)
{
    auto fixedClock = std::make_unique<platform::FixedClock>(today);
    clock_ = fixedClock.get();
    session = std::make_unique<app::Session>(platform::ProgramFolder(programFolder), prompts, std::move(fixedClock));
    session->setDesktopShell(desktop);
}

}  // namespace testsupport
