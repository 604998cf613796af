/*
 * Encrypts whole contents with a key derived from a password, and checks and decrypts them again.
 * Write seals in memory and hands the result to the atomic file writer; Load reads the file, then
 * OpenInto picks the derivation by the version in the header. Both get their key from KeyFor,
 * which keeps the last key of each version and remembers the salt for the next Seal. Prepare can
 * start the slow Argon2id derivation early on a worker thread, and KeyFor collects it. No method
 * here takes a lock.
 */
#include "engine/platform/SealedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sodium.h>

#include <cstring>
#include <stdexcept>
#include <thread>

#include "engine/platform/Files.h"

namespace engine {
namespace {
constexpr char kMagic[4] = {'P', 'P', 'S', 'L'};
// Magic, version byte, salt and nonce: 4 + 1 + 16 + 24 = 45 bytes. The authentication tag and the
// encrypted contents follow.
constexpr std::size_t kHeader = 4 + 1 + SealedFile::kSaltBytes + crypto_secretbox_NONCEBYTES;
// libsodium takes these buffers as bare pointers without a length, so a size that differs would
// make it read or write past their ends. One salt size has to fit both derivations.
static_assert(SealedFile::kSaltBytes == crypto_pwhash_SALTBYTES);
static_assert(SealedFile::kSaltBytes == crypto_generichash_blake2b_SALTBYTES);
static_assert(SealedFile::kKeyBytes == crypto_secretbox_KEYBYTES);
static_assert(SealedFile::kKeyPersonal.size() == crypto_generichash_blake2b_PERSONALBYTES);

void EnsureSodium() {
    // sodium_init gives 1 when the library is already running, so only a negative result is a
    // failure. The static keeps the answer for the whole process.
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium could not start");
}

// The caller must provide at least 5 bytes. An unknown version gives 0, just as a wrong magic
// does.
unsigned char HeaderVersion(const unsigned char* p) {
    if (std::memcmp(p, kMagic, 4) != 0) return 0;
    if (p[4] != SealedFile::kArgon2idVersion && p[4] != SealedFile::kCurrentVersion) return 0;
    return p[4];
}

// The version and salt in the header of the regular file at `path`, read without blocking and
// without the file layer's test hooks (this runs before the profile is read); 0 when there is
// no sealed file there.
unsigned char ReadHeader(const std::filesystem::path& path, unsigned char* salt) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    // The path may have changed since the stat, so O_NONBLOCK keeps a pipe from holding up the
    // open, and the fstat below checks the file that was really opened.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return 0;
    unsigned char head[5 + SealedFile::kSaltBytes];
    std::size_t got = 0;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // A read may return fewer bytes than asked for. An interrupted one is repeated; the end of the
    // file or an error leaves got short, which is refused below.
    while (ok && got < sizeof head) {
        ssize_t n = ::read(fd, head + got, sizeof head - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (!ok || got < sizeof head) return 0;
    unsigned char version = HeaderVersion(head);
    if (version != 0) std::memcpy(salt, head + 5, SealedFile::kSaltBytes);
    return version;
}
}  // namespace

// A version 1 derivation running on a worker thread: the salt it derives for, and its key once
// joined.
struct SealedFile::Pending {
    Salt salt{};
    Key key{};
    bool ok = false;
    std::thread worker;

    ~Pending() {
        // The worker writes into key, so it must finish before the key is wiped; destroying a
        // thread that is still joinable would also end the program.
        if (worker.joinable()) worker.join();
        sodium_memzero(key.data(), key.size());
    }
};

SealedFile::SealedFile(std::string password) : password_(std::move(password)) { EnsureSodium(); }

SealedFile::~SealedFile() {
    // Must come before the password is wiped, since the worker reads it.
    pending_.reset();  // joins a derivation still running
    sodium_memzero(key_.key.data(), key_.key.size());
    sodium_memzero(argon2idKey_.key.data(), argon2idKey_.key.size());
    sodium_memzero(password_.data(), password_.size());
}

unsigned char SealedFile::VersionOf(std::string_view sealed) {
    // The smallest sealed file, one with empty contents, has 45 + 16 = 61 bytes.
    if (sealed.size() < kHeader + crypto_secretbox_MACBYTES) return 0;
    return HeaderVersion(reinterpret_cast<const unsigned char*>(sealed.data()));
}

// Returns without waiting for the derivation. It does nothing when an Argon2id key is already
// kept, when a worker exists, or when the file is not of that version.
void SealedFile::Prepare(const std::filesystem::path& path) {
    if (argon2idKey_.have || pending_) return;
    Salt salt{};
    if (ReadHeader(path, salt.data()) != kArgon2idVersion) return;
    auto pending = std::make_unique<Pending>();
    // The object stays at this heap address when the unique_ptr moves into pending_, so the
    // worker's pointer remains valid.
    Pending* p = pending.get();
    p->salt = salt;
    // The worker touches only *p and reads password_, which nothing changes while it runs.
    pending->worker = std::thread([this, p] { p->ok = Derive(p->salt, kArgon2idVersion, p->key); });
    pending_ = std::move(pending);
}

// Waits for the worker; its results may be read only after the join. If the derivation failed
// nothing is kept, and KeyFor derives the key again on the calling thread.
void SealedFile::TakePrepared() {
    if (!pending_) return;
    pending_->worker.join();
    if (pending_->ok && !argon2idKey_.have) {
        argon2idKey_.salt = pending_->salt;
        argon2idKey_.key = pending_->key;
        argon2idKey_.have = true;
    }
    pending_.reset();
}

bool SealedFile::Derive(const Salt& salt, unsigned char version, Key& out) const {
    // The limits and the algorithm are part of the file format: changing one gives another key,
    // and existing files of this version would no longer open.
    if (version == kArgon2idVersion)
        return crypto_pwhash(out.data(), out.size(), password_.data(), password_.size(), salt.data(),
                             crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                             crypto_pwhash_ALG_ARGON2ID13) == 0;
    // The password is hashed as the message with no hash key; the salt and kKeyPersonal go in as
    // separate parameters, and both shape the result.
    return crypto_generichash_blake2b_salt_personal(out.data(), out.size(),
                                                    reinterpret_cast<const unsigned char*>(password_.data()),
                                                    password_.size(), nullptr, 0, salt.data(), kKeyPersonal.data()) == 0;
}

bool SealedFile::KeyFor(const Salt& salt, unsigned char version, Key& out) {
    if (version == kArgon2idVersion) TakePrepared();
    KeptKey& kept = Kept(version);
    // A key fits only the salt it was derived with, so a file with another salt causes a new
    // derivation that replaces the kept key.
    if (!kept.have || kept.salt != salt) {
        // Derived into a local, so a failure leaves the kept key and its salt as they were.
        Key key;
        if (!Derive(salt, version, key)) return false;
        kept.salt = salt;
        kept.key = key;
        kept.have = true;
        sodium_memzero(key.data(), key.size());
    }
    out = kept.key;
    // The next Seal reuses this salt, so saving after a load needs no new salt and at most one
    // derivation for the current version.
    salt_ = salt;
    haveSalt_ = true;
    return true;
}

std::string SealedFile::Seal(std::string_view contents) {
    Salt salt = salt_;
    if (!haveSalt_) randombytes_buf(salt.data(), salt.size());
    Key key;
    if (!KeyFor(salt, kCurrentVersion, key)) throw std::runtime_error("key derivation failed");
    // 100 bytes of contents give 45 + 16 + 100 = 161 bytes.
    std::string out(kHeader + crypto_secretbox_MACBYTES + contents.size(), '\0');
    auto* p = reinterpret_cast<unsigned char*>(out.data());
    std::memcpy(p, kMagic, 4);
    p[4] = kCurrentVersion;
    std::memcpy(p + 5, salt.data(), salt.size());
    unsigned char* nonce = p + 5 + salt.size();
    // The key is reused from one seal to the next, so each needs a fresh nonce: repeating one
    // under the same key would expose how the contents relate.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(p + kHeader, reinterpret_cast<const unsigned char*>(contents.data()),
                          contents.size(), nonce, key.data());
    sodium_memzero(key.data(), key.size());
    return out;
}

// The result is the reason for a failure, and nullopt means success. keyFailed separates a key
// that could not be derived from a fault in the data.
std::optional<std::string> SealedFile::OpenInto(std::string_view sealed, std::string& plain, bool& keyFailed) {
    keyFailed = false;
    if (sealed.size() < kHeader + crypto_secretbox_MACBYTES) return "too short to be a sealed file";
    const unsigned char version = VersionOf(sealed);
    if (version == 0) return "not a sealed file of this kind";
    auto* p = reinterpret_cast<const unsigned char*>(sealed.data());
    Salt salt;
    std::memcpy(salt.data(), p + 5, salt.size());
    const unsigned char* nonce = p + 5 + salt.size();
    Key key;
    if (!KeyFor(salt, version, key)) {
        keyFailed = true;
        return "its key could not be derived (out of memory?)";
    }
    std::size_t boxLen = sealed.size() - kHeader;
    // The length check above keeps this from wrapping: 161 sealed bytes give a box of 116 and
    // contents of 100.
    plain.assign(boxLen - crypto_secretbox_MACBYTES, '\0');
    int rc = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), p + kHeader,
                                        boxLen, nonce, key.data());
    sodium_memzero(key.data(), key.size());
    if (rc != 0) {
        plain.clear();
        return "it failed its integrity check (altered, damaged or sealed with another password)";
    }
    return std::nullopt;
}

std::optional<std::string> SealedFile::Open(std::string_view sealed) {
    std::string plain;
    bool keyFailed = false;
    // A returned reason means failure, so it turns into an empty result here.
    if (OpenInto(sealed, plain, keyFailed)) return std::nullopt;
    return plain;
}

bool SealedFile::Write(const std::filesystem::path& path, std::string_view contents, std::string* error) {
    try {
        // Seal finishes before the file is touched, so an exception from it leaves the old file in
        // place.
        return WriteFileAtomic(path, Seal(contents), error);
    } catch (const std::exception& e) {
        if (error) *error = "cannot seal " + path.string() + ": " + e.what();
        return false;
    }
}

SealedFile::ReadResult SealedFile::Load(const std::filesystem::path& path, std::size_t maxBytes) {
    using Status = ReadResult::Status;
    ReadResult r;
    FileRead file = ReadRegularFile(path, maxBytes);
    if (file.status == FileRead::Status::Missing) return r;
    if (!file.Ok()) {
        r.status = Status::Unreadable;
        r.error = std::move(file.error);
        return r;
    }
    bool keyFailed = false;
    if (auto why = OpenInto(file.bytes, r.contents, keyFailed)) {
        // A failed derivation says nothing about the file, so it is not reported as damage.
        r.status = keyFailed ? Status::Unreadable : Status::Damaged;
        r.error = path.string() + ": " + *why;
        return r;
    }
    r.status = Status::Ok;
    return r;
}

std::optional<std::string> SealedFile::Read(const std::filesystem::path& path) {
    ReadResult r = Load(path);
    if (r.status != ReadResult::Status::Ok) return std::nullopt;
    // Returning a member does not move it by itself; without std::move the contents would be
    // copied.
    return std::move(r.contents);
}

}  // namespace engine
