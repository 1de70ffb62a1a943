/*
 * Copies the program folder and all its subfolders, hidden entries included, into the object's own
 * temporary folder. It skips only an executable file with the program's name, and leaves each
 * copied file readable and writable by its owner. The constructor throws when any file cannot be
 * copied.
 */
#include "support/ProgramFolderCopy.h"

#include "support/TempDatabase.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace testsupport {

ProgramFolderCopy::ProgramFolderCopy()
{
    const QDir source(programDir());
    const QDir target(folder_.path());
    QDirIterator entries(source.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        const QString relative = source.relativeFilePath(entry.filePath());
        const QString copy = target.filePath(relative);
        if (entry.isDir()) {
            target.mkpath(relative);
        } else if (!(entry.isExecutable() && entry.fileName() == QLatin1String("brevalo"))) {
            if (!QFile::copy(entry.filePath(), copy))
                throw std::runtime_error("cannot copy the program folder's " + relative.toStdString());
            // Owner read and write, so a test can overwrite copies of files that were read-only in
            // the build folder.
            QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        }
    }
}

}  // namespace testsupport
