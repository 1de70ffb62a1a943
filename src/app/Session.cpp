#include "app/Session.h"

#include <stdexcept>

namespace app {

Session::Session(platform::ProgramFolder programFolder, platform::Prompts& prompts,
                 std::unique_ptr<platform::Clock> clock)
    : programFolder_(std::move(programFolder))
    , prompts_(prompts)
    , clock_(std::move(clock))
    , dataModule_(connection1_, connection2_)
    , contoLoader_(dataModule_, prompts_, contoCollection_)
{
}

Session::~Session() = default;

DesktopShell& Session::desktopShell()
{
    if (!desktopShell_)
        throw std::logic_error("the session has no desktop shell");
    return *desktopShell_;
}

}  // namespace app
