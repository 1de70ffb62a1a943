/*
 * Cuts each file into jobs of up to 1 MiB in the constructor. Worker threads take these jobs in
 * order, compress each with their own Deflater and reused input buffer, and store the piece or the
 * exception in the job's slot. next() hands the slots out strictly in job order on the caller's
 * thread, freeing each slot and waking the workers. Workers may take only `window_` jobs beyond
 * the last one handed out. mutex_ guards the counters and slots, jobsFree_ wakes workers, and
 * resultReady_ wakes the reader.
 */
#include "platform/archive/ParallelDeflate.h"

#include "platform/archive/ArchiveError.h"

#include <QFile>

#include <zlib.h>

#include <algorithm>
#include <optional>

namespace platform::archive {

namespace {

// 32 KiB is the largest distance a deflate match can reach back, so a longer dictionary would not
// help.
constexpr std::int64_t kPieceBytes = 1 << 20;
constexpr std::int64_t kWindowBytes = 32768;
constexpr int kFastestLevel = 1;
constexpr std::size_t kPiecesAheadPerWorker = 3;

}  // namespace

// Raw deflate, as zip stores it.
class ParallelDeflate::Deflater {
public:
    Deflater()
    {
        if (deflateInit2(&stream_, kFastestLevel, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK)
            throw ArchiveError(ArchiveErrorKind::Io, {}, QStringLiteral("zlib: kein Speicher"));
    }
    ~Deflater() { deflateEnd(&stream_); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    // Starts a new piece, primed with the bytes before it.
    void start(const char* window, std::int64_t size)
    {
        // Reset keeps zlib's allocations for the next piece; the dictionary lets the piece's first
        // matches refer back into the bytes before it.
        deflateReset(&stream_);
        if (size > 0)
            deflateSetDictionary(&stream_, reinterpret_cast<const Bytef*>(window), static_cast<uInt>(size));
    }

    // Z_FINISH ends the stream; Z_SYNC_FLUSH ends the piece on a byte boundary.
    QByteArray deflate(const char* input, std::int64_t size, int flush)
    {
        // deflateBound covers the input and the 64 extra bytes leave room for the flush marker or
        // final block; if that is still too small the buffer doubles and deflate continues where
        // it stopped.
        QByteArray output(static_cast<qsizetype>(deflateBound(&stream_, static_cast<uLong>(size)) + 64), Qt::Uninitialized);
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input));
        stream_.avail_in = static_cast<uInt>(size);
        qsizetype produced = 0;
        for (;;) {
            stream_.next_out = reinterpret_cast<Bytef*>(output.data() + produced);
            stream_.avail_out = static_cast<uInt>(output.size() - produced);
            const int status = ::deflate(&stream_, flush);
            produced = output.size() - static_cast<qsizetype>(stream_.avail_out);
            // With Z_SYNC_FLUSH, Z_OK with output space left means everything has been flushed;
            // Z_BUF_ERROR or a full buffer both lead to doubling.
            if (status == Z_STREAM_END || (flush == Z_SYNC_FLUSH && stream_.avail_out > 0 && status == Z_OK))
                break;
            if (status != Z_OK && status != Z_BUF_ERROR)
                throw ArchiveError(ArchiveErrorKind::Io, {}, QStringLiteral("zlib: Fehler %1").arg(status));
            output.resize(output.size() * 2);
        }
        output.resize(produced);
        return output;
    }

private:
    z_stream stream_{};
};

ParallelDeflate::ParallelDeflate(std::vector<File> files)
    : files_(std::move(files))
{
    // The do-while gives every file at least one job: an empty file becomes one job of length 0
    // marked last, and a 2.5 MiB file becomes pieces of 1 MiB, 1 MiB and 0.5 MiB, the third marked
    // last.
    for (std::size_t file = 0; file < files_.size(); ++file) {
        std::int64_t offset = 0;
        do {
            const std::int64_t length = std::min(kPieceBytes, files_[file].size - offset);
            jobs_.push_back({file, offset, length, offset + length >= files_[file].size});
            offset += length;
        } while (offset < files_[file].size);
    }
    results_.resize(jobs_.size());
    // Threads never outnumber jobs, and the window is three jobs per worker but at least 1. With 4
    // workers, job 20 can be taken only once more than 8 pieces have been handed out. With no
    // files there are no jobs and no workers.
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t workers = std::min(cores, jobs_.size());
    window_ = std::max<std::size_t>(1, workers * kPiecesAheadPerWorker);
    workers_.reserve(workers);
    for (std::size_t i = 0; i < workers; ++i)
        workers_.emplace_back([this] { work(); });
}

ParallelDeflate::~ParallelDeflate()
{
    {
        std::lock_guard lock(mutex_);
        // Setting stopping_ under the lock and waking every worker lets workers blocked by the
        // window exit even when their pieces were never collected.
        stopping_ = true;
    }
    jobsFree_.notify_all();
    for (std::thread& worker : workers_)
        worker.join();
}

void ParallelDeflate::work()
{
    // A worker keeps its deflate state and its input buffer from piece to piece.
    std::optional<Deflater> deflater;
    QByteArray input;
    for (;;) {
        std::size_t job = 0;
        {
            std::unique_lock lock(mutex_);
            jobsFree_.wait(lock, [&] { return stopping_ || taken_ >= jobs_.size() || taken_ < handedOut_ + window_; });
            if (stopping_ || taken_ >= jobs_.size())
                return;
            job = taken_++;
        }
        Result result;
        try {
            // The Deflater is created inside the try, so a zlib failure becomes this piece's
            // failure and reaches the reader through next().
            if (!deflater)
                deflater.emplace();
            result.piece = compress(jobs_[job], *deflater, input);
        } catch (...) {
            result.failure = std::current_exception();
        }
        {
            std::lock_guard lock(mutex_);
            results_[job] = std::move(result);
        }
        resultReady_.notify_all();
    }
}

ParallelDeflate::Piece ParallelDeflate::compress(const Job& job, Deflater& deflater, QByteArray& input) const
{
    const File& file = files_[job.file];
    QFile source(file.path);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw ArchiveError(ArchiveErrorKind::Io, file.name, source.errorString());
    // Reads up to 32 KiB before the piece along with it: for a piece at offset 1 MiB, reading
    // starts 32768 bytes earlier, while the first piece gets no dictionary.
    const std::int64_t primed = std::min(kWindowBytes, job.offset);
    const std::int64_t wanted = primed + job.length;
    // The input buffer only grows, so after the first full piece it is reused without
    // reallocating.
    if (input.size() < wanted)
        input.resize(static_cast<qsizetype>(wanted));
    if (!source.seek(job.offset - primed) || source.read(input.data(), wanted) != wanted)
        throw ArchiveError(ArchiveErrorKind::Io, file.name,
                           source.error() != QFileDevice::NoError ? source.errorString()
                                                                  : QStringLiteral("kürzer als beim Auflisten"));
    deflater.start(input.constData(), primed);
    Piece piece;
    piece.deflated = deflater.deflate(input.constData() + primed, job.length, job.last ? Z_FINISH : Z_SYNC_FLUSH);
    // The CRC covers only the piece's own bytes, not the priming bytes before them.
    piece.crc = static_cast<std::uint32_t>(
        crc32_z(0, reinterpret_cast<const Bytef*>(input.constData() + primed), static_cast<z_size_t>(job.length)));
    piece.inputBytes = job.length;
    piece.lastOfFile = job.last;
    return piece;
}

ParallelDeflate::Piece ParallelDeflate::next(std::size_t file)
{
    std::unique_lock lock(mutex_);
    // Pieces must be asked for in job order: naming another file than the one due, or asking after
    // all jobs were handed out, throws at once without waiting.
    if (handedOut_ >= jobs_.size() || jobs_[handedOut_].file != file)
        throw ArchiveError(ArchiveErrorKind::Io, file < files_.size() ? files_[file].name : QString(),
                           QStringLiteral("Dateien in anderer Reihenfolge gelesen als gepackt"));
    resultReady_.wait(lock, [&] { return results_[handedOut_].has_value(); });
    Result result = std::move(*results_[handedOut_]);
    // Resetting the slot frees the piece's memory; moving handedOut_ on and notifying after
    // unlocking lets workers take further jobs.
    results_[handedOut_].reset();
    ++handedOut_;
    lock.unlock();
    jobsFree_.notify_all();
    // A failed read or deflate is rethrown on the reader's thread, in the position of its piece.
    if (result.failure)
        std::rethrow_exception(result.failure);
    return std::move(result.piece);
}

}  // namespace platform::archive
