#pragma once
// The engine log: every hook, callback and detached flow reports its errors here.
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    // Logs the exception currently being handled (call from a catch block), or `context` alone.
    static void Exception(std::string_view context);
    static void Exception(const std::exception_ptr& error, std::string_view context = {});
    static void Write(LogLevel level, std::string_view message);

    // Sinks receive every entry; the default sink prints to stderr unless muted.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static void SetConsoleEnabled(bool enabled);

    static const char* LevelName(LogLevel level);
};

// Collects log entries while alive; tests use it to see what the engine reported.
class LogCapture {
public:
    explicit LogCapture(bool muteConsole = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    bool Contains(std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    int sink_ = -1;
    bool restoreConsole_ = false;
};

}  // namespace engine
