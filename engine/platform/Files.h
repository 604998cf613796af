#pragma once
// The one way the game reads and writes its files: the save, the preferences, the
// installation id, the profile's development copies, the local analytics file.
//
// Nothing here ever blocks on a file: a path that is not a regular file (a pipe, a device, a
// folder, a link to one of these) is refused at once, never opened to wait for a writer or a
// reader, and never read or written endlessly. Whole files are written atomically (see
// WriteFileAtomic); the analytics file is appended to (AppendToFile). Every failure carries
// its reason ("cannot open /x/UserData.usav: Permission denied").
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

// Whether a whole-file write waits for the disk.
enum class FileSync {
    Durable,  // the file and its folder are synced: the new file survives a power cut
    Unsynced, // renamed into place without waiting for the disk (copies that only help a developer)
};

// Writes `bytes` to `path` so that a crash leaves either the old file or the new one: a
// temporary file `path` + ".tmp" is written (and, when durable, synced), then renamed over
// `path`. `path` must be absent or a regular file (a link to one included); anything else
// there (a pipe, a folder, a device) is left as it is and the write refused. Whatever sits at
// the temporary path is never opened: a leftover file, pipe or link there is removed first
// (with a warning in the log for anything but a file), and a folder there refuses the write.
// Returns false (and leaves any old file untouched) when something fails; `error`, when
// given, then says what and why.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr,
                     FileSync sync = FileSync::Durable);

// Appends `bytes` to the regular file at `path`, creating it when absent. A path that holds
// anything but a regular file is refused without being opened for long: a pipe is never
// waited on. With `rollOverAt`, a file that the bytes would take past that size is first
// renamed to `path` + ".1" (replacing an older one), and the bytes start a new file; so the
// two files together stay within about twice that size.
bool AppendToFile(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr,
                  std::size_t rollOverAt = std::numeric_limits<std::size_t>::max());

// Keeps a damaged file for a person to look at: renames `path` to `path` + `suffix`
// (replacing an older file of that name). False, with the reason in `error`, when it cannot
// be moved; the file is then left as it is.
bool KeepAside(const std::filesystem::path& path, const std::string& suffix, std::string* error = nullptr);

// The steps of the operations above at which the file system is asked for something.
enum class FileStep {
    OpenForRead,  // opening the file to read it (after it was found to exist)
    Read,         // reading its bytes
    CreateTemp,   // creating the temporary file of an atomic write
    WriteTemp,    // writing the bytes to it
    SyncTemp,     // flushing it to the disk
    Rename,       // renaming it over the file: from here on the new file is the file
    SyncFolder,   // flushing the folder, so the rename survives a power cut
    OpenToAppend, // opening (or creating) the file an append adds to
    Append,       // writing the appended bytes
    RollOver,     // renaming a full file to its ".1" before an append starts a new one
    MoveAside,    // renaming a damaged file aside
};
const char* FileStepName(FileStep step);

// For tests: a hook asked before every step above, with the path the step works on (for the
// steps of a write, the final path). Counting its CreateTemp calls counts whole-file writes;
// its SyncTemp and SyncFolder calls, the syncs. Returning an errno value makes the step fail with that
// error, as the file system would; 0 lets it run. An empty hook (the default) asks nothing.
// Set it only while no other thread uses these helpers.
using FileFaultHook = std::function<int(FileStep step, const std::filesystem::path& path)>;
void SetFileFaultHook(FileFaultHook hook);

}  // namespace engine
