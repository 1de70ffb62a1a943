/*
 * Turns libzip's error codes into ArchiveErrorKind and throws ArchiveError with libzip's message.
 * It also opens archives so that a failed zip_open throws in the same way.
 */
#include "platform/archive/ZipErrors.h"

#include <QFile>

namespace platform::archive {

ArchiveErrorKind kindOfZipError(int zipError)
{
    // Codes not listed, such as system or memory errors, count as Io.
    switch (zipError) {
    case ZIP_ER_WRONGPASSWD:
    case ZIP_ER_NOPASSWD:
        return ArchiveErrorKind::WrongPassword;
    case ZIP_ER_NOZIP:
        return ArchiveErrorKind::NotAnArchive;
    case ZIP_ER_CRC:
    case ZIP_ER_INCONS:
    case ZIP_ER_COMPRESSED_DATA:
    case ZIP_ER_ZLIB:
    case ZIP_ER_EOF:
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_COMPNOTSUPP:
        return ArchiveErrorKind::Damaged;
    default:
        return ArchiveErrorKind::Io;
    }
}

void throwZipError(zip_error_t* error, const QString& entry)
{
    throw ArchiveError(kindOfZipError(zip_error_code_zip(error)), entry, QString::fromLocal8Bit(zip_error_strerror(error)));
}

void throwZipErrorCode(int zipError, const QString& entry)
{
    zip_error_t error;
    // A temporary zip_error_t yields libzip's text for a bare code; the text is copied into a
    // QString before the error is finalised.
    zip_error_init_with_code(&error, zipError);
    const ArchiveErrorKind kind = kindOfZipError(zipError);
    const QString detail = QString::fromLocal8Bit(zip_error_strerror(&error));
    zip_error_fini(&error);
    throw ArchiveError(kind, entry, detail);
}

ZipArchive openArchive(const QString& path, int flags)
{
    int code = 0;
    // QFile::encodeName gives the path in the local file system's encoding; zip_open puts its
    // error code in `code`.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), flags, &code);
    if (!archive)
        throwZipErrorCode(code);
    return ZipArchive(archive);
}

ZipArchive openForReading(const QString& path)
{
    return openArchive(path, ZIP_RDONLY | ZIP_CHECKCONS);
}

}  // namespace platform::archive
