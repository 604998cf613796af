#include "engine/platform/SealedFile.h"

#include <sodium.h>

#include <cstring>
#include <stdexcept>

#include "engine/platform/Files.h"

namespace engine {
namespace {
constexpr char kMagic[4] = {'P', 'P', 'S', 'L'};
constexpr unsigned char kVersion = 1;
constexpr std::size_t kHeader = 4 + 1 + SealedFile::kSaltBytes + crypto_secretbox_NONCEBYTES;
static_assert(SealedFile::kSaltBytes == crypto_pwhash_SALTBYTES);
static_assert(SealedFile::kKeyBytes == crypto_secretbox_KEYBYTES);

void EnsureSodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium could not start");
}
}  // namespace

SealedFile::SealedFile(std::string password) : password_(std::move(password)) { EnsureSodium(); }

SealedFile::~SealedFile() {
    sodium_memzero(key_.data(), key_.size());
    sodium_memzero(password_.data(), password_.size());
}

bool SealedFile::KeyFor(const Salt& salt, Key& out) {
    if (haveKey_ && salt == salt_) {
        out = key_;
        return true;
    }
    if (crypto_pwhash(out.data(), out.size(), password_.data(), password_.size(), salt.data(),
                      crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                      crypto_pwhash_ALG_ARGON2ID13) != 0)
        return false;
    salt_ = salt;
    key_ = out;
    haveKey_ = true;
    return true;
}

std::string SealedFile::Seal(std::string_view contents) {
    Salt salt = salt_;
    if (!haveKey_) randombytes_buf(salt.data(), salt.size());
    Key key;
    if (!KeyFor(salt, key)) throw std::runtime_error("key derivation failed");
    std::string out(kHeader + crypto_secretbox_MACBYTES + contents.size(), '\0');
    auto* p = reinterpret_cast<unsigned char*>(out.data());
    std::memcpy(p, kMagic, 4);
    p[4] = kVersion;
    std::memcpy(p + 5, salt.data(), salt.size());
    unsigned char* nonce = p + 5 + salt.size();
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(p + kHeader, reinterpret_cast<const unsigned char*>(contents.data()),
                          contents.size(), nonce, key.data());
    sodium_memzero(key.data(), key.size());
    return out;
}

std::optional<std::string> SealedFile::Open(std::string_view sealed) {
    if (sealed.size() < kHeader + crypto_secretbox_MACBYTES) return std::nullopt;
    auto* p = reinterpret_cast<const unsigned char*>(sealed.data());
    if (std::memcmp(p, kMagic, 4) != 0 || p[4] != kVersion) return std::nullopt;
    Salt salt;
    std::memcpy(salt.data(), p + 5, salt.size());
    const unsigned char* nonce = p + 5 + salt.size();
    Key key;
    if (!KeyFor(salt, key)) return std::nullopt;
    std::size_t boxLen = sealed.size() - kHeader;
    std::string plain(boxLen - crypto_secretbox_MACBYTES, '\0');
    int rc = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), p + kHeader,
                                        boxLen, nonce, key.data());
    sodium_memzero(key.data(), key.size());
    if (rc != 0) return std::nullopt;
    return plain;
}

bool SealedFile::Write(const std::filesystem::path& path, std::string_view contents) {
    try {
        return WriteFileAtomic(path, Seal(contents));
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<std::string> SealedFile::Read(const std::filesystem::path& path) {
    auto bytes = ReadFile(path);
    if (!bytes) return std::nullopt;
    return Open(*bytes);
}

}  // namespace engine
