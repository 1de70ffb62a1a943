#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstddef>
#include <memory>

namespace platform::archive {

// Zip's AES encryption of one entry with a 256-bit key: the entry's stored data is
//
//     salt (16 bytes) | password check (2) | data in AES counter mode | HMAC-SHA1 of that data (10)
//
// with keys and password check derived from the password and the salt (PBKDF2-HMAC-SHA1, 1000
// rounds). The counter is little-endian and starts at 1. Works on large blocks through
// OpenSSL's accelerated AES and SHA-1; libzip does the same 16 bytes at a time.
//
//     AesEntryCipher cipher(password, salt, AesEntryCipher::Direction::Encrypt);
//     write(salt + cipher.passwordCheck());
//     cipher.apply(data, size);  // as often as needed
//     write(data); ... write(cipher.authenticationCode());
class AesEntryCipher {
public:
    static constexpr int kSaltBytes = 16;
    static constexpr int kPasswordCheckBytes = 2;
    static constexpr int kAuthenticationCodeBytes = 10;
    static constexpr int kOverheadBytes = kSaltBytes + kPasswordCheckBytes + kAuthenticationCodeBytes;

    enum class Direction { Encrypt, Decrypt };

    AesEntryCipher(QByteArrayView password, QByteArrayView salt, Direction direction);
    ~AesEntryCipher();
    AesEntryCipher(const AesEntryCipher&) = delete;
    AesEntryCipher& operator=(const AesEntryCipher&) = delete;

    static QByteArray randomSalt();

    // The two bytes that tell a wrong password before any data is read.
    QByteArray passwordCheck() const { return passwordCheck_; }

    // Encrypts or decrypts the next `size` bytes of the entry in place and authenticates the
    // encrypted form.
    void apply(char* data, std::size_t size);

    // The authentication code of everything applied so far; once, at the end.
    QByteArray authenticationCode();

private:
    void refillKeystream();

    struct OpenSsl;
    std::unique_ptr<OpenSsl> ssl_;
    Direction direction_;
    QByteArray passwordCheck_;
    unsigned char counter_[16] = {};
    QByteArray keystream_;
    std::size_t keystreamUsed_ = 0;
};

}  // namespace platform::archive
