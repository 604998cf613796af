#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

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

const char* FileStepName(FileStep step) {
    switch (step) {
        case FileStep::OpenForRead: return "open for read";
        case FileStep::Read: return "read";
        case FileStep::CreateTemp: return "create temporary";
        case FileStep::WriteTemp: return "write temporary";
        case FileStep::SyncTemp: return "sync temporary";
        case FileStep::Rename: return "rename";
        case FileStep::SyncFolder: return "sync folder";
    }
    return "?";
}

void SetFileFaultHook(FileFaultHook hook) { Hook() = std::move(hook); }

FileRead ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return {};
        return Unreadable(Reason("cannot look at", path, errno));
    }
    // Checked before opening: opening a pipe for reading would wait for a writer.
    if (!S_ISREG(st.st_mode)) return Unreadable(path.string() + " is not a regular file");
    int fd = -1;
    if (int err = Fault(FileStep::OpenForRead, path)) {
        errno = err;
    } else {
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }
    if (fd < 0) {
        if (errno == ENOENT) return {};
        return Unreadable(Reason("cannot open", path, errno));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // Again on what was opened, in case the path changed in between.
    if (::fstat(fd, &st) != 0) return Unreadable(Reason("cannot look at", path, errno));
    if (!S_ISREG(st.st_mode)) return Unreadable(path.string() + " is not a regular file");
    if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > maxBytes)
        return Unreadable(path.string() + " is " + std::to_string(st.st_size) + " bytes, more than the " +
                          std::to_string(maxBytes) + " it may have");
    if (int err = Fault(FileStep::Read, path)) return Unreadable(Reason("cannot read", path, err));

    FileRead r;
    r.status = FileRead::Status::Ok;
    r.bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buf[16384];
    while (true) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Unreadable(Reason("cannot read", path, errno));
        }
        if (n == 0) break;
        if (static_cast<std::size_t>(n) > maxBytes - r.bytes.size())  // it grew while being read
            return Unreadable(path.string() + " is more than the " + std::to_string(maxBytes) +
                              " bytes it may have");
        r.bytes.append(buf, static_cast<std::size_t>(n));
    }
    return r;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    FileRead r = ReadRegularFile(path);
    if (!r.Ok()) return std::nullopt;
    return std::move(r.bytes);
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
    auto fail = [&](const char* what, const std::filesystem::path& on, int err) {
        if (error) *error = Reason(what, on, err);
        return false;
    };
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    int fd = -1;
    if (int err = Fault(FileStep::CreateTemp, path)) {
        errno = err;
    } else {
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    }
    if (fd < 0) return fail("cannot create", tmp, errno);
    auto drop = [&](const char* what, int err) {
        ::close(fd);
        std::filesystem::remove(tmp, ec);
        return fail(what, tmp, err);
    };
    if (int err = Fault(FileStep::WriteTemp, path)) return drop("cannot write", err);
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return drop("cannot write", errno);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (int err = Fault(FileStep::SyncTemp, path)) return drop("cannot sync", err);
    if (::fsync(fd) != 0) return drop("cannot sync", errno);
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
    if (Fault(FileStep::SyncFolder, path) == 0) {
        std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
        int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }
    return true;
}

}  // namespace engine
