#pragma once

#include "platform/ui/Progress.h"

#include <QPointer>

#include <memory>

class QProgressDialog;
class QWidget;

namespace platform {

class WorkingWindow;

// A modal progress dialog with a bar and no cancel button; it shows itself only when the work
// lasts longer than a moment. It belongs to the window the user works in (`parent` when none is),
// which has the keyboard again when the work is done.
class QtProgress final : public Progress {
public:
    explicit QtProgress(QWidget* parent);
    ~QtProgress() override;

    void start(const QString& caption, std::int64_t total) override;
    void step(std::int64_t done) override;
    void finish() override;
    // With "Abbrechen"; while it runs, the dialog takes clicks (the windows below it stay blocked).
    void startCancellable(const QString& caption, std::int64_t total) override;
    bool cancelled() const override;

private:
    QPointer<QWidget> parent_;
    std::unique_ptr<WorkingWindow> working_;
    std::unique_ptr<QProgressDialog> dialog_;
    std::int64_t total_ = 0;
    bool cancellable_ = false;
};

}  // namespace platform
