#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace platform {

// Hands documents, links and programs to the desktop. Nothing waits for them; the open calls
// report only whether the desktop took the document or link (false: no program for it).
class DesktopShell {
public:
    virtual ~DesktopShell() = default;

    // Opens a document with the program the desktop associates with its type.
    virtual bool openDocument(const QString& path) = 0;
    virtual bool openUrl(const QUrl& url) = 0;
    // Starts a program detached, with the given arguments and extra environment variables.
    virtual void startProgram(const QString& program, const QStringList& arguments,
                              const QProcessEnvironment& environment) = 0;
};

}  // namespace platform
