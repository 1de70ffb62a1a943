/*
 * Keeps the hidden note file beside a new period's file, holding the name of the closed database.
 * `write` saves it in one `QSaveFile` commit, and `newFilesOf` scans the folder for notes that
 * name a given database. `remove` deletes one note by the new file's name.
 */
#include "closing/PeriodClosingNote.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace closing {
namespace {

const QString kPrefix = QStringLiteral(".");
const QString kSuffix = QStringLiteral(".abschluss");
// A note holds one database name; anything longer is no note of ours.
constexpr qint64 kLargestNote = 4096;

// A local file by its canonical path; a server's database name as written.
QString sameFileKey(const QString& database)
{
    // An empty canonical path (a server name, or a missing file) falls back to the text as given.
    const QString canonical = QFileInfo(database).canonicalFilePath();
    return canonical.isEmpty() ? database : canonical;
}

}  // namespace

QString PeriodClosingNote::fileName(const QString& newFileName)
{
    return kPrefix + newFileName + kSuffix;
}

bool PeriodClosingNote::write(const QString& folder, const QString& newFileName, const QString& closedDatabase)
{
    QSaveFile note(QDir(folder).filePath(fileName(newFileName)));
    if (!note.open(QIODevice::WriteOnly))
        return false;
    note.write(closedDatabase.toUtf8());
    return note.commit();
}

QStringList PeriodClosingNote::newFilesOf(const QString& folder, const QString& closedDatabase)
{
    const QString wanted = sameFileKey(closedDatabase);
    QStringList found;
    const QDir dir(folder);
    // Notes larger than `kLargestNote`, or ones that cannot be opened, are skipped.
    for (const QString& name : dir.entryList({kPrefix + QLatin1Char('*') + kSuffix}, QDir::Files | QDir::Hidden, QDir::Name)) {
        QFile note(dir.filePath(name));
        if (note.size() > kLargestNote || !note.open(QIODevice::ReadOnly))
            continue;
        if (sameFileKey(QString::fromUtf8(note.readAll())) == wanted)
            found << name.mid(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    }
    return found;
}

void PeriodClosingNote::remove(const QString& folder, const QString& newFileName)
{
    QFile::remove(QDir(folder).filePath(fileName(newFileName)));
}

}  // namespace closing
