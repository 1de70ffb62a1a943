#pragma once

#include <QApplication>
#include <QString>

#include <functional>

namespace app {

// The program's application object with the last-resort handler: an exception that leaves the
// handling of an event (a slot, a key press, a paint) is shown to the user in German, and the
// program keeps running. Every feature handles its own errors first; this only catches what
// slipped through, so that no error of our own ends the program.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // An escaped error that says the server connection is gone goes to the shell, which asks how
    // to go on (TForm1::connectionLost), instead of a message after every event that meets it.
    void setLostConnectionHandler(std::function<bool()> handler) { lostConnection_ = std::move(handler); }

    // The German text for the exception being handled; call it only inside a catch block.
    static QString describeCurrentException();

private:
    bool handledAsLostConnection();

    std::function<bool()> lostConnection_;
};

}  // namespace app
