#pragma once
// Files sealed with authenticated encryption (libsodium): a file that was altered, cut short or
// sealed with another password reads as a failure, never as data.
//
// Layout:
//   "PPSL"  4 bytes   magic
//   version 1 byte    how the key is derived from the configured password and the salt:
//                       2  BLAKE2b (libsodium's generic hash) keyed by the salt, with this
//                          layer's own personalisation: microseconds, no memory to speak of
//                       1  Argon2id at libsodium's interactive limits (64 MiB, tens of
//                          milliseconds): files written by earlier builds, still read
//   salt    16 bytes  key-derivation salt
//   nonce   24 bytes  fresh for every write
//   box     rest      XSalsa20-Poly1305 of the contents (16-byte tag first)
// Every write uses version 2, so a version 1 file becomes a version 2 file at its next write.
// The password ships in every copy of the program: stretching it would protect nothing, which
// is why the current derivation is a plain keyed hash. The salt stays with a file across
// writes; a key is derived once per password, salt and version in a run. Reading a version 1
// file costs one Argon2id derivation, which can run on a worker thread while the game starts:
// see Prepare.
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

    // When `path` holds a version 1 file, starts deriving its key on a worker thread, so that
    // the first Read does not wait for the whole derivation; the first operation that needs a
    // key joins the worker. Other files need no preparation (their key takes microseconds).
    // Reading the file's header never blocks (a pipe or a device is not read) and any trouble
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
    static constexpr unsigned char kArgon2idVersion = 1;  // read only
    static constexpr unsigned char kCurrentVersion = 2;   // read and written
    // The current derivation's personalisation of the generic hash: keys of this layer are
    // never keys of anything else.
    static constexpr std::array<unsigned char, 16> kKeyPersonal = {'P', 'i', 'l', 'e', 'P', 'l', 'a', 't',
                                                                   'e', 'S', 'e', 'a', 'l', 'K', 'e', 'y'};

    // The format version of sealed bytes, or 0 when they are no sealed file this layer reads.
    static unsigned char VersionOf(std::string_view sealed);

private:
    using Salt = std::array<unsigned char, kSaltBytes>;
    using Key = std::array<unsigned char, kKeyBytes>;
    struct Pending;
    // A key kept for one salt and version.
    struct KeptKey {
        bool have = false;
        Salt salt{};
        Key key{};
    };
    bool KeyFor(const Salt& salt, unsigned char version, Key& out);
    bool Derive(const Salt& salt, unsigned char version, Key& out) const;
    KeptKey& Kept(unsigned char version) { return version == kArgon2idVersion ? argon2idKey_ : key_; }
    // Joins a prepared derivation and keeps its key, unless a key is kept already.
    void TakePrepared();
    // Why Open refused `sealed`, or nothing when it opens; `keyFailed` tells a key that could
    // not be derived (which says nothing about the file) from a file that is no sealed file.
    std::optional<std::string> OpenInto(std::string_view sealed, std::string& plain, bool& keyFailed);

    std::string password_;
    bool haveSalt_ = false;  // salt_ is the salt of the file last read or written
    Salt salt_{};
    KeptKey key_;          // current version
    KeptKey argon2idKey_;  // version 1, while such a file is read
    std::unique_ptr<Pending> pending_;
};

}  // namespace engine
