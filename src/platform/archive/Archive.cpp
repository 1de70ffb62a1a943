#include "platform/archive/Archive.h"

#include "platform/core/PlainFileName.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <zip.h>

#include <sys/stat.h>

#include <limits>
#include <memory>
#include <optional>

namespace platform::archive {
namespace {

constexpr zip_uint32_t kFastestDeflate = 1;

ArchiveErrorKind kindOf(int zipError)
{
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

[[noreturn]] void fail(zip_error_t* error, const QString& entry = {})
{
    const ArchiveErrorKind kind = kindOf(zip_error_code_zip(error));
    throw ArchiveError(kind, entry, QString::fromLocal8Bit(zip_error_strerror(error)));
}

struct ZipDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipArchive = std::unique_ptr<zip_t, ZipDiscard>;

struct ZipFileClose {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ZipFile = std::unique_ptr<zip_file_t, ZipFileClose>;

ZipArchive openArchive(const QString& path, int flags)
{
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), flags, &code);
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const ArchiveErrorKind kind = kindOf(code);
        const QString detail = QString::fromLocal8Bit(zip_error_strerror(&error));
        zip_error_fini(&error);
        throw ArchiveError(kind, {}, detail);
    }
    return ZipArchive(archive);
}

ZipArchive openForReading(const QString& path)
{
    return openArchive(path, ZIP_RDONLY | ZIP_CHECKCONS);
}

void progressCallback(zip_t*, double fraction, void* state)
{
    const auto* progress = static_cast<const ArchiveProgress*>(state);
    if (progress && *progress)
        (*progress)(fraction);
}

ArchiveEntry describe(zip_t* archive, zip_uint64_t index)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0)
        fail(zip_get_error(archive));
    ArchiveEntry entry;
    const char* name = zip_get_name(archive, index, ZIP_FL_ENC_GUESS);
    entry.name = name ? QString::fromUtf8(name) : QString();
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > static_cast<zip_uint64_t>(std::numeric_limits<std::int64_t>::max()))
        throw ArchiveError(ArchiveErrorKind::Damaged, entry.name, QStringLiteral("Grösse %1").arg(stat.size));
    entry.size = (stat.valid & ZIP_STAT_SIZE) ? static_cast<std::int64_t>(stat.size) : 0;
    entry.encrypted = (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE;
    entry.directory = entry.name.endsWith(QLatin1Char('/'));
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) == 0 && system == ZIP_OPSYS_UNIX)
        entry.link = ((attributes >> 16) & S_IFMT) == S_IFLNK;
    return entry;
}

// Reads one entry to its end under the password, handing each piece to `sink`; libzip checks the
// authentication code and the checksum at the end. An entry that inflates beyond the size its
// directory gives is refused as soon as it does, before it fills a disk.
template <class Sink>
void readEntry(zip_t* archive, zip_uint64_t index, const QByteArray& password, const ArchiveEntry& entry, Sink sink)
{
    const QString& name = entry.name;
    std::int64_t done = 0;
    ZipFile file(zip_fopen_index_encrypted(archive, index, 0, password.constData()));
    if (!file)
        fail(zip_get_error(archive), name);
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (;;) {
        const zip_int64_t read = zip_fread(file.get(), buffer.data(), static_cast<zip_uint64_t>(buffer.size()));
        if (read < 0)
            fail(zip_file_get_error(file.get()), name);
        if (read == 0)
            break;
        if (read > entry.size - done)
            throw ArchiveError(ArchiveErrorKind::Damaged, name,
                               QStringLiteral("mehr Daten als die angegebene Grösse %1").arg(entry.size));
        done += read;
        sink(buffer.constData(), read);
    }
    const int closed = zip_fclose(file.release());
    if (closed != 0) {
        zip_error_t error;
        zip_error_init_with_code(&error, closed);
        const ArchiveErrorKind kind = kindOf(closed);
        const QString detail = QString::fromLocal8Bit(zip_error_strerror(&error));
        zip_error_fini(&error);
        throw ArchiveError(kind, name, detail);
    }
}

zip_uint64_t entryCount(zip_t* archive)
{
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    return count < 0 ? 0 : static_cast<zip_uint64_t>(count);
}

}  // namespace

void pack(const QString& archivePath, const QString& password, const std::vector<FileToPack>& files,
          const ArchiveProgress& progress)
{
    ZipArchive archive = openArchive(archivePath, ZIP_CREATE);
    const QByteArray key = password.toUtf8();
    for (const FileToPack& file : files) {
        zip_source_t* source = zip_source_file(archive.get(), QFile::encodeName(file.path).constData(), 0, -1);
        if (!source)
            fail(zip_get_error(archive.get()), file.name);
        const zip_int64_t index =
            zip_file_add(archive.get(), file.name.toUtf8().constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            fail(zip_get_error(archive.get()), file.name);
        }
        const auto entry = static_cast<zip_uint64_t>(index);
        const QFileInfo info(file.path);
        if (zip_set_file_compression(archive.get(), entry, ZIP_CM_DEFLATE, kFastestDeflate) != 0
            || zip_file_set_encryption(archive.get(), entry, ZIP_EM_AES_256, key.constData()) != 0
            || zip_file_set_mtime(archive.get(), entry, info.lastModified().toSecsSinceEpoch(), 0) != 0)
            fail(zip_get_error(archive.get()), file.name);
    }
    zip_register_progress_callback_with_state(archive.get(), 0.001, progressCallback, nullptr,
                                              const_cast<ArchiveProgress*>(&progress));
    if (zip_close(archive.get()) != 0)
        fail(zip_get_error(archive.get()));
    archive.release();
}

std::vector<ArchiveEntry> list(const QString& archivePath)
{
    const ZipArchive archive = openForReading(archivePath);
    std::vector<ArchiveEntry> entries;
    const zip_uint64_t count = entryCount(archive.get());
    for (zip_uint64_t i = 0; i < count; ++i)
        entries.push_back(describe(archive.get(), i));
    return entries;
}

void checkEntries(const std::vector<ArchiveEntry>& entries)
{
    QSet<QString> names;
    for (const ArchiveEntry& entry : entries) {
        QString problem;
        if (entry.directory)
            problem = QStringLiteral("Ordner");
        else if (entry.link)
            problem = QStringLiteral("Verknüpfung");
        else if (!isPlainFileName(entry.name))
            problem = QStringLiteral("kein einfacher Dateiname");
        else if (names.contains(entry.name))
            problem = QStringLiteral("doppelt");
        else if (!entry.encrypted)
            problem = QStringLiteral("nicht verschlüsselt");
        if (!problem.isEmpty())
            throw ArchiveError(ArchiveErrorKind::UnsafeEntry, entry.name, problem);
        names.insert(entry.name);
    }
}

void verify(const QString& archivePath, const QString& password)
{
    const ZipArchive archive = openForReading(archivePath);
    const QByteArray key = password.toUtf8();
    const zip_uint64_t count = entryCount(archive.get());
    for (zip_uint64_t i = 0; i < count; ++i) {
        const ArchiveEntry entry = describe(archive.get(), i);
        readEntry(archive.get(), i, key, entry, [](const char*, zip_int64_t) {});
    }
}

void checkPassword(const QString& archivePath, const QString& password)
{
    const ZipArchive archive = openForReading(archivePath);
    const zip_uint64_t count = entryCount(archive.get());
    std::optional<zip_uint64_t> smallest;
    ArchiveEntry smallestEntry;
    smallestEntry.size = std::numeric_limits<std::int64_t>::max();
    for (zip_uint64_t i = 0; i < count; ++i) {
        ArchiveEntry entry = describe(archive.get(), i);
        if (entry.encrypted && entry.size < smallestEntry.size) {
            smallest = i;
            smallestEntry = std::move(entry);
        }
    }
    if (smallest)
        readEntry(archive.get(), *smallest, password.toUtf8(), smallestEntry, [](const char*, zip_int64_t) {});
}

void extract(const QString& archivePath, const QString& password, const QString& folder,
             const ArchiveProgress& progress)
{
    const ZipArchive archive = openForReading(archivePath);
    const zip_uint64_t count = entryCount(archive.get());
    std::vector<ArchiveEntry> entries;
    double total = 0;
    for (zip_uint64_t i = 0; i < count; ++i) {
        entries.push_back(describe(archive.get(), i));
        total += static_cast<double>(entries.back().size);
    }
    checkEntries(entries);
    const QByteArray key = password.toUtf8();
    double done = 0;
    for (zip_uint64_t i = 0; i < count; ++i) {
        const QString& name = entries[i].name;
        QFile target(QDir(folder).filePath(name));
        if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw ArchiveError(ArchiveErrorKind::Io, name, target.errorString());
        readEntry(archive.get(), i, key, entries[i], [&](const char* data, zip_int64_t size) {
            if (target.write(data, size) != size)
                throw ArchiveError(ArchiveErrorKind::Io, name, target.errorString());
            done += static_cast<double>(size);
            if (progress && total > 0)
                progress(done / total);
        });
        if (!target.flush())
            throw ArchiveError(ArchiveErrorKind::Io, name, target.errorString());
        target.close();
    }
}

}  // namespace platform::archive
