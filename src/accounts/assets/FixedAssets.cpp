/*
 * Owns the asset register's three windows for a session and binds them to the shell's menu
 * commands; the booking dialog reports to a forwarding progress whose target can be swapped later.
 */
#include "accounts/assets/FixedAssets.h"

#include "books/Context.h"
#include "books/ShellHooks.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/Progress.h"

namespace accounts {

// One progress for the session's booking dialog; the widgets put the real one behind it.
class FixedAssets::ForwardingProgress final : public platform::Progress {
public:
    void set(std::unique_ptr<platform::Progress> progress) { progress_ = std::move(progress); }
    void start(const QString& caption, std::int64_t total) override { target().start(caption, total); }
    void step(std::int64_t done) override { target().step(done); }
    void finish() override { target().finish(); }

private:
    // With no target set, the reports go to the silent progress.
    platform::Progress& target() { return progress_ ? *progress_ : silent_; }
    std::unique_ptr<platform::Progress> progress_;
    platform::SilentProgress silent_;
};

// Members are built in declaration order, so progress_ exists before afaData_ takes it, and
// afaData_ exists before anlagen_ takes it.
FixedAssets::FixedAssets(books::Context& context)
    : context_(context)
    , progress_(std::make_unique<ForwardingProgress>())
    , anlagenErfassung_(context)
    , afaData_(context, *progress_)
    , anlagen_(context, afaData_)
{
}

FixedAssets::~FixedAssets() = default;

void FixedAssets::setProgress(std::unique_ptr<platform::Progress> progress)
{
    // afaData_ keeps its reference to the forwarding object, so swapping the target reaches it
    // without rebuilding the dialog.
    progress_->set(std::move(progress));
}

void FixedAssets::install(books::ShellHooks& hooks)
{
    using books::Command;
    hooks.setCommand(Command::AnlagenVerwaltung1Click, [this] { context_.dialogs().showModal(anlagenErfassung_); });
    hooks.setCommand(Command::AnlagenSpiegel1Click, [this] { context_.dialogs().showModal(anlagen_); });
    hooks.setCommand(Command::Anlagen2Click, [this] {
        // The data is read first, so the print hook, if one is set, prints current rows.
        anlagen_.FormShow();
        anlagen_.cxButton1Click();
    });
}

}  // namespace accounts
