/*
 * Writes and reads whole files and builds zip archives by hand with libzip for the exchange tests.
 * writeRawArchive makes a one-entry archive holding a file, a folder or a symlink, with optional
 * AES-256 encryption. claimEntrySize then patches that single entry's size fields in place so that
 * the headers report a size other than the entry's real one.
 */
#include "ArchiveFiles.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <zip.h>

#include <sys/stat.h>

#include <stdexcept>

namespace exchangetest {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file reads as the literal bytes "<missing>", so a comparison fails
    // visibly instead of throwing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList namesIn(const QString& folder)
{
    // Hidden names are included and . and .. are left out, so an empty folder gives an empty list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

void writeRawArchive(const QString& path, const QString& name, RawEntry kind, bool encrypted, const QString& password)
{
    int code = 0;
    // ZIP_TRUNCATE replaces any archive already at the path.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        throw std::runtime_error("zip_open");
    // The size passed below drops the terminating null, so every file or link entry holds these 6
    // bytes.
    static const char content[] = "Inhalt";
    zip_int64_t index = -1;
    if (kind == RawEntry::Folder) {
        index = zip_dir_add(archive, name.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
    } else {
        zip_source_t* source = zip_source_buffer(archive, content, sizeof content - 1, 0);
        index = zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    }
    if (index < 0)
        throw std::runtime_error("zip add");
    // A link is a file entry whose Unix mode, kept in the upper 16 bits of the external
    // attributes, says symlink with 0777.
    if (kind == RawEntry::Link)
        zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                         static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    if (encrypted)
        zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256, password.toUtf8().constData());
    if (zip_close(archive) != 0)
        throw std::runtime_error("zip_close");
}

void claimEntrySize(const QString& path, quint32 size)
{
    QByteArray bytes = readFile(path);
    // The local header must start at offset 0 and a central directory record must exist;
    // lastIndexOf picks the last such record.
    const qsizetype local = bytes.indexOf(QByteArrayView("PK\x03\x04", 4));
    const qsizetype central = bytes.lastIndexOf(QByteArrayView("PK\x01\x02", 4));
    if (local != 0 || central < 0)
        throw std::runtime_error("no single-entry archive: " + path.toStdString());
    // Offset 22 in the local header and offset 24 in the central record are the uncompressed-size
    // fields of the zip format, stored little-endian.
    qToLittleEndian(size, bytes.data() + local + 22);
    qToLittleEndian(size, bytes.data() + central + 24);
    writeFile(path, bytes);
}

}  // namespace exchangetest
