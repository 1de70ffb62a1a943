#pragma once

#include <QString>

#include <stdexcept>

namespace platform::archive {

enum class ArchiveErrorKind {
    WrongPassword,  // the password does not open the entries
    Damaged,        // the archive is damaged or incomplete
    NotAnArchive,   // no zip archive at all (also one cut off before its directory)
    UnsafeEntry,    // an entry that is no plain, encrypted file: "../x", "/etc/x", a folder, a link
    Io,             // a file that cannot be read or written
};

// What went wrong with an archive: the kind for the caller's German message, the entry concerned
// (may be empty) and libzip's or the system's own text.
class ArchiveError : public std::runtime_error {
public:
    ArchiveError(ArchiveErrorKind kind, QString entry, const QString& detail);
    ArchiveErrorKind kind() const { return kind_; }
    const QString& entry() const { return entry_; }
    const QString& detail() const { return detail_; }

private:
    ArchiveErrorKind kind_;
    QString entry_;
    QString detail_;
};

}  // namespace platform::archive
