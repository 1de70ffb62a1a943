/*
 * Runs one QProgressDialog per piece of work, over a WorkingWindow that lives until finish; step
 * turns counts into permille and keeps the event loop turning. Before start or after finish, step
 * and cancelled do nothing.
 */
#include "platform/ui/QtProgress.h"

#include "platform/ui/WorkingWindow.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace platform {
namespace {

// The bar counts in permille, so totals beyond the range of int (bytes of large files) fit.
constexpr int kSteps = 1000;

}  // namespace

QtProgress::QtProgress(QWidget* parent)
    : parent_(parent)
{
}

QtProgress::~QtProgress() = default;

void QtProgress::start(const QString& caption, std::int64_t total)
{
    cancellable_ = false;
    total_ = total;
    dialog_.reset();
    if (!working_)
        working_ = std::make_unique<WorkingWindow>(parent_);
    dialog_ = std::make_unique<QProgressDialog>(caption, QString(), 0, kSteps, working_->window());
    dialog_->setWindowTitle(caption);
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setCancelButton(nullptr);
    // Work shorter than 400 ms never shows the dialog.
    dialog_->setMinimumDuration(400);
    dialog_->setAutoClose(false);
    dialog_->setValue(0);
}

void QtProgress::step(std::int64_t done)
{
    if (!dialog_)
        return;
    // Done is capped at total and then scaled, e.g. 5000000000 of 10000000000 bytes gives 500; a
    // total of zero or less keeps the bar at 0.
    const int value = total_ > 0 ? static_cast<int>(std::min<std::int64_t>(done, total_) * kSteps / total_) : 0;
    if (value != dialog_->value())
        dialog_->setValue(value);
    // User input is held back unless the run is cancellable, so only then can a click on Abbrechen
    // arrive.
    QCoreApplication::processEvents(cancellable_ ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
}

void QtProgress::startCancellable(const QString& caption, std::int64_t total)
{
    start(caption, total);
    cancellable_ = true;
    dialog_->setCancelButtonText(QStringLiteral("Abbrechen"));
}

bool QtProgress::cancelled() const
{
    return dialog_ && dialog_->wasCanceled();
}

void QtProgress::finish()
{
    dialog_.reset();
    working_.reset();
}

}  // namespace platform
