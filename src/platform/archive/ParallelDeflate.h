#pragma once

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace platform::archive {

// Deflates files on every core. Each file is cut into pieces of 1 MiB that worker threads
// compress at the fastest level; a piece is primed with the 32 KiB before it, so it compresses as
// well as in one stream, and ends on a byte boundary, so the pieces of a file joined in order are
// one deflate stream. The pieces come out in order, file after file. Only a few pieces per
// worker are ahead of the reader, so memory stays small whatever the files' sizes.
//
//     ParallelDeflate deflate({{"Firma.fdb", "/data/Firma.fdb", 52428800}});
//     for (;;) { auto piece = deflate.next(0); write(piece.deflated); if (piece.lastOfFile) break; }
class ParallelDeflate {
public:
    struct File {
        QString name;
        QString path;
        std::int64_t size = 0;  // as listed; a file that has become shorter fails its read
    };

    struct Piece {
        QByteArray deflated;
        std::uint32_t crc = 0;  // CRC-32 of the piece's input
        std::int64_t inputBytes = 0;
        bool lastOfFile = false;
    };

    explicit ParallelDeflate(std::vector<File> files);
    ~ParallelDeflate();
    ParallelDeflate(const ParallelDeflate&) = delete;
    ParallelDeflate& operator=(const ParallelDeflate&) = delete;

    // The next piece of `file` (an index into the files), which must be the file whose pieces
    // are due. Waits for it; ArchiveError when the file could not be read.
    Piece next(std::size_t file);

private:
    struct Job {
        std::size_t file = 0;
        std::int64_t offset = 0;
        std::int64_t length = 0;
        bool last = false;
    };
    struct Result {
        Piece piece;
        std::exception_ptr failure;
    };

    void work();
    class Deflater;
    Piece compress(const Job& job, Deflater& deflater, QByteArray& input) const;

    std::vector<File> files_;
    std::vector<Job> jobs_;
    std::vector<std::optional<Result>> results_;
    std::size_t window_ = 0;
    std::size_t taken_ = 0;
    std::size_t handedOut_ = 0;
    bool stopping_ = false;
    std::mutex mutex_;
    std::condition_variable jobsFree_;
    std::condition_variable resultReady_;
    std::vector<std::thread> workers_;
};

}  // namespace platform::archive
