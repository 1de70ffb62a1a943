#pragma once

#include "platform/archive/ArchiveError.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace platform::archive {

// One entry of an archive as its directory describes it.
struct ArchiveEntry {
    QString name;            // UTF-8 in the archive
    std::int64_t size = 0;   // uncompressed
    bool encrypted = false;
    bool directory = false;
    bool link = false;
};

// A file to pack: the entry's name and the file it is read from.
struct FileToPack {
    QString name;
    QString path;
};

// Fraction done, from 0 to 1.
using ArchiveProgress = std::function<void(double fraction)>;

// Zip archives with every entry encrypted by zip's AES extension (256-bit keys, derived from the
// password's UTF-8 bytes), deflated at the fastest level, under UTF-8 names. Every failure throws
// ArchiveError.
//
//     pack("/backup/Firma.fxc", password, {{"Firma.fdb", "/data/Firma.fdb"}});
//     verify("/backup/Firma.fxc", password);
//     extract("/backup/Firma.fxc", password, "/restore/.tmp", progress);

// Creates the archive, or updates it: a file whose entry exists replaces that entry, a new file
// is added, and entries of files not given stay. libzip writes a temporary file beside the
// archive and renames it over the old one at the end, so an interrupted run leaves the old
// archive as it was. The files are compressed on every core; an empty password is refused.
void pack(const QString& archivePath, const QString& password, const std::vector<FileToPack>& files,
          const ArchiveProgress& progress = {});

// The entries of an archive.
std::vector<ArchiveEntry> list(const QString& archivePath);

// Refuses the first entry that is no plain, encrypted file (UnsafeEntry): a name with a path,
// "..", a drive or a backslash, a folder, a link, a duplicate name, an unencrypted entry.
void checkEntries(const std::vector<ArchiveEntry>& entries);

// Reads every entry under the password to its end, so a wrong password, a changed byte or a
// missing piece is found before anything is written.
void verify(const QString& archivePath, const QString& password);

// Checks only that the password opens the archive (reads its smallest entry); an empty archive
// accepts any password.
void checkPassword(const QString& archivePath, const QString& password);

// Writes every entry into `folder` under its name, after checkEntries; a file of that name in
// the folder is overwritten. The caller gives an empty folder of its own. Entries are read on
// several threads; `progress` is called on the caller's.
void extract(const QString& archivePath, const QString& password, const QString& folder,
             const ArchiveProgress& progress = {});

}  // namespace platform::archive
