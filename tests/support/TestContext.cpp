/*
 * Supplies the fixed test day and the default context maker, and builds a test context that owns
 * its clock through the context while keeping a raw pointer to it.
 */
#include "support/TestContext.h"

#include "books/Context.h"

namespace testsupport {

QDate testToday()
{
    return QDate(2025, 3, 15);
}

std::unique_ptr<books::Context> bareContext(platform::ProgramFolder programFolder, platform::Prompts& prompts,
                                            std::unique_ptr<platform::Clock> clock)
{
    return std::make_unique<books::Context>(std::move(programFolder), prompts, std::move(clock));
}

TestContext::TestContext(const QString& programFolder, QDate today, const ContextMaker& make)
{
    auto fixedClock = std::make_unique<platform::FixedClock>(today);
    // The pointer is taken before the move, so clock() stays usable only while context_ lives.
    clock_ = fixedClock.get();
    context_ = make(platform::ProgramFolder(programFolder), prompts, std::move(fixedClock));
}

TestContext::~TestContext() = default;

}  // namespace testsupport
