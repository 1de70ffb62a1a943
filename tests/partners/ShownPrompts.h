#pragma once

#include "platform/ui/QtPrompts.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

namespace partnertests {

// The program's own message boxes and dialogs in a window test: while it lives, every message and
// question of the scripted prompts is also shown as the program shows it (the script still
// answers), and each box is closed as soon as it is up, as a bookkeeper's OK would. A modal dialog
// is played by `playDialog` (after it is up; it may show messages of its own) or else cancelled.
// Records the window each box or dialog was shown over; `whileShown` looks at the windows while a
// box is up.
class ShownPrompts {
public:
    struct Shown {
        QString text;                // a box's text, a dialog's title
        QPointer<QWidget> over;
    };

    explicit ShownPrompts(platform::ScriptedPrompts& scripted, QWidget* mainWindow = nullptr)
        : scripted_(scripted)
        , qt_(mainWindow)
    {
        scripted_.showThrough(&qt_);
        closer_.setInterval(5);
        QObject::connect(&closer_, &QTimer::timeout, [this] { closeShown(); });
        closer_.start();
    }
    ~ShownPrompts() { scripted_.showThrough(nullptr); }
    ShownPrompts(const ShownPrompts&) = delete;
    ShownPrompts& operator=(const ShownPrompts&) = delete;

    void whileShown(std::function<void(const QMessageBox&)> look) { look_ = std::move(look); }
    void playDialog(std::function<void(QDialog&)> play) { play_ = std::move(play); }
    const std::vector<Shown>& shown() const { return shown_; }
    // Lets the activation that closing a box caused arrive, as the event loop does after a click.
    static void settle() { QTest::qWait(30); }

private:
    void closeShown()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || playing_.contains(modal))
            return;
        QWidget* over = modal->parentWidget() ? modal->parentWidget()->window() : nullptr;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            shown_.push_back({box->text(), over});
            if (look_)
                look_(*box);
            box->done(QMessageBox::Ok);
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            shown_.push_back({dialog->windowTitle(), over});
            playing_.push_back(dialog);
            // Outside this timer's call, so that the boxes the dialog shows are closed too.
            QTimer::singleShot(0, dialog, [this, dialog] {
                if (play_)
                    play_(*dialog);
                if (dialog->isVisible())
                    dialog->reject();
            });
        }
    }

    platform::ScriptedPrompts& scripted_;
    platform::QtPrompts qt_;
    QTimer closer_;
    std::function<void(const QMessageBox&)> look_;
    std::function<void(QDialog&)> play_;
    QList<QPointer<QWidget>> playing_;
    std::vector<Shown> shown_;
};

}  // namespace partnertests
