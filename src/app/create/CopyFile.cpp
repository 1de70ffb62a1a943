/*
 * Copies a file in chunks of 1 MiB. When the destination must not exist yet, the copy writes
 * through QFile opened with NewOnly. Otherwise it writes through QSaveFile, which fills a
 * temporary file and renames it over the destination on commit. Either way, a failed read or write
 * leaves nothing of the copy behind.
 */
#include "app/create/CopyFile.h"

#include <QFile>
#include <QSaveFile>

namespace app {
namespace {

// 1 << 20 is 1048576 bytes read per step.
constexpr qint64 kChunk = 1 << 20;

bool copyBytes(QFile& source, QIODevice& destination)
{
    QByteArray buffer;
    while (!source.atEnd()) {
        buffer = source.read(kChunk);
        // An empty read without an error is not a failure; a short write, fewer bytes written than
        // read, fails the copy.
        if (buffer.isEmpty() && source.error() != QFileDevice::NoError)
            return false;
        if (destination.write(buffer) != buffer.size())
            return false;
    }
    // This also catches a read error raised by the last read before atEnd.
    return source.error() == QFileDevice::NoError;
}

// Writes to a new file only; removes it again when the copy fails.
bool copyToNewFile(QFile& source, const QString& destinationPath)
{
    QFile destination(destinationPath);
    // NewOnly makes open itself fail when the file exists, so the existence test and the creation
    // are one step.
    if (!destination.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    // Flushing before close makes a failed write of buffered bytes show up in the result.
    const bool copied = copyBytes(source, destination) && destination.flush();
    destination.close();
    // close can set an error as well, which also discards the file.
    if (!copied || destination.error() != QFileDevice::NoError) {
        destination.remove();
        return false;
    }
    return true;
}

// Writes beside the destination and renames over it only when complete.
bool copyReplacing(QFile& source, const QString& destinationPath)
{
    QSaveFile destination(destinationPath);
    if (!destination.open(QIODevice::WriteOnly))
        return false;
    if (!copyBytes(source, destination)) {
        // After cancelWriting, the existing destination is left untouched by this object.
        destination.cancelWriting();
        return false;
    }
    return destination.commit();
}

}  // namespace

bool CopyFile(const QString& source, const QString& destination, ExistingDestination existing)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    return existing == ExistingDestination::Keep ? copyToNewFile(input, destination)
                                                 : copyReplacing(input, destination);
}

}  // namespace app
