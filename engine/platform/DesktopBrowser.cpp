/*
 * Hands web addresses to the desktop's opener as separate processes and keeps track of them until
 * they end. Open records each started process in running_, and TakeFailures polls that list
 * without blocking, dropping finished entries. It has to be called from time to time, since
 * finished children stay zombies until then. Where there is no spawn support, Open returns false.
 */
#include "engine/platform/DesktopBrowser.h"

#include <cstdlib>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#define PILEPLATE_HAS_SPAWN 1
#endif

namespace engine {

namespace {
#ifdef __APPLE__
constexpr const char* kOpener = "open";
#else
constexpr const char* kOpener = "xdg-open";
#endif
}  // namespace

DesktopBrowser::DesktopBrowser(std::filesystem::path program) : program_(std::move(program)) {
    if (program_.empty()) {
        const char* path = std::getenv("PATH");
        program_ = FindProgram(kOpener, path ? path : "");
    }
}

// Collects the openers that have already finished and does not wait for the rest.
DesktopBrowser::~DesktopBrowser() { TakeFailures(); }

bool DesktopBrowser::IsWebAddress(const std::string& url) {
    for (const char* scheme : {"https://", "http://"}) {
        std::string s = scheme;
        // A bare scheme with nothing after it is refused. The required prefix also means the
        // opener cannot mistake the address for a command-line option.
        if (url.size() > s.size() && url.compare(0, s.size(), s) == 0) return true;
    }
    return false;
}

std::filesystem::path DesktopBrowser::FindProgram(const std::string& name, const std::string& path) {
#ifdef PILEPLATE_HAS_SPAWN
    std::size_t start = 0;
    // Splits at colons: "/a:/b" yields "/a", then "/b", then start passes the end. Empty entries,
    // which a shell reads as the current folder, are skipped.
    while (start <= path.size()) {
        std::size_t end = path.find(':', start);
        if (end == std::string::npos) end = path.size();
        std::string dir = path.substr(start, end - start);
        if (!dir.empty()) {
            std::filesystem::path candidate = std::filesystem::path(dir) / name;
            std::error_code ec;
            // Folders usually carry the execute bit too, so access() alone would accept one.
            if (std::filesystem::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        start = end + 1;
    }
#else
    (void)name;
    (void)path;
#endif
    return {};
}

bool DesktopBrowser::Open(const std::string& url) {
    if (program_.empty() || !IsWebAddress(url)) return false;
#ifdef PILEPLATE_HAS_SPAWN
    posix_spawn_file_actions_t files;
    if (posix_spawn_file_actions_init(&files) != 0) return false;
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // argv needs writable char pointers, hence the local copies.
    std::string program = program_.string();
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawn(&pid, program.c_str(), &files, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) return false;
    // A successful spawn says only that a process began; whether the page opened is known from its
    // exit status later.
    running_.emplace_back(static_cast<int>(pid), url);
    return true;
#else
    return false;
#endif
}

std::vector<std::string> DesktopBrowser::TakeFailures() {
    std::vector<std::string> failed;
#ifdef PILEPLATE_HAS_SPAWN
    for (auto it = running_.begin(); it != running_.end();) {
        int status = 0;
        // WNOHANG makes this return 0 at once for an opener still running, which then stays in the
        // list.
        pid_t r = ::waitpid(static_cast<pid_t>(it->first), &status, WNOHANG);
        if (r == 0) {
            ++it;
            continue;
        }
        // Gone (or not ours any more): a clean exit opened the page, anything else did not.
        bool opened = r > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!opened) failed.push_back(it->second);
        it = running_.erase(it);
    }
#endif
    return failed;
}

}  // namespace engine
