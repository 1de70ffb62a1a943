#pragma once

#include "accounts/assets/TAfAData.h"
#include "accounts/assets/TAnlagen.h"
#include "accounts/assets/TAnlagenErfassung.h"

#include <memory>

namespace books {
class Context;
class ShellHooks;
}
namespace platform {
class Progress;
}

namespace accounts {

// The windows of the fixed-asset register, made once per session, and their menu commands.
class FixedAssets {
public:
    explicit FixedAssets(books::Context& context);
    ~FixedAssets();

    TAnlagenErfassung& AnlagenErfassung() { return anlagenErfassung_; }
    TAnlagen& Anlagen() { return anlagen_; }
    TAfAData& AfAData() { return afaData_; }
    // The progress the booking run reports to (silent until the widgets set one).
    void setProgress(std::unique_ptr<platform::Progress> progress);

    // "Anlagen-Verwaltung" (menu and toolbar), "Anlagen-Spiegel", and the report "Anlagen", which
    // prints the overview's grid without showing the window.
    void install(books::ShellHooks& hooks);

private:
    class ForwardingProgress;

    books::Context& context_;
    std::unique_ptr<ForwardingProgress> progress_;
    TAnlagenErfassung anlagenErfassung_;
    TAfAData afaData_;
    TAnlagen anlagen_;
};

}  // namespace accounts
