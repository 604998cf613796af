#pragma once
// Files sealed with authenticated encryption (libsodium): a file that was altered, cut short or
// sealed with another password reads as a failure, never as data.
//
// Layout, version 1:
//   "PPSL"  4 bytes   magic
//   0x01    1 byte    version
//   salt    16 bytes  key-derivation salt (Argon2id over the configured password)
//   nonce   24 bytes  fresh for every write
//   box     rest      XSalsa20-Poly1305 of the contents (16-byte tag first)
// The salt stays with a file across writes; the key is derived once per password and salt in a
// run, so a save costs microseconds, not a key derivation.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SealedFile {
public:
    // The password comes from configuration; it is kept only to derive keys and is never logged.
    explicit SealedFile(std::string password);
    ~SealedFile();
    SealedFile(const SealedFile&) = delete;
    SealedFile& operator=(const SealedFile&) = delete;

    // Seals `contents` and writes it atomically (see WriteFileAtomic). False when it failed.
    bool Write(const std::filesystem::path& path, std::string_view contents);
    // The contents, or nothing when the file is missing, unreadable, altered or foreign.
    std::optional<std::string> Read(const std::filesystem::path& path);

    std::string Seal(std::string_view contents);
    std::optional<std::string> Open(std::string_view sealed);

    static constexpr std::size_t kSaltBytes = 16;
    static constexpr std::size_t kKeyBytes = 32;

private:
    using Salt = std::array<unsigned char, kSaltBytes>;
    using Key = std::array<unsigned char, kKeyBytes>;
    bool KeyFor(const Salt& salt, Key& out);

    std::string password_;
    bool haveKey_ = false;
    Salt salt_{};
    Key key_{};
};

}  // namespace engine
