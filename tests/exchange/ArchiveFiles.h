#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace exchangetest {

void writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);
// The names in a folder, hidden ones too, sorted.
QStringList namesIn(const QString& folder);

// A zip archive made by hand, for entries our own packing never writes.
enum class RawEntry { File, Folder, Link };
void writeRawArchive(const QString& path, const QString& name, RawEntry kind, bool encrypted, const QString& password);
// Makes the local header and the directory of an archive's only entry claim `size` bytes, less
// than the entry holds.
void claimEntrySize(const QString& path, quint32 size);

}  // namespace exchangetest
