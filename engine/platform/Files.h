#pragma once
// File helpers shared by preferences and save files.
//
// Reads never block: a path that is not a regular file (a pipe, a device, a folder) is
// unreadable at once, without waiting for a writer. Writes are atomic (see WriteFileAtomic).
// Every failure carries its reason ("cannot open /x/UserData.usav: Permission denied").
#include <cstddef>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What reading a whole file gave.
struct FileRead {
    enum class Status {
        Ok,          // `bytes` holds the whole file
        Missing,     // no file at the path
        Unreadable,  // there is something, but it could not be read whole (`error` says why)
    };
    Status status = Status::Missing;
    std::string bytes;
    std::string error;

    bool Ok() const { return status == Status::Ok; }
};

// Reads the whole regular file at `path`. A file larger than `maxBytes` is refused from its
// size, before anything is read into memory.
FileRead ReadRegularFile(const std::filesystem::path& path,
                         std::size_t maxBytes = std::numeric_limits<std::size_t>::max());
// The whole regular file, or nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Writes `bytes` to `path` so that a crash leaves either the old file or the new one: a
// temporary file in the same folder is written, flushed and synced, then renamed over `path`.
// Returns false (and leaves any old file untouched) when something fails; `error`, when
// given, then says what and why.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

// The steps of the two operations above at which the file system is asked for something.
enum class FileStep {
    OpenForRead,  // opening the file to read it (after it was found to exist)
    Read,         // reading its bytes
    CreateTemp,   // creating the temporary file of an atomic write
    WriteTemp,    // writing the bytes to it
    SyncTemp,     // flushing it to the disk
    Rename,       // renaming it over the file: from here on the new file is the file
    SyncFolder,   // flushing the folder, so the rename survives a power cut
};
const char* FileStepName(FileStep step);

// For tests: a hook asked before every step above, with the path the step works on (for the
// steps of a write, the final path). Returning an errno value makes the step fail with that
// error, as the file system would; 0 lets it run. An empty hook (the default) asks nothing.
// Set it only while no other thread uses these helpers.
using FileFaultHook = std::function<int(FileStep step, const std::filesystem::path& path)>;
void SetFileFaultHook(FileFaultHook hook);

}  // namespace engine
