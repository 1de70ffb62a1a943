/*
 * Serves libzip one archive entry whose data is already deflated and encrypted, through a source
 * callback that libzip drives during zip_close. fillPending produces the data in three stages:
 * salt and password check, then each ParallelDeflate piece of the file encrypted by
 * AesEntryCipher, and after the last piece the authentication code. The CRC of the uncompressed
 * data is built from the pieces and given in stat only once all has been read. feedFrom must have
 * named the file before libzip reads past the first 18 bytes, and a failure inside read is kept in
 * failure_ for the caller.
 */
#include "platform/archive/EncryptedEntrySource.h"

#include "platform/archive/ArchiveError.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace platform::archive {

namespace {

// The version of the zip format that AES entries need.
constexpr zip_uint8_t kAesVersionNeeded = 51;
// Bits 1 and 2 of a deflated entry's flags: compressed at the fastest level.
constexpr zip_uint16_t kFastestDeflateFlags = 0x0004;
// The mask that goes with those flags, so libzip takes only the two level bits from them.
constexpr zip_uint16_t kDeflateLevelBits = 0x0006;

}  // namespace

EncryptedEntrySource::EncryptedEntrySource(Entry entry, const QByteArray& password,
                                           std::function<void(std::int64_t)> inputDone)
    : entry_(std::move(entry))
    , password_(password)
    , inputDone_(std::move(inputDone))
{
    zip_error_init(&error_);
}

EncryptedEntrySource::~EncryptedEntrySource()
{
    zip_error_fini(&error_);
}

zip_source_t* EncryptedEntrySource::makeSource(zip_t* archive)
{
    return zip_source_function(archive, &EncryptedEntrySource::callback, this);
}

void EncryptedEntrySource::feedFrom(ParallelDeflate& deflate, std::size_t file)
{
    deflate_ = &deflate;
    file_ = file;
}

zip_int64_t EncryptedEntrySource::callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    // FREE may come when the archive is discarded, after this object: it must not be touched.
    auto* self = static_cast<EncryptedEntrySource*>(state);
    switch (command) {
    case ZIP_SOURCE_SUPPORTS:
        // Lists the commands handled; any other reaches default and fails with ZIP_ER_OPNOTSUPP.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_GET_FILE_ATTRIBUTES, -1);
    case ZIP_SOURCE_OPEN:
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_READ:
        return self->read(static_cast<char*>(data), length);
    case ZIP_SOURCE_STAT:
        return self->stat(data, length);
    case ZIP_SOURCE_GET_FILE_ATTRIBUTES:
        return self->attributes(data, length);
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&self->error_, data, length);
    default:
        zip_error_set(&self->error_, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

zip_int64_t EncryptedEntrySource::read(char* data, std::uint64_t length)
{
    try {
        std::uint64_t given = 0;
        while (given < length) {
            // Nothing pending, as on the first call, fetches the next stage; once the last stage
            // is used up the loop stops short, and a return below length, 0 at the very end, tells
            // libzip the data is done.
            if (pendingRead_ == pending_.size()) {
                if (finished_)
                    break;
                fillPending();
                continue;
            }
            const auto step = static_cast<qsizetype>(std::min<std::uint64_t>(length - given, static_cast<std::uint64_t>(pending_.size() - pendingRead_)));
            std::memcpy(data + given, pending_.constData() + pendingRead_, static_cast<std::size_t>(step));
            pendingRead_ += step;
            given += static_cast<std::uint64_t>(step);
        }
        return static_cast<zip_int64_t>(given);
    } catch (...) {
        failure_ = std::current_exception();
        zip_error_set(&error_, ZIP_ER_READ, 0);
        return -1;
    }
}

void EncryptedEntrySource::fillPending()
{
    pendingRead_ = 0;
    // The first stage is the 16-byte salt plus the 2-byte password check, 18 bytes, needing no
    // deflated data yet.
    if (!started_) {
        const QByteArray salt = AesEntryCipher::randomSalt();
        cipher_ = std::make_unique<AesEntryCipher>(password_, salt, AesEntryCipher::Direction::Encrypt);
        pending_ = salt + cipher_->passwordCheck();
        started_ = true;
        return;
    }
    if (!deflate_)
        throw ArchiveError(ArchiveErrorKind::Io, entry_.name, QStringLiteral("ersetzt, bevor es gepackt wurde"));
    ParallelDeflate::Piece piece = deflate_->next(file_);
    cipher_->apply(piece.deflated.data(), static_cast<std::size_t>(piece.deflated.size()));
    // crc32_combine joins the running CRC with the piece's CRC over its inputBytes uncompressed
    // bytes, so the whole file never has to be hashed in one go.
    crc_ = static_cast<std::uint32_t>(crc32_combine(crc_, piece.crc, static_cast<z_off_t>(piece.inputBytes)));
    pending_ = std::move(piece.deflated);
    if (piece.lastOfFile) {
        // The 10-byte authentication code follows the last encrypted piece.
        pending_ += cipher_->authenticationCode();
        finished_ = true;
    }
    // Reports the piece's uncompressed bytes, which PackRun adds up for progress.
    if (inputDone_)
        inputDone_(piece.inputBytes);
}

zip_int64_t EncryptedEntrySource::stat(void* data, std::uint64_t length) const
{
    if (length < sizeof(zip_stat_t))
        return -1;
    auto* stat = static_cast<zip_stat_t*>(data);
    zip_stat_init(stat);
    stat->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD | ZIP_STAT_MTIME;
    // The uncompressed size of the file as stated before packing.
    stat->size = static_cast<zip_uint64_t>(entry_.size);
    stat->comp_method = ZIP_CM_DEFLATE;
    stat->encryption_method = ZIP_EM_AES_256;
    stat->mtime = entry_.modified;
    // libzip asks again once it has read everything, and then needs the checksum.
    if (finished_) {
        stat->valid |= ZIP_STAT_CRC;
        stat->crc = crc_;
    }
    return sizeof(zip_stat_t);
}

zip_int64_t EncryptedEntrySource::attributes(void* data, std::uint64_t length) const
{
    if (length < sizeof(zip_file_attributes_t))
        return -1;
    auto* attributes = static_cast<zip_file_attributes_t*>(data);
    zip_file_attributes_init(attributes);
    attributes->valid = ZIP_FILE_ATTRIBUTES_HOST_SYSTEM | ZIP_FILE_ATTRIBUTES_EXTERNAL_FILE_ATTRIBUTES
                        | ZIP_FILE_ATTRIBUTES_VERSION_NEEDED | ZIP_FILE_ATTRIBUTES_GENERAL_PURPOSE_BIT_FLAGS;
    attributes->host_system = ZIP_OPSYS_UNIX;
    // The Unix file mode goes into the upper 16 bits, where describe reads it back to find links.
    attributes->external_file_attributes = entry_.mode << 16;
    attributes->version_needed = kAesVersionNeeded;
    attributes->general_purpose_bit_flags = kFastestDeflateFlags;
    attributes->general_purpose_bit_mask = kDeflateLevelBits;
    return sizeof(zip_file_attributes_t);
}

}  // namespace platform::archive
