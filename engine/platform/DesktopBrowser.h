#pragma once
// Opening a web page on the desktop: the desktop's opener program (xdg-open; `open` on macOS),
// found on PATH, started with the address as its one argument (no shell ever sees it), its
// output sent to /dev/null, and not waited for. Openers that have finished are reaped by
// TakeFailures, which tells which addresses the desktop could not open (the opener exited with
// a failure, as xdg-open does where no browser is set up).
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class DesktopBrowser {
public:
    // The opener found on PATH, or `program` when one is given (tests).
    explicit DesktopBrowser(std::filesystem::path program = {});
    ~DesktopBrowser();
    DesktopBrowser(const DesktopBrowser&) = delete;
    DesktopBrowser& operator=(const DesktopBrowser&) = delete;

    // Empty when the desktop has no opener.
    const std::filesystem::path& Program() const { return program_; }
    // Starts the opener for a web address (http or https). False when there is no opener, the
    // address is not a web address, or the opener could not be started.
    bool Open(const std::string& url);
    // The addresses whose opener has finished with a failure since the last call.
    std::vector<std::string> TakeFailures();
    // Openers started and not yet seen to finish.
    std::size_t Running() const { return running_.size(); }

    static bool IsWebAddress(const std::string& url);
    // The first executable of that name in the folders of `path` (a PATH value); empty if none.
    static std::filesystem::path FindProgram(const std::string& name, const std::string& path);

private:
    std::filesystem::path program_;
    std::vector<std::pair<int, std::string>> running_;  // process id, address
};

}  // namespace engine
