/*
 * Reads, replaces, appends to and moves files, reporting failures as text or status and refusing
 * pipes, devices and folders where a regular file is expected. Each step first asks Fault, so an
 * installed hook can make it fail with a chosen errno that takes the same way out as a real one.
 * Replacing goes through a temporary file in a fixed order: write, sync, close, rename, sync the
 * folder. Until the rename succeeds, the old content stays in place.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A function-local static is built on first use, so the hook can be set during static
// initialisation in other files.
FileFaultHook& Hook() {
    static FileFaultHook hook;
    return hook;
}

// The injected error of a step, or 0.
int Fault(FileStep step, const std::filesystem::path& path) {
    const FileFaultHook& hook = Hook();
    return hook ? hook(step, path) : 0;
}

std::string Reason(const char* what, const std::filesystem::path& path, int err) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(err);
}

FileRead Unreadable(std::string error) {
    FileRead r;
    r.status = FileRead::Status::Unreadable;
    r.error = std::move(error);
    return r;
}

}  // namespace

// Having no default case lets compilers warn when a new step lacks a name; the final return covers
// values outside the enum.
const char* FileStepName(FileStep step) {
    switch (step) {
        case FileStep::OpenForRead: return "open for read";
        case FileStep::Read: return "read";
        case FileStep::CreateTemp: return "create temporary";
        case FileStep::WriteTemp: return "write temporary";
        case FileStep::SyncTemp: return "sync temporary";
        case FileStep::Rename: return "rename";
        case FileStep::SyncFolder: return "sync folder";
        case FileStep::OpenToAppend: return "open to append";
        case FileStep::Append: return "append";
        case FileStep::RollOver: return "roll over";
        case FileStep::MoveAside: return "move aside";
    }
    return "?";
}

// An empty hook turns fault injection off.
void SetFileFaultHook(FileFaultHook hook) { Hook() = std::move(hook); }

FileRead ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // An absent file gives a default FileRead with no error text, so callers can tell it from
        // one that exists but cannot be read.
        if (errno == ENOENT) return {};
        return Unreadable(Reason("cannot look at", path, errno));
    }
    // Checked before opening: opening a pipe for reading would wait for a writer.
    if (!S_ISREG(st.st_mode)) return Unreadable(path.string() + " is not a regular file");
    int fd = -1;
    // The injected error is put in errno with fd left at -1, so the check below treats it like a
    // failed open; an injected ENOENT reads as an absent file.
    if (int err = Fault(FileStep::OpenForRead, path)) {
        errno = err;
    } else {
        // O_NONBLOCK matters if a pipe took the path after the check above: the open returns at
        // once and the second check refuses it.
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }
    if (fd < 0) {
        if (errno == ENOENT) return {};
        return Unreadable(Reason("cannot open", path, errno));
    }
    // Closes the descriptor on every return below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // Again on what was opened, in case the path changed in between.
    if (::fstat(fd, &st) != 0) return Unreadable(Reason("cannot look at", path, errno));
    if (!S_ISREG(st.st_mode)) return Unreadable(path.string() + " is not a regular file");
    // The negative test comes first, because the cast would turn such a size into a huge number.
    if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > maxBytes)
        return Unreadable(path.string() + " is " + std::to_string(st.st_size) + " bytes, more than the " +
                          std::to_string(maxBytes) + " it may have");
    if (int err = Fault(FileStep::Read, path)) return Unreadable(Reason("cannot read", path, err));

    FileRead r;
    r.status = FileRead::Status::Ok;
    // Only a hint: the loop reads to the end of the file, whatever size was reported.
    r.bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buf[16384];
    while (true) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            // A signal interrupted the call before any data came, so it is simply tried again.
            if (errno == EINTR) continue;
            return Unreadable(Reason("cannot read", path, errno));
        }
        if (n == 0) break;
        // r.bytes never exceeds maxBytes, so the subtraction cannot wrap, whereas adding the sizes
        // could overflow under a very large limit. With limit 100 and 90 bytes held, a read of 20
        // is refused.
        if (static_cast<std::size_t>(n) > maxBytes - r.bytes.size())  // it grew while being read
            return Unreadable(path.string() + " is more than the " + std::to_string(maxBytes) +
                              " bytes it may have");
        r.bytes.append(buf, static_cast<std::size_t>(n));
    }
    return r;
}

// Absent and unreadable both become nullopt here; use ReadRegularFile where the difference
// matters.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    FileRead r = ReadRegularFile(path);
    if (!r.Ok()) return std::nullopt;
    return std::move(r.bytes);
}

namespace {

// What sits at a path, for a message: "a pipe", "a folder", ...
const char* KindOf(mode_t mode) {
    if (S_ISREG(mode)) return "a regular file";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    // Reachable only from ClearTemp, which uses lstat; the other callers follow links and see the
    // target's kind.
    if (S_ISLNK(mode)) return "a link";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

// Refuses a path that holds something other than a regular file (following links, so a link
// to a file is the file and a link to a device is the device). An absent path passes.
bool IsAbsentOrRegular(const std::filesystem::path& path, std::string& why) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return true;  // open says why it fails
    why = path.string() + " is not a regular file (it is " + KindOf(st.st_mode) + "); it is left as it is";
    return false;
}

// Writes all of `bytes` to `fd`.
int WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // write() may take fewer bytes than asked: if 4 of 10 are taken, the next round starts 4
        // further on with 6 left. The result is 0 or the errno of the failure.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return 0;
}

// Clears the temporary path of an atomic write: a leftover of an interrupted write goes
// silently, anything else that is no folder goes with a warning. False for a folder.
bool ClearTemp(const std::filesystem::path& tmp, std::string& why) {
    struct stat st {};
    // lstat judges a link itself, so the unlink below removes the link and leaves its target
    // alone.
    if (::lstat(tmp.c_str(), &st) != 0) return true;
    if (S_ISDIR(st.st_mode)) {
        why = "cannot create " + tmp.string() + ": it is a folder, not a regular file; not written";
        return false;
    }
    // ENOENT means somebody else has just removed it, which is as good as removing it here.
    if (::unlink(tmp.c_str()) != 0 && errno != ENOENT) {
        why = Reason("cannot replace", tmp, errno);
        return false;
    }
    if (!S_ISREG(st.st_mode))
        Log::Warning(tmp.string() + " was " + KindOf(st.st_mode) +
                     ", not a regular file; it is replaced by the temporary file of this write");
    return true;
}

}  // namespace

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error, FileSync sync) {
    auto fail = [&](const char* what, const std::filesystem::path& on, int err) {
        if (error) *error = Reason(what, on, err);
        return false;
    };
    auto refuse = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    std::error_code ec;
    // The error code is ignored because a folder that could not be made shows up as a failed
    // create below, with its reason.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::string why;
    // Must come before the rename, which would silently replace a pipe or device at this path.
    if (!IsAbsentOrRegular(path, why)) return refuse(std::move(why));
    // The temporary file sits beside the target because a rename is atomic only within one file
    // system.
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    int fd = -1;
    if (int err = Fault(FileStep::CreateTemp, path)) {
        errno = err;
    } else {
        if (!ClearTemp(tmp, why)) return refuse(std::move(why));
        // A new file or nothing: never a link followed, never a pipe waited on.
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    }
    if (fd < 0) return fail("cannot create", tmp, errno);
    // The error number comes in by value, since close() and remove() may change errno before the
    // message is built.
    auto drop = [&](const char* what, int err) {
        ::close(fd);
        std::filesystem::remove(tmp, ec);
        return fail(what, tmp, err);
    };
    if (int err = Fault(FileStep::WriteTemp, path)) return drop("cannot write", err);
    if (int err = WriteAll(fd, bytes)) return drop("cannot write", err);
    // Syncing before the rename keeps a power cut from leaving the final name on a file whose data
    // never reached the disk.
    if (sync == FileSync::Durable) {
        if (int err = Fault(FileStep::SyncTemp, path)) return drop("cannot sync", err);
        if (::fsync(fd) != 0) return drop("cannot sync", errno);
    }
    // Some file systems report a failed write only at close. This does not go through drop, which
    // would close the descriptor a second time.
    if (::close(fd) != 0) {
        int err = errno;
        std::filesystem::remove(tmp, ec);
        return fail("cannot close", tmp, err);
    }
    int renameErr = Fault(FileStep::Rename, path);
    if (!renameErr && ::rename(tmp.c_str(), path.c_str()) != 0) renameErr = errno;
    if (renameErr) {
        std::filesystem::remove(tmp, ec);
        return fail("cannot rename the temporary file over", path, renameErr);
    }
    // Sync the folder so the rename itself survives a power cut. The file is written either
    // way; a folder that cannot be synced (some file systems refuse) is not a failed write.
    if (sync == FileSync::Durable && Fault(FileStep::SyncFolder, path) == 0) {
        std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
        int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }
    return true;
}

bool AppendToFile(const std::filesystem::path& path, std::string_view bytes, std::string* error,
                  std::size_t rollOverAt) {
    auto refuse = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    std::string why;
    if (!IsAbsentOrRegular(path, why)) return refuse(std::move(why));
    struct stat st {};
    // With a limit of 100, a file of 90 and 20 new bytes, 110 is too many, so the file becomes
    // ".1", replacing any earlier one, and a new file is started. A total of exactly 100 still
    // fits. An empty file is not rolled over, so one oversized entry goes in whole.
    if (::stat(path.c_str(), &st) == 0 && st.st_size > 0 &&
        static_cast<std::uintmax_t>(st.st_size) + bytes.size() > rollOverAt) {
        std::filesystem::path old = path;
        old += ".1";
        int err = Fault(FileStep::RollOver, path);
        if (!err && ::rename(path.c_str(), old.c_str()) != 0) err = errno;
        // When the roll-over fails, nothing is appended and the file keeps its name and content.
        if (err) return refuse(Reason("cannot roll over", path, err) + " (to " + old.string() + ")");
    }
    int fd = -1;
    if (int err = Fault(FileStep::OpenToAppend, path)) {
        errno = err;
    } else {
        // O_APPEND puts each write at the current end of the file, even if another process has
        // added to it. The mode applies only when the file is created.
        fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    }
    if (fd < 0) return refuse(Reason("cannot open", path, errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // Again on what was opened, in case the path changed in between.
    if (::fstat(fd, &st) != 0) return refuse(Reason("cannot look at", path, errno));
    if (!S_ISREG(st.st_mode))
        return refuse(path.string() + " is not a regular file (it is " + KindOf(st.st_mode) + "); it is left as it is");
    int err = Fault(FileStep::Append, path);
    // An error partway can leave some of the bytes in the file, so false does not mean that the
    // file is unchanged.
    if (!err) err = WriteAll(fd, bytes);
    if (err) return refuse(Reason("cannot write", path, err));
    return true;
}

bool KeepAside(const std::filesystem::path& path, const std::string& suffix, std::string* error) {
    std::filesystem::path aside = path;
    aside += suffix;
    int err = Fault(FileStep::MoveAside, path);
    // An existing file under the suffixed name is replaced. A missing source is an error here.
    if (!err && ::rename(path.c_str(), aside.c_str()) != 0) err = errno;
    if (err) {
        // Holds only the system's reason, without the path, unlike the messages of the other
        // functions.
        if (error) *error = std::strerror(err);
        return false;
    }
    return true;
}

}  // namespace engine
