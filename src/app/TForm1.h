#pragma once

#include <QString>

namespace app {

// The main window's logic: caption and program-wide state of the shell.
class TForm1 {
public:
    static inline const QString ApplicationTitle = QStringLiteral("Brevalo 2015");
    static inline const QString DesignedCaption = QStringLiteral("Brevalo 2015 Version 1.5");

    QString Caption = DesignedCaption;
};

}  // namespace app
