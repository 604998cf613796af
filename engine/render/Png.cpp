#include "engine/render/Png.h"

#ifdef PILEPLATE_HAS_STB_WRITE
// The one place the writer is compiled; static, so no other library's copy can clash with it.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#endif

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {

bool WritePng(const std::filesystem::path& path, int width, int height, const std::uint8_t* rgba) {
#ifdef PILEPLATE_HAS_STB_WRITE
    if (width <= 0 || height <= 0 || !rgba) return false;
    // Encoded in memory, then written through the file layer: a pipe or a folder at the path
    // is refused at once, never waited on.
    std::string png;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    if (stbi_write_png_to_func(append, &png, width, height, 4, rgba, width * 4) == 0) return false;
    std::string why;
    if (WriteFileAtomic(path, png, &why, FileSync::Unsynced)) return true;
    Log::Warning("PNG not written (" + why + ")");
    return false;
#else
    (void)path, (void)width, (void)height, (void)rgba;
    return false;
#endif
}

}  // namespace engine
