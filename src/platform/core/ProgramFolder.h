#pragma once

#include <QString>

namespace platform {

// The program folder (`ActDir`): the current directory when the program starts. Program
// files are addressed by paths built on it; a few by names relative to the current
// directory, which is why the folder rule moves the current directory back when a file
// dialog has moved it away.
class ProgramFolder {
public:
    // Takes the current directory of the process as the program folder.
    static ProgramFolder fromCurrentDirectory();
    explicit ProgramFolder(QString path);

    const QString& actDir() const { return path_; }
    // `ActVol`: the first character of the folder followed by ":" (kept for callers that show it).
    QString actVol() const;
    // A file or folder of the program folder, e.g. filePath("CS_BDB.FDB"), filePath("DB").
    QString filePath(const QString& name) const;

    // The program-folder rule: when "A.ico" is not found in the current directory, the current
    // directory becomes the program folder again. Returns whether it moved.
    bool restoreCurrentDirectory() const;

private:
    QString path_;
};

}  // namespace platform
