/*
 * Turns each report into one entry, prints it to stderr unless the console is off, then hands it
 * to the sinks. The level helpers and the exception overloads all end in Write. LogCapture is a
 * sink with a lifetime: it registers itself on construction and unregisters on destruction,
 * working on the same shared state.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <exception>
#include <map>

namespace engine {
namespace {
struct LogState {
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool console = true;
};
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    LogEntry entry{level, std::string(message)};
    auto& s = State();
    if (s.console) std::fprintf(stderr, "[%s] %s\n", LevelName(level), entry.message.c_str());
    // Copy so a sink may remove itself while the entry is delivered.
    auto sinks = s.sinks;
    // Sinks run in the order they were added, on the caller's thread. One added during delivery
    // first sees the next entry, and one removed by an earlier sink still gets this entry.
    for (auto& [id, sink] : sinks) sink(entry);
}

void Log::Info(std::string_view m) { Write(LogLevel::Info, m); }
void Log::Warning(std::string_view m) { Write(LogLevel::Warning, m); }
void Log::Error(std::string_view m) { Write(LogLevel::Error, m); }

void Log::Exception(const std::exception_ptr& error, std::string_view context) {
    std::string text(context);
    try {
        // Rethrowing is how the type and text behind an exception_ptr are reached. A null pointer
        // throws nothing, so the context is logged alone.
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        if (!text.empty()) text += ": ";
        text += e.what();
    } catch (...) {
        if (!text.empty()) text += ": ";
        text += "unknown exception";
    }
    Write(LogLevel::Exception, text);
}

void Log::Exception(std::string_view context) { Exception(std::current_exception(), context); }

int Log::AddSink(Sink sink) {
    auto& s = State();
    // Ids count up from 1 and are not handed out again, so a stale id cannot remove a newer sink.
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) { State().sinks.erase(id); }
void Log::SetConsoleEnabled(bool enabled) { State().console = enabled; }

LogCapture::LogCapture(bool muteConsole) {
    // The sink holds this object's address, so the object must stay put and remove the sink before
    // it dies.
    sink_ = Log::AddSink([this](const LogEntry& e) { entries_.push_back(e); });
    // Only the capture that actually turned the console off turns it back on, so a nested inner
    // capture leaves it muted for the outer one.
    if (muteConsole && State().console) {
        State().console = false;
        restoreConsole_ = true;
    }
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sink_);
    if (restoreConsole_) State().console = true;
}

bool LogCapture::Contains(std::string_view text) const {
    for (auto& e : entries_)
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (auto& e : entries_) n += e.level == level;
    return n;
}

}  // namespace engine
