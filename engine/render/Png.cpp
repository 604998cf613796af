#include "engine/render/Png.h"

#ifdef PILEPLATE_HAS_STB_WRITE
// The one place the writer is compiled; static, so no other library's copy can clash with it.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#endif

namespace engine {

bool WritePng(const std::filesystem::path& path, int width, int height, const std::uint8_t* rgba) {
#ifdef PILEPLATE_HAS_STB_WRITE
    if (width <= 0 || height <= 0 || !rgba) return false;
    return stbi_write_png(path.string().c_str(), width, height, 4, rgba, width * 4) != 0;
#else
    (void)path, (void)width, (void)height, (void)rgba;
    return false;
#endif
}

}  // namespace engine
