#pragma once

#include "platform/archive/AesEntryCipher.h"
#include "platform/archive/ParallelDeflate.h"

#include <QByteArray>
#include <QString>

#include <zip.h>

#include <cstdint>
#include <ctime>
#include <exception>
#include <functional>
#include <memory>

namespace platform::archive {

// What libzip stores for one entry, ready made: the file's pieces from ParallelDeflate, encrypted
// and authenticated as they come, behind the salt and the password check. libzip is told that
// the data is deflated and encrypted already, so it copies it and writes the headers around it.
class EncryptedEntrySource {
public:
    struct Entry {
        QString name;
        std::int64_t size = 0;
        std::time_t modified = 0;
        std::uint32_t mode = 0;  // the file's permission and type bits
    };

    // `inputDone` is told how many bytes of the file each piece covered.
    EncryptedEntrySource(Entry entry, const QByteArray& password, std::function<void(std::int64_t)> inputDone);
    ~EncryptedEntrySource();
    EncryptedEntrySource(const EncryptedEntrySource&) = delete;
    EncryptedEntrySource& operator=(const EncryptedEntrySource&) = delete;

    const Entry& entry() const { return entry_; }

    // A libzip source over this object; the object must outlive the archive.
    zip_source_t* makeSource(zip_t* archive);

    // Where the file's pieces come from, before libzip reads the source: `file` is its index there.
    void feedFrom(ParallelDeflate& deflate, std::size_t file);

    // What failed inside a read, for the caller to throw once libzip has given up.
    std::exception_ptr failure() const { return failure_; }

private:
    static zip_int64_t callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command);
    zip_int64_t read(char* data, std::uint64_t length);
    void fillPending();
    zip_int64_t stat(void* data, std::uint64_t length) const;
    zip_int64_t attributes(void* data, std::uint64_t length) const;

    Entry entry_;
    QByteArray password_;
    ParallelDeflate* deflate_ = nullptr;
    std::size_t file_ = 0;
    std::function<void(std::int64_t)> inputDone_;
    std::unique_ptr<AesEntryCipher> cipher_;
    QByteArray pending_;
    qsizetype pendingRead_ = 0;
    std::uint32_t crc_ = 0;
    bool started_ = false;
    bool finished_ = false;
    zip_error_t error_{};
    std::exception_ptr failure_;
};

}  // namespace platform::archive
