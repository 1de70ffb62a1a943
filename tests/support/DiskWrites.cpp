/*
 * Writes and reads the binary log of a child's disk writes and replays it onto an in-memory file
 * image. The child appends records with raw write calls. The test reads them back with
 * readDiskWrites and applies each one to a DiskImage. Before applying a write, it can ask cutIn
 * for the file that a power cut during that write would leave.
 */
#include "support/DiskWrites.h"

#include <QFile>

#include <cstring>
#include <stdexcept>

#include <unistd.h>

namespace testsupport {

namespace {

void writeAll(int fd, const void* data, std::size_t size)
{
    const char* at = static_cast<const char*>(data);
    // write may store fewer bytes than asked, so the loop resumes where it stopped; a zero or
    // negative result throws instead of looping on.
    while (size > 0) {
        const ssize_t written = ::write(fd, at, size);
        if (written <= 0)
            throw std::runtime_error("the log of disk writes cannot be written");
        at += written;
        size -= static_cast<std::size_t>(written);
    }
}

}  // namespace

void appendDiskWrite(int fd, DiskWrite::Kind kind, std::uint64_t offset, std::uint64_t length, const void* bytes)
{
    const char k = static_cast<char>(kind);
    writeAll(fd, &k, 1);
    writeAll(fd, &offset, sizeof offset);
    writeAll(fd, &length, sizeof length);
    // Extend records carry only offset and length, no payload.
    if (kind != DiskWrite::Kind::Extend)
        writeAll(fd, bytes, length);
}

std::vector<DiskWrite> readDiskWrites(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the log of disk writes " + path.toStdString());
    const QByteArray all = file.readAll();
    std::vector<DiskWrite> writes;
    qsizetype at = 0;
    constexpr qsizetype kHead = 1 + 2 * sizeof(std::uint64_t);
    // Stops once fewer than the 17 header bytes remain, so a truncated trailing header is dropped.
    while (at + kHead <= all.size()) {
        DiskWrite write;
        write.kind = static_cast<DiskWrite::Kind>(all[at]);
        std::memcpy(&write.offset, all.constData() + at + 1, sizeof write.offset);
        std::memcpy(&write.length, all.constData() + at + 1 + sizeof write.offset, sizeof write.length);
        at += kHead;
        if (write.kind != DiskWrite::Kind::Extend) {
            if (at + static_cast<qsizetype>(write.length) > all.size())
                break;  // the child died in the middle of a record
            write.bytes = all.mid(at, static_cast<qsizetype>(write.length));
            at += static_cast<qsizetype>(write.length);
        }
        writes.push_back(std::move(write));
    }
    return writes;
}

void DiskImage::apply(const DiskWrite& write)
{
    if (write.kind == DiskWrite::Kind::Mark)
        return;
    // Extend and Write both grow the file to offset plus length, padding with zero bytes; only
    // Write copies data. For example, an Extend of 8192 at offset 4096 on a 4096-byte image gives
    // 12288 bytes, all the new ones zero.
    const auto end = static_cast<qsizetype>(write.offset + write.length);
    if (end > bytes_.size())
        bytes_.resize(end, '\0');
    if (write.kind == DiskWrite::Kind::Write)
        std::memcpy(bytes_.data() + write.offset, write.bytes.constData(), write.length);
}

std::uint64_t DiskImage::keptOf(const DiskWrite& write, int sector)
{
    if (write.kind != DiskWrite::Kind::Write)
        return 0;
    // Half the write, rounded down to whole sectors: 20480 bytes with 4096-byte sectors keep 8192,
    // while 4096 bytes keep 0.
    return write.length / 2 / static_cast<std::uint64_t>(sector) * static_cast<std::uint64_t>(sector);
}

QByteArray DiskImage::cutIn(const DiskWrite& write, int sector) const
{
    // Works on a copy, so this image still shows the file before the write.
    DiskImage torn(bytes_);
    const std::uint64_t kept = keptOf(write, sector);
    if (kept > 0)
        torn.apply(DiskWrite{DiskWrite::Kind::Write, write.offset, kept, write.bytes.left(static_cast<qsizetype>(kept))});
    return torn.bytes_;
}

}  // namespace testsupport
