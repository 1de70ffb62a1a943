#pragma once

#include <QString>
#include <QStringList>

namespace closing {

// The note a closing leaves beside the new period's file from just before the file takes its
// name until the closed file's marks are committed: which database the new period continues.
// Renaming a file and committing a transaction cannot be one step; with the note, a closing
// killed between the two is completed by the next run instead of finding its own file in the way.
//
//     DB/.Folgejahr.fdb.abschluss   holds   "/home/muster/Brevalo/DB/Vorjahr.fdb"
//
// The note is a hidden file, so no dialog lists it. A note whose new file is gone is stale.
class PeriodClosingNote {
public:
    // ".Folgejahr.fdb.abschluss" for "Folgejahr.fdb".
    static QString fileName(const QString& newFileName);

    // Writes the note of a closing of `closedDatabase` into `newFileName` of `folder`, whole and
    // on the disk before it returns; false when it could not be written.
    static bool write(const QString& folder, const QString& newFileName, const QString& closedDatabase);
    // The new files of `folder` whose notes name `closedDatabase` (the same file under another
    // spelling of its path counts), by name.
    static QStringList newFilesOf(const QString& folder, const QString& closedDatabase);
    static void remove(const QString& folder, const QString& newFileName);
};

}  // namespace closing
