/*
 * Implements the zip AES cipher as a counter mode built by hand: the constructor derives an AES
 * key, an HMAC key and the password check from one PBKDF2 output, refillKeystream encrypts 4096
 * consecutive little-endian counter blocks with AES-256-ECB into a 64 KiB keystream, and apply
 * XORs that keystream over the data while feeding the encrypted bytes to HMAC-SHA1. Counter and
 * keystream position carry over between apply calls, so an entry may be processed in pieces of any
 * size; authenticationCode ends the MAC.
 */
#include "platform/archive/AesEntryCipher.h"

#include "platform/archive/ArchiveError.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace platform::archive {

namespace {

constexpr int kKeyBytes = 32;
constexpr int kPbkdf2Rounds = 1000;
// 4096 counter blocks: one call of the cipher covers 64 KiB.
constexpr int kKeystreamBytes = 1 << 16;

[[noreturn]] void cryptoFailed(const char* step)
{
    throw ArchiveError(ArchiveErrorKind::Io, {}, QStringLiteral("Verschlüsselung (%1) fehlgeschlagen").arg(QLatin1String(step)));
}

// Works in 8-byte words copied through memcpy, which needs no alignment of either buffer, then
// finishes the last 0 to 7 bytes singly.
void xorInto(char* data, const char* keystream, std::size_t size)
{
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::uint64_t key;
        std::memcpy(&word, data + i, 8);
        std::memcpy(&key, keystream + i, 8);
        word ^= key;
        std::memcpy(data + i, &word, 8);
    }
    for (; i < size; ++i)
        data[i] = static_cast<char>(data[i] ^ keystream[i]);
}

}  // namespace

struct AesEntryCipher::OpenSsl {
    EVP_CIPHER_CTX* blocks = nullptr;
    EVP_MAC* macKind = nullptr;
    EVP_MAC_CTX* mac = nullptr;

    ~OpenSsl()
    {
        EVP_MAC_CTX_free(mac);
        EVP_MAC_free(macKind);
        EVP_CIPHER_CTX_free(blocks);
    }
};

AesEntryCipher::AesEntryCipher(QByteArrayView password, QByteArrayView salt, Direction direction)
    : ssl_(std::make_unique<OpenSsl>())
    , direction_(direction)
    , keystream_(kKeystreamBytes, Qt::Uninitialized)
    , keystreamUsed_(kKeystreamBytes)
{
    // One PBKDF2 output of 66 bytes: the AES key in bytes 0 to 31, the HMAC key in 32 to 63 and
    // the password check in 64 and 65.
    unsigned char keys[2 * kKeyBytes + kPasswordCheckBytes];
    if (PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()),
                               reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                               kPbkdf2Rounds, sizeof keys, keys)
        != 1)
        cryptoFailed("PBKDF2");
    passwordCheck_ = QByteArray(reinterpret_cast<const char*>(keys) + 2 * kKeyBytes, kPasswordCheckBytes);

    // Counter mode from single blocks: the counter runs little-endian, which OpenSSL's own
    // counter mode does not.
    ssl_->blocks = EVP_CIPHER_CTX_new();
    // ECB with padding off encrypts each 16-byte counter block on its own and returns exactly as
    // many bytes as it is given, which refillKeystream checks.
    if (!ssl_->blocks || EVP_EncryptInit_ex(ssl_->blocks, EVP_aes_256_ecb(), nullptr, keys, nullptr) != 1
        || EVP_CIPHER_CTX_set_padding(ssl_->blocks, 0) != 1)
        cryptoFailed("AES");

    char digest[] = "SHA1";
    const OSSL_PARAM parameters[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0), OSSL_PARAM_construct_end()};
    ssl_->macKind = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    ssl_->mac = ssl_->macKind ? EVP_MAC_CTX_new(ssl_->macKind) : nullptr;
    if (!ssl_->mac || EVP_MAC_init(ssl_->mac, keys + kKeyBytes, kKeyBytes, parameters) != 1)
        cryptoFailed("HMAC");
    // Both contexts hold their keys by now, so the derived bytes are wiped from the stack.
    OPENSSL_cleanse(keys, sizeof keys);
}

AesEntryCipher::~AesEntryCipher() = default;

QByteArray AesEntryCipher::randomSalt()
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltBytes) != 1)
        cryptoFailed("Zufallszahlen");
    return salt;
}

void AesEntryCipher::refillKeystream()
{
    auto* blocks = reinterpret_cast<unsigned char*>(keystream_.data());
    for (int offset = 0; offset < kKeystreamBytes; offset += 16) {
        // Increments the counter from byte 0, carrying while a byte wraps to 0; the counter starts
        // all zero, so the first block is 1, and ff 00 ... becomes 00 01 ....
        for (int i = 0; i < 16 && ++counter_[i] == 0; ++i) {
        }
        std::memcpy(blocks + offset, counter_, 16);
    }
    int written = 0;
    if (EVP_EncryptUpdate(ssl_->blocks, blocks, &written, blocks, kKeystreamBytes) != 1 || written != kKeystreamBytes)
        cryptoFailed("AES");
    keystreamUsed_ = 0;
}

void AesEntryCipher::apply(char* data, std::size_t size)
{
    // Decryption authenticates the bytes before the XOR turns them into plaintext, encryption
    // after it, so the MAC covers the encrypted form either way.
    if (direction_ == Direction::Decrypt && EVP_MAC_update(ssl_->mac, reinterpret_cast<const unsigned char*>(data), size) != 1)
        cryptoFailed("HMAC");
    for (std::size_t done = 0; done < size;) {
        // keystreamUsed_ starts at the full size, so the first call refills before any XOR.
        if (keystreamUsed_ == static_cast<std::size_t>(kKeystreamBytes))
            refillKeystream();
        // Takes what is left of the keystream or of the data: 1000 bytes with 65000 of 65536 used
        // go as 536, a refill, then 464.
        const std::size_t step = std::min(size - done, static_cast<std::size_t>(kKeystreamBytes) - keystreamUsed_);
        xorInto(data + done, keystream_.constData() + keystreamUsed_, step);
        keystreamUsed_ += step;
        done += step;
    }
    if (direction_ == Direction::Encrypt && EVP_MAC_update(ssl_->mac, reinterpret_cast<const unsigned char*>(data), size) != 1)
        cryptoFailed("HMAC");
}

QByteArray AesEntryCipher::authenticationCode()
{
    unsigned char code[EVP_MAX_MD_SIZE];
    std::size_t length = 0;
    // Keeps the first 10 of HMAC-SHA1's 20 bytes.
    if (EVP_MAC_final(ssl_->mac, code, &length, sizeof code) != 1 || length < static_cast<std::size_t>(kAuthenticationCodeBytes))
        cryptoFailed("HMAC");
    return QByteArray(reinterpret_cast<const char*>(code), kAuthenticationCodeBytes);
}

}  // namespace platform::archive
