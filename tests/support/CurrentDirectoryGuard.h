#pragma once

#include <QDir>
#include <QString>

namespace testsupport {

// Puts the current directory back when the test ends.
class CurrentDirectoryGuard {
public:
    CurrentDirectoryGuard() : saved_(QDir::currentPath()) {}
    ~CurrentDirectoryGuard() { QDir::setCurrent(saved_); }

private:
    QString saved_;
};

}  // namespace testsupport
