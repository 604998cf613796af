#include "engine/platform/Preferences.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/tables/JsonParse.h"

namespace engine {

Preferences::Preferences(std::filesystem::path file) { Open(std::move(file)); }

namespace {
enum class ReadOutcome { Read, Missing, NotAFile, Failed };

// Reads the file only when it is a regular file. The check is made on the opened descriptor
// (opened without waiting), so a pipe or a device in its place never blocks or streams.
ReadOutcome ReadRegularFile(const std::filesystem::path& path, std::string& out) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errno == ENOENT ? ReadOutcome::Missing : ReadOutcome::Failed;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return ReadOutcome::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return ReadOutcome::NotAFile;
    }
    out.clear();
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return ReadOutcome::Failed;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ReadOutcome::Read;
}
}  // namespace

void Preferences::Open(std::filesystem::path file) {
    file_ = std::move(file);
    values_ = nlohmann::ordered_json::object();
    writable_ = true;
    std::string text;
    switch (ReadRegularFile(file_, text)) {
        case ReadOutcome::Missing:
        case ReadOutcome::Failed: return;
        case ReadOutcome::NotAFile:
            // Something else sits where the file belongs: leave it alone, play on defaults.
            writable_ = false;
            Log::Warning("preferences: " + file_.string() +
                         " is not a regular file; using the defaults, and changes are not stored");
            return;
        case ReadOutcome::Read: break;
    }
    JsonSyntaxError error;
    auto parsed = ParseJsonValue<nlohmann::ordered_json>(text, &error);
    if (!parsed)
        Log::Warning("preferences: " + file_.string() + ": malformed JSON at " + error.Describe() +
                     "; using the defaults");
    else if (!parsed->is_object())
        Log::Warning("preferences: " + file_.string() + " is not a JSON object; using the defaults");
    else
        values_ = std::move(*parsed);
}

int Preferences::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_number_integer()) return defaultValue;
    return it->get<int>();
}

void Preferences::SetInt(const std::string& key, int value) {
    values_[key] = value;
    Save();
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_string()) return defaultValue;
    return it->get<std::string>();
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    Save();
}

bool Preferences::HasKey(const std::string& key) const { return values_.contains(key); }

void Preferences::DeleteKey(const std::string& key) {
    values_.erase(key);
    Save();
}

void Preferences::DeleteAll() {
    values_ = nlohmann::ordered_json::object();
    Save();
}

void Preferences::Save() const {
    if (file_.empty() || !writable_) return;
    if (!WriteFileAtomic(file_, values_.dump(2)))
        Log::Error("preferences could not be written to " + file_.string());
}

}  // namespace engine
