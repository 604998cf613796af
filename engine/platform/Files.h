#pragma once
// File helpers shared by preferences and save files.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes `bytes` to `path` so that a crash leaves either the old file or the new one: a
// temporary file in the same folder is written, flushed and synced, then renamed over `path`.
// Returns false (and leaves any old file untouched) when something fails.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);
// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

}  // namespace engine
