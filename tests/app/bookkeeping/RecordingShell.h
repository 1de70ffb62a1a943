/*
 * Records, in place of the main window, what a bookkeeping's opening and closing do:
 * chooseDatabase hands back whatever a test put in nextDatabase, caption and status text land in
 * plain fields, and the four state calls each append their name to events in the order they
 * arrive.
 */
#pragma once

#include "books/BookkeepingState.h"
#include "app/bookkeeping/BookkeepingShell.h"

#include <QStringList>

namespace testsupport {

// A main window stand-in that records what opening and closing switch.
class RecordingShell : public app::BookkeepingShell {
public:
    // Returned unchanged by chooseDatabase; set it before the call that asks for a file.
    std::optional<QString> nextDatabase;
    QString captionText = QStringLiteral("Brevalo 2015 Version 1.5");
    QString statusText;
    QStringList events;

    std::optional<QString> chooseDatabase() override { return nextDatabase; }
    platform::db::ConnectionParams connectionParams(const QString& database) const override
    {
        platform::db::ConnectionParams params;
        params.database = database;
        // Only the database name comes from the argument; every connection it yields has forced
        // writes off.
        params.forcedWrites = false;
        return params;
    }
    QString caption() const override { return captionText; }
    void setCaption(const QString& caption) override { captionText = caption; }
    void setStatusText(const QString& text) override { statusText = text; }
    void applyOpenedState(const books::BookkeepingState&) override { events << QStringLiteral("opened"); }
    void applyClosedState() override { events << QStringLiteral("closed"); }
    void restoreGridLayouts() override { events << QStringLiteral("layouts"); }
    void closeWorkingWindows() override { events << QStringLiteral("windows closed"); }
};

}  // namespace testsupport
