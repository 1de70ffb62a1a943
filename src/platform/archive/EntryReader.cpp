/*
 * Reads one zip entry's stored bytes through libzip untouched and does the rest itself.
 * StoredBytes hands out exactly the directory's compressed size. The AES cipher decrypts each
 * block in place, and Inflater inflates it when the entry is deflated. One deliver step counts,
 * checksums and passes each piece to the sink. readEntry reads the salt and password check first
 * and holds back the authentication code, so the data loop stops short of it. The checks for
 * stream end, size and checksum come only after the stored bytes are closed.
 */
#include "platform/archive/EntryReader.h"

#include "platform/archive/AesEntryCipher.h"
#include "platform/archive/ZipErrors.h"

#include <zlib.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace platform::archive {

namespace {

// Stored bytes are read and decrypted 1 MiB at a time, while inflated output leaves in pieces of
// at most 256 KiB, so one read block can yield several sink calls.
constexpr qsizetype kReadBytes = 1 << 20;
constexpr qsizetype kInflatedBytes = 1 << 18;

// Closes the handle on every path that throws; close() releases it first so that it can check the
// result.
struct ZipFileClose {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ZipFile = std::unique_ptr<zip_file_t, ZipFileClose>;

[[noreturn]] void damaged(const QString& entry, const QString& detail)
{
    throw ArchiveError(ArchiveErrorKind::Damaged, entry, detail);
}

// The stored bytes of an entry, exactly as many as the directory gives.
class StoredBytes {
public:
    // ZIP_FL_ENCRYPTED makes libzip hand back the raw stored bytes, neither decrypted nor
    // inflated, which is why the size to read is the compressed size. `name` is kept by reference
    // and must outlive the object.
    StoredBytes(zip_t* archive, zip_uint64_t index, std::int64_t size, const QString& name)
        : file_(zip_fopen_index(archive, index, ZIP_FL_ENCRYPTED))
        , remaining_(size)
        , name_(name)
    {
        if (!file_)
            throwZipError(zip_get_error(archive), name);
    }

    std::int64_t remaining() const { return remaining_; }

    void readExactly(char* data, std::int64_t size)
    {
        // Asking for more than the directory's compressed size has left is treated as a damaged
        // entry, before anything is read.
        if (size > remaining_)
            damaged(name_, QStringLiteral("zu kurz"));
        std::int64_t done = 0;
        // zip_fread may return fewer bytes than asked, so this loops; a zero read before `size` is
        // reached means the stored data ended early.
        while (done < size) {
            const zip_int64_t read = zip_fread(file_.get(), data + done, static_cast<zip_uint64_t>(size - done));
            if (read < 0)
                throwZipError(zip_file_get_error(file_.get()), name_);
            if (read == 0)
                damaged(name_, QStringLiteral("zu kurz"));
            done += read;
        }
        remaining_ -= size;
    }

    void close()
    {
        // Releases the handle so the deleter does not close it a second time, and turns a failed
        // close into an ArchiveError.
        const int closed = zip_fclose(file_.release());
        if (closed != 0)
            throwZipErrorCode(closed, name_);
    }

private:
    ZipFile file_;
    std::int64_t remaining_;
    const QString& name_;
};

// Raw inflate, as zip stores it; every piece of output goes through `deliver`.
class Inflater {
public:
    explicit Inflater(const QString& name)
        : name_(name)
        , output_(kInflatedBytes, Qt::Uninitialized)
    {
        // Negative window bits select raw deflate with no zlib header, which is the form zip
        // stores.
        if (inflateInit2(&stream_, -MAX_WBITS) != Z_OK)
            throw ArchiveError(ArchiveErrorKind::Io, name, QStringLiteral("zlib: kein Speicher"));
    }
    ~Inflater() { inflateEnd(&stream_); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    bool ended() const { return ended_; }

    template <class Deliver>
    void inflate(const char* input, std::int64_t size, Deliver deliver)
    {
        if (ended_ && size > 0)
            damaged(name_, QStringLiteral("Daten nach dem Ende"));
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input));
        stream_.avail_in = static_cast<uInt>(size);
        // Each pass offers the whole output buffer and hands on what was produced. It loops while
        // input is left or the buffer came back full, since a full buffer can mean more output is
        // pending.
        do {
            stream_.next_out = reinterpret_cast<Bytef*>(output_.data());
            stream_.avail_out = static_cast<uInt>(output_.size());
            const int status = ::inflate(&stream_, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
                damaged(name_, QStringLiteral("zlib: Fehler %1").arg(status));
            const std::int64_t produced = output_.size() - static_cast<qsizetype>(stream_.avail_out);
            if (produced > 0)
                deliver(output_.constData(), produced);
            // Input left over after the deflate stream has ended means extra bytes after the data.
            if (status == Z_STREAM_END) {
                ended_ = true;
                if (stream_.avail_in > 0)
                    damaged(name_, QStringLiteral("Daten nach dem Ende"));
                return;
            }
            // Z_BUF_ERROR with no output means zlib needs more input; the next stored block
            // continues the same stream.
            if (status == Z_BUF_ERROR && produced == 0)
                return;
        } while (stream_.avail_in > 0 || stream_.avail_out == 0);
    }

private:
    const QString& name_;
    z_stream stream_{};
    QByteArray output_;
    bool ended_ = false;
};

}  // namespace

void readEntry(zip_t* archive, zip_uint64_t index, const QByteArray& password, const ArchiveEntry& entry,
               const EntrySink& sink)
{
    const QString& name = entry.name;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0)
        throwZipError(zip_get_error(archive), name);
    // Only stored and deflated entries, and only AES-256 encryption, are read; anything else
    // throws before the entry is opened.
    const bool deflated = stat.comp_method == ZIP_CM_DEFLATE;
    if (!deflated && stat.comp_method != ZIP_CM_STORE)
        throwZipErrorCode(ZIP_ER_COMPNOTSUPP, name);
    const bool encrypted = (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE;
    if (encrypted && stat.encryption_method != ZIP_EM_AES_256)
        throwZipErrorCode(ZIP_ER_ENCRNOTSUPP, name);
    if (!(stat.valid & ZIP_STAT_COMP_SIZE))
        throwZipErrorCode(ZIP_ER_INCONS, name);

    StoredBytes stored(archive, index, static_cast<std::int64_t>(stat.comp_size), name);
    std::optional<AesEntryCipher> cipher;
    if (encrypted) {
        // An AES entry's stored bytes are the salt, the password check, the encrypted data and the
        // authentication code; the whole overhead must fit before the head is read.
        QByteArray head(AesEntryCipher::kSaltBytes + AesEntryCipher::kPasswordCheckBytes, Qt::Uninitialized);
        if (stored.remaining() < AesEntryCipher::kOverheadBytes)
            damaged(name, QStringLiteral("zu kurz"));
        stored.readExactly(head.data(), head.size());
        cipher.emplace(password, QByteArrayView(head).first(AesEntryCipher::kSaltBytes), AesEntryCipher::Direction::Decrypt);
        // Comparing the check derived from password and salt stops a wrong password before any
        // data reaches the sink.
        if (cipher->passwordCheck() != head.sliced(AesEntryCipher::kSaltBytes))
            throwZipErrorCode(ZIP_ER_WRONGPASSWD, name);
    }
    const std::int64_t trailer = encrypted ? AesEntryCipher::kAuthenticationCodeBytes : 0;

    std::int64_t done = 0;
    uLong crc = crc32(0, nullptr, 0);
    // The size is checked before the sink sees a piece: with entry.size 100 and 90 bytes done, a
    // 20-byte piece throws and none of it is written. The CRC covers the content as delivered,
    // after inflating.
    const auto deliver = [&](const char* data, std::int64_t size) {
        if (size > entry.size - done)
            damaged(name, QStringLiteral("mehr Daten als die angegebene Grösse %1").arg(entry.size));
        done += size;
        crc = crc32_z(crc, reinterpret_cast<const Bytef*>(data), static_cast<z_size_t>(size));
        sink(data, size);
    };
    Inflater inflater(name);
    QByteArray buffer(kReadBytes, Qt::Uninitialized);
    // The loop leaves the trailer unread, so it ends exactly where the authentication code starts;
    // decryption comes before inflating because the compressed data is what was encrypted.
    while (stored.remaining() > trailer) {
        const std::int64_t size = std::min<std::int64_t>(buffer.size(), stored.remaining() - trailer);
        stored.readExactly(buffer.data(), size);
        if (cipher)
            cipher->apply(buffer.data(), static_cast<std::size_t>(size));
        if (deflated)
            inflater.inflate(buffer.constData(), size, deliver);
        else
            deliver(buffer.constData(), size);
    }
    if (cipher) {
        QByteArray code(AesEntryCipher::kAuthenticationCodeBytes, Qt::Uninitialized);
        stored.readExactly(code.data(), code.size());
        // Compared only once all data has passed through the cipher, so a damaged entry has
        // already reached the sink when this throws.
        if (code != cipher->authenticationCode())
            damaged(name, QStringLiteral("Authentisierung fehlgeschlagen"));
    }
    stored.close();
    // A deflated entry whose stream never reached its end is incomplete, even if the stored bytes
    // ran out cleanly.
    if (deflated && !inflater.ended())
        damaged(name, QStringLiteral("unvollständig"));
    if (done != entry.size)
        damaged(name, QStringLiteral("%1 statt %2 Bytes").arg(done).arg(entry.size));
    // Zip's AES entries may leave the checksum at 0 and rely on the authentication code.
    if ((stat.valid & ZIP_STAT_CRC) && (stat.crc != 0 || !encrypted) && stat.crc != crc)
        throwZipErrorCode(ZIP_ER_CRC, name);
}

}  // namespace platform::archive
