#pragma once

#include "platform/ui/DesktopShell.h"

#include <QProcessEnvironment>
#include <QStringList>
#include <QUrl>

#include <vector>

namespace testsupport {

// Records what the commands hand to the desktop instead of starting anything.
class RecordingDesktopShell final : public platform::DesktopShell {
public:
    struct ProgramStart {
        QString program;
        QStringList arguments;
        QProcessEnvironment environment;
    };

    bool openDocument(const QString& path) override
    {
        documents.push_back(path);
        return desktopOpens;
    }
    bool openUrl(const QUrl& url) override
    {
        urls.push_back(url);
        return desktopOpens;
    }
    void startProgram(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment) override
    {
        programs.push_back({program, arguments, environment});
    }

    bool desktopOpens = true;  // false: a desktop without a viewer or browser
    QStringList documents;
    std::vector<QUrl> urls;
    std::vector<ProgramStart> programs;
};

}  // namespace testsupport
