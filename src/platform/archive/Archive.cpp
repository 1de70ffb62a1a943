/*
 * Packs, lists, checks and unpacks password-protected zip archives with libzip. pack sets up a
 * PackRun: one EncryptedEntrySource per file is added to the archive, a ParallelDeflate compresses
 * all files and feeds each source its pieces, and zip_close then pulls the deflated, encrypted
 * data through the sources into the archive. Reading starts from describeAll, whose vector
 * positions equal libzip's entry indexes; verify and extract hand every index to
 * readEntriesInParallel, and checkPassword reads one entry with readEntry.
 */
#include "platform/archive/Archive.h"

#include "platform/archive/EncryptedEntrySource.h"
#include "platform/archive/EntryReader.h"
#include "platform/archive/ParallelDeflate.h"
#include "platform/archive/ParallelEntryReads.h"
#include "platform/archive/ZipErrors.h"
#include "platform/core/PlainFileName.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSet>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <optional>

namespace platform::archive {
namespace {

ArchiveEntry describe(zip_t* archive, zip_uint64_t index)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0)
        throwZipError(zip_get_error(archive));
    ArchiveEntry entry;
    const char* name = zip_get_name(archive, index, ZIP_FL_ENC_GUESS);
    entry.name = name ? QString::fromUtf8(name) : QString();
    // A size beyond int64 counts as damage; an entry whose size libzip does not report gets 0.
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > static_cast<zip_uint64_t>(std::numeric_limits<std::int64_t>::max()))
        throw ArchiveError(ArchiveErrorKind::Damaged, entry.name, QStringLiteral("Grösse %1").arg(stat.size));
    entry.size = (stat.valid & ZIP_STAT_SIZE) ? static_cast<std::int64_t>(stat.size) : 0;
    entry.encrypted = (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE;
    entry.directory = entry.name.endsWith(QLatin1Char('/'));
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // Only Unix-made entries are tested for links: their file mode sits in the upper 16 bits of
    // the external attributes, so 0xA1FF0000 gives mode 0120777, a symbolic link.
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) == 0 && system == ZIP_OPSYS_UNIX)
        entry.link = ((attributes >> 16) & S_IFMT) == S_IFLNK;
    return entry;
}

std::vector<ArchiveEntry> describeAll(zip_t* archive)
{
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    std::vector<ArchiveEntry> entries;
    for (zip_int64_t i = 0; i < count; ++i)
        entries.push_back(describe(archive, static_cast<zip_uint64_t>(i)));
    return entries;
}

// Pairs each entry with its libzip index, which is its position in entries.
std::vector<EntryToRead> allEntries(const std::vector<ArchiveEntry>& entries)
{
    std::vector<EntryToRead> toRead;
    for (std::size_t i = 0; i < entries.size(); ++i)
        toRead.push_back({static_cast<zip_uint64_t>(i), entries[i].size});
    return toRead;
}

// Reads size, modification time and mode of the file now; anything that is not a regular file,
// such as a folder or a device, is refused before packing starts.
EncryptedEntrySource::Entry entryOf(const FileToPack& file)
{
    struct stat info;
    if (::stat(QFile::encodeName(file.path).constData(), &info) != 0)
        throw ArchiveError(ArchiveErrorKind::Io, file.name, QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISREG(info.st_mode))
        throw ArchiveError(ArchiveErrorKind::Io, file.name, QStringLiteral("keine gewöhnliche Datei"));
    return {file.name, static_cast<std::int64_t>(info.st_size), info.st_mtime, static_cast<std::uint32_t>(info.st_mode)};
}

// One run of pack: the files' sources, the compression that feeds them and the archive, which
// is declared last so that it is discarded before the sources it holds.
class PackRun {
public:
    PackRun(const QString& archivePath, const QString& password, const std::vector<FileToPack>& files,
            const ArchiveProgress& progress)
        : password_(password.toUtf8())
        , progress_(progress)
    {
        archive_ = openArchive(archivePath, ZIP_CREATE);
        // A name given twice is packed once, from the last file given, as libzip replaces it.
        std::map<zip_uint64_t, std::size_t> fileByIndex;
        for (std::size_t i = 0; i < files.size(); ++i) {
            sources_.push_back(std::make_unique<EncryptedEntrySource>(entryOf(files[i]), password_,
                                                                      [this](std::int64_t bytes) { advance(bytes); }));
            // A name given twice yields the same index, so the map keeps the last file; files A,
            // B, A give {0: 2, 1: 1}, and the first A's source is never fed.
            fileByIndex[add(files[i].name, *sources_.back())] = i;
        }
        // libzip writes the entries in the order of their indexes; the pieces come in that order.
        std::vector<ParallelDeflate::File> toDeflate;
        for (const auto& [index, file] : fileByIndex) {
            toDeflate.push_back({files[file].name, files[file].path, sources_[file]->entry().size});
            total_ += static_cast<double>(sources_[file]->entry().size);
        }
        deflate_ = std::make_unique<ParallelDeflate>(std::move(toDeflate));
        std::size_t piecesOf = 0;
        // piecesOf is the file's position in toDeflate; in that example sources_[2] takes position
        // 0 and sources_[1] position 1.
        for (const auto& [index, file] : fileByIndex)
            sources_[file]->feedFrom(*deflate_, piecesOf++);
    }

    void close()
    {
        // When a read fails libzip only knows ZIP_ER_READ; the source's stored exception carries
        // the real cause and is thrown instead.
        if (zip_close(archive_.get()) != 0) {
            for (const auto& source : sources_)
                if (source->failure())
                    std::rethrow_exception(source->failure());
            throwZipError(zip_get_error(archive_.get()));
        }
        // After a successful zip_close libzip has freed the handle, so archive_ gives it up rather
        // than keep a freed pointer.
        archive_.release();
        // Reports 1.0 at the end, also when there was nothing to compress and advance never
        // reported.
        if (progress_)
            progress_(1.0);
    }

private:
    zip_uint64_t add(const QString& name, EncryptedEntrySource& source)
    {
        zip_source_t* data = source.makeSource(archive_.get());
        if (!data)
            throwZipError(zip_get_error(archive_.get()), name);
        const zip_int64_t index = zip_file_add(archive_.get(), name.toUtf8().constData(), data, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // A source that zip_file_add refused still belongs to the caller and is freed here.
            zip_source_free(data);
            throwZipError(zip_get_error(archive_.get()), name);
        }
        const auto entry = static_cast<zip_uint64_t>(index);
        // The data comes deflated and encrypted: libzip is given the methods, but no password
        // that would make it encrypt again.
        if (zip_set_file_compression(archive_.get(), entry, ZIP_CM_DEFLATE, 1) != 0
            || zip_file_set_encryption(archive_.get(), entry, ZIP_EM_AES_256, nullptr) != 0
            || zip_file_set_mtime(archive_.get(), entry, source.entry().modified, 0) != 0)
            throwZipError(zip_get_error(archive_.get()), name);
        return entry;
    }

    void advance(std::int64_t bytes)
    {
        done_ += static_cast<double>(bytes);
        // With a total of 0 bytes no fraction is reported, which avoids dividing by zero.
        if (progress_ && total_ > 0)
            progress_(done_ / total_);
    }

    QByteArray password_;
    // Held by reference: the caller's function must outlive the run, as it does inside pack.
    const ArchiveProgress& progress_;
    double total_ = 0;
    double done_ = 0;
    std::vector<std::unique_ptr<EncryptedEntrySource>> sources_;
    std::unique_ptr<ParallelDeflate> deflate_;
    ZipArchive archive_;
};

}  // namespace

void pack(const QString& archivePath, const QString& password, const std::vector<FileToPack>& files,
          const ArchiveProgress& progress)
{
    // An empty password is refused before the archive is opened or created.
    if (password.isEmpty())
        throw ArchiveError(ArchiveErrorKind::Io, {}, QStringLiteral("Ein Archiv braucht ein Passwort."));
    PackRun run(archivePath, password, files, progress);
    run.close();
}

std::vector<ArchiveEntry> list(const QString& archivePath)
{
    return describeAll(openForReading(archivePath).get());
}

void checkEntries(const std::vector<ArchiveEntry>& entries)
{
    // Names already accepted; only an entry that passed every check is added, so the first of two
    // equal names passes and the second is refused as "doppelt".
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
    const std::vector<ArchiveEntry> entries = list(archivePath);
    const QByteArray key = password.toUtf8();
    readEntriesInParallel(archivePath, allEntries(entries), [&](zip_t* archive, zip_uint64_t index, const auto& advanced) {
        // Only the byte counts are used, for progress; the data itself is dropped, so verify
        // writes nothing.
        readEntry(archive, index, key, entries[index], [&](const char*, std::int64_t size) { advanced(size); });
    });
}

void checkPassword(const QString& archivePath, const QString& password)
{
    const ZipArchive archive = openForReading(archivePath);
    const std::vector<ArchiveEntry> entries = describeAll(archive.get());
    std::optional<std::size_t> smallest;
    // Picks the smallest encrypted entry so the check reads as little as possible; with no
    // encrypted entry at all nothing is read and any password passes.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].encrypted && (!smallest || entries[i].size < entries[*smallest].size))
            smallest = i;
    if (smallest)
        readEntry(archive.get(), *smallest, password.toUtf8(), entries[*smallest], [](const char*, std::int64_t) {});
}

void extract(const QString& archivePath, const QString& password, const QString& folder,
             const ArchiveProgress& progress)
{
    const std::vector<ArchiveEntry> entries = list(archivePath);
    checkEntries(entries);
    const QByteArray key = password.toUtf8();
    // Runs once per entry, possibly on another thread, each with its own target file opened for
    // writing and truncated.
    const auto extractOne = [&](zip_t* archive, zip_uint64_t index, const auto& advanced) {
        const QString& name = entries[index].name;
        QFile target(QDir(folder).filePath(name));
        if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw ArchiveError(ArchiveErrorKind::Io, name, target.errorString());
        readEntry(archive, index, key, entries[index], [&](const char* data, std::int64_t size) {
            if (target.write(data, size) != size)
                throw ArchiveError(ArchiveErrorKind::Io, name, target.errorString());
            advanced(size);
        });
        // flush is checked separately because write may only fill QFile's buffer; a full disk may
        // show only here.
        if (!target.flush())
            throw ArchiveError(ArchiveErrorKind::Io, name, target.errorString());
        target.close();
    };
    readEntriesInParallel(archivePath, allEntries(entries), extractOne, progress);
}

}  // namespace platform::archive
