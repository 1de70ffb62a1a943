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

// The program's own message boxes in a window test: while it lives, every message and question of
// the scripted prompts is also shown as the program shows it (the script still answers), and each
// box is closed as soon as it is up, as a bookkeeper's OK would. Records the window each was shown
// over; `whileShown` looks at the windows while a box is up.
class ShownPrompts {
public:
    struct Shown {
        QString text;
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
    const std::vector<Shown>& shown() const { return shown_; }
    // Lets the activation that closing a box caused arrive, as the event loop does after a click.
    static void settle() { QTest::qWait(30); }

private:
    void closeShown()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        shown_.push_back({box->text(), box->parentWidget() ? box->parentWidget()->window() : nullptr});
        if (look_)
            look_(*box);
        box->done(QMessageBox::Ok);
    }

    platform::ScriptedPrompts& scripted_;
    platform::QtPrompts qt_;
    QTimer closer_;
    std::function<void(const QMessageBox&)> look_;
    std::vector<Shown> shown_;
};

}  // namespace partnertests
