#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace testsupport {

// What a process wrote to one database file, in the order it wrote it, as the child of the
// torn-page tests records it: each write with its offset and bytes, each extension of the file,
// and the marks the child sets between them ("SETUP" when its book is made, the voucher of each
// booking once it is committed). One record each: the kind (one byte), the offset and the length
// (eight bytes each, the machine's order), then the bytes of a write or the text of a mark.
struct DiskWrite {
    enum class Kind : char { Write = 'W', Extend = 'E', Mark = 'M' };
    Kind kind = Kind::Write;
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
    QByteArray bytes;  // what a write wrote, the text of a mark
};

// Appends one record to the log file `fd` (the child's side, with plain system calls).
void appendDiskWrite(int fd, DiskWrite::Kind kind, std::uint64_t offset, std::uint64_t length, const void* bytes);

// Every record of the log at `path`.
std::vector<DiskWrite> readDiskWrites(const QString& path);

// A database file as the disk holds it: what it held at the start and every write applied in turn.
//
//     DiskImage disk(templateBytes);
//     for (const DiskWrite& w : writes) {
//         const QByteArray cut = disk.cutIn(w, 4096);   // a power cut in the middle of w
//         disk.apply(w);
//     }
class DiskImage {
public:
    explicit DiskImage(QByteArray initial) : bytes_(std::move(initial)) {}

    void apply(const DiskWrite& write);
    // The file a power cut in the middle of `write` leaves: every write before it, and of this one
    // the first half in whole sectors of `sector` bytes (nothing of a write no longer than a sector,
    // which the disk writes whole or not at all).
    QByteArray cutIn(const DiskWrite& write, int sector) const;
    // Whether such a cut tears `write`: keeps some of its sectors but not all.
    static bool tears(const DiskWrite& write, int sector) { return keptOf(write, sector) > 0; }
    const QByteArray& bytes() const { return bytes_; }

private:
    static std::uint64_t keptOf(const DiskWrite& write, int sector);

    QByteArray bytes_;
};

}  // namespace testsupport
