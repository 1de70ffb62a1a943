#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// The built program folder copied into a temporary folder, without the executable: for a test
// whose windows write into their program folder (a user design in "Individual Reports", a CSV
// export), so that the build's own folder stays as the build made it for every other test, every
// benchmark and whoever runs the built program.
class ProgramFolderCopy {
public:
    ProgramFolderCopy();

    QString path() const { return folder_.path(); }

private:
    QTemporaryDir folder_;
};

}  // namespace testsupport
