#pragma once
// PNG files from RGBA pixels (4 bytes each, rows from the image's top).
#include <cstdint>
#include <filesystem>

namespace engine {

// False when the file cannot be written (or the build has no PNG writer).
bool WritePng(const std::filesystem::path& path, int width, int height, const std::uint8_t* rgba);

}  // namespace engine
