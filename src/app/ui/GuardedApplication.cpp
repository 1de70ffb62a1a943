/*
 * Catches every exception that escapes the delivery of an event. One that reports a lost server
 * connection goes to the handler set by setLostConnectionHandler; any other, or one that handler
 * declines, is shown in a critical message box over the active window, with a German text chosen
 * by the exception's type. The event then counts as not handled.
 */
#include "app/ui/GuardedApplication.h"

#include "app/TForm1.h"
#include "books/Messages.h"
#include "platform/core/MoneyError.h"
#include "platform/db/DbError.h"
#include "platform/db/DbErrorText.h"

#include <QMessageBox>

#include <exception>

namespace app {

GuardedApplication::GuardedApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // Both helpers rethrow the current exception, so they work only when called from inside
        // this catch block.
        if (!handledAsLostConnection())
            QMessageBox::critical(activeWindow(), TForm1::ApplicationTitle, describeCurrentException());
        return false;
    }
}

bool GuardedApplication::handledAsLostConnection()
{
    try {
        // Rethrowing lets one function sort the exception by type; without an exception in flight
        // this would call std::terminate.
        throw;
    } catch (const platform::db::DbError& error) {
        // False when no handler is set or the handler returns false, which leads to the message
        // box.
        return platform::db::isConnectionLost(error) && lostConnection_ && lostConnection_();
    } catch (...) {
        return false;
    }
}

QString GuardedApplication::describeCurrentException()
{
    try {
        throw;
    } catch (const platform::MoneyError&) {
        return books::messages::kAmountTooLarge;
    } catch (const platform::db::DbError& error) {
        return books::messages::dbErrorWith(error);
    } catch (const std::exception& error) {
        return QStringLiteral("Unerwarteter Fehler:\n") + QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("Unerwarteter Fehler.");
    }
}

}  // namespace app
