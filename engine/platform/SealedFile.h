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
// run, so a save costs microseconds, not a key derivation. The one derivation of a run (tens of
// milliseconds by design) can run on a worker thread while the game starts: see Prepare.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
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

    // Starts deriving, on a worker thread, the key that the first Read of `path` (or, when
    // there is no sealed file there, the first Write) needs, so that it does not wait for the
    // whole derivation. The first operation that needs a key joins the worker. Reading the
    // file's header there never blocks (a pipe or a device is not read) and any trouble
    // only means the key is derived on the caller's thread after all.
    void Prepare(const std::filesystem::path& path);

    // What reading a sealed file gave.
    struct ReadResult {
        enum class Status {
            Ok,          // `contents` holds what was sealed
            Missing,     // no file
            Unreadable,  // the file could not be read whole, or no key could be derived;
                         // nothing is known about its contents
            Damaged,     // read whole, and it is no file sealed with this password
        };
        Status status = Status::Missing;
        std::string contents;
        std::string error;  // why, for a failure
    };
    // Reads and opens the file. A file larger than `maxBytes` is unreadable and is not read.
    ReadResult Load(const std::filesystem::path& path,
                    std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

    // Seals `contents` and writes it atomically (see WriteFileAtomic). False when it failed;
    // `error`, when given, then says why.
    bool Write(const std::filesystem::path& path, std::string_view contents, std::string* error = nullptr);
    // The contents, or nothing when the file is missing, unreadable, altered or foreign.
    std::optional<std::string> Read(const std::filesystem::path& path);

    std::string Seal(std::string_view contents);
    std::optional<std::string> Open(std::string_view sealed);

    static constexpr std::size_t kSaltBytes = 16;
    static constexpr std::size_t kKeyBytes = 32;

private:
    using Salt = std::array<unsigned char, kSaltBytes>;
    using Key = std::array<unsigned char, kKeyBytes>;
    struct Pending;
    bool KeyFor(const Salt& salt, Key& out);
    bool Derive(const Salt& salt, Key& out) const;
    // Joins a prepared derivation and keeps its key, unless a key is kept already.
    void TakePrepared();
    // Why Open refused `sealed`, or nothing when it opens; `keyFailed` tells a key that could
    // not be derived (which says nothing about the file) from a file that is no sealed file.
    std::optional<std::string> OpenInto(std::string_view sealed, std::string& plain, bool& keyFailed);

    std::string password_;
    bool haveKey_ = false;
    Salt salt_{};
    Key key_{};
    std::unique_ptr<Pending> pending_;
};

}  // namespace engine
