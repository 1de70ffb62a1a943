/*
 * Implements the import's progress calls. start resets the cancel flag and the bar, centres and
 * shows the window and tells the owner. step moves the bar, lets queued events run and returns
 * false once cancelled_ is set. finish hides the window and tells the owner again. The Abbrechen
 * button and closing the window only set cancelled_, which the import sees at its next step.
 */
#include "exchange/ui/ImportProgressWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace exchange {

ImportProgressWindow::ImportProgressWindow(QWidget* owner, std::function<void()> runningChanged)
    : QWidget(owner, Qt::Tool)
    , runningChanged_(std::move(runningChanged))
{
    setWindowTitle(Caption);
    setFixedHeight(100);
    setMinimumWidth(360);
    bar_ = new QProgressBar(this);
    bar_->setRange(0, 100);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("bAbbrechen"));
    connect(cancel, &QPushButton::clicked, this, [this] { cancelled_ = true; });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar_);
    layout->addLayout(buttons);
}

void ImportProgressWindow::start()
{
    cancelled_ = false;
    bar_->setValue(0);
    if (const QScreen* screen = QApplication::primaryScreen()) {
        // The size is settled first, so rect() centres the window's real size.
        adjustSize();
        move(screen->availableGeometry().center() - rect().center());
    }
    show();
    if (runningChanged_)
        runningChanged_();
    // Lets the window paint before the import's first step.
    QApplication::processEvents();
}

bool ImportProgressWindow::step(int percent)
{
    if (bar_->value() != percent)
        bar_->setValue(percent);
    QApplication::processEvents();
    return !cancelled_;
}

void ImportProgressWindow::closeEvent(QCloseEvent* event)
{
    cancelled_ = true;
    event->ignore();
}

void ImportProgressWindow::finish()
{
    hide();
    if (runningChanged_)
        runningChanged_();
}

}  // namespace exchange
