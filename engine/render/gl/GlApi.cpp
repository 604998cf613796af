/*
 * Defines the GL function pointers and fills them by name from SDL, in builds that have GL.
 */
#include "engine/render/gl/GlApi.h"

#ifdef PILEPLATE_HAS_GL
#include "engine/platform/SdlLibrary.h"

namespace engine::glapi {

#define PILEPLATE_GL_DEFINE(type, name) type name = nullptr;
PILEPLATE_GL_FUNCTIONS(PILEPLATE_GL_DEFINE)
#undef PILEPLATE_GL_DEFINE

bool Load(std::string* missing) {
    const auto procAddress = SdlLibrary::Get().GL_GetProcAddress;
// #name makes the lookup string from the entry itself, so glClear asks for "glClear". The first
// failure returns at once, leaving later pointers as they were.
#define PILEPLATE_GL_LOAD(type, name)                                         \
    name = reinterpret_cast<type>(procAddress(#name));                        \
    if (!name) {                                                              \
        if (missing) *missing = #name;                                        \
        return false;                                                         \
    }
    PILEPLATE_GL_FUNCTIONS(PILEPLATE_GL_LOAD)
#undef PILEPLATE_GL_LOAD
    return true;
}

}  // namespace engine::glapi
#endif
