#pragma once

#include "platform/ui/DesktopShell.h"

namespace app {

// The desktop of the program: documents and links through the desktop's default programs,
// programs started detached.
class QtDesktopShell final : public platform::DesktopShell {
public:
    bool openDocument(const QString& path) override;
    bool openUrl(const QUrl& url) override;
    void startProgram(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment) override;
};

}  // namespace app
