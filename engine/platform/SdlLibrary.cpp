#include "engine/platform/SdlLibrary.h"

#ifdef PILEPLATE_HAS_GL
#include <dlfcn.h>

#include <cstdlib>
#include <iostream>

namespace engine {

namespace {

struct Loaded {
    SdlLibrary library;
    std::string error;  // empty when loaded
};

Loaded LoadOnce() {
    Loaded out;
    // The run-time name every Linux distribution gives SDL2; the development link as a fallback.
    void* handle = nullptr;
    std::string why;
    for (const char* name : {"libSDL2-2.0.so.0", "libSDL2.so"}) {
        handle = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (handle) break;
        if (const char* e = ::dlerror(); e && why.empty()) why = e;
    }
    if (!handle) {
        out.error = "SDL2 cannot be loaded (" + why + ")";
        return out;
    }
#define PILEPLATE_SDL_RESOLVE(name)                                                               \
    out.library.name = reinterpret_cast<decltype(out.library.name)>(::dlsym(handle, "SDL_" #name)); \
    if (!out.library.name) {                                                                      \
        out.error = "SDL2 lacks SDL_" #name;                                                      \
        return out;                                                                               \
    }
    PILEPLATE_SDL_FUNCTIONS(PILEPLATE_SDL_RESOLVE)
#undef PILEPLATE_SDL_RESOLVE
    return out;  // the handle stays open: SDL's threads and the GL driver live as long as the process
}

const Loaded& Instance() {
    static const Loaded loaded = LoadOnce();
    return loaded;
}

}  // namespace

const SdlLibrary* SdlLibrary::Load(std::string* error) {
    const Loaded& l = Instance();
    if (!l.error.empty()) {
        if (error) *error = l.error;
        return nullptr;
    }
    return &l.library;
}

const SdlLibrary& SdlLibrary::Get() {
    const Loaded& l = Instance();
    if (!l.error.empty()) {
        // Only reachable through a caller that skipped Load: a programming error.
        std::cerr << "SdlLibrary::Get without a loaded SDL2: " << l.error << std::endl;
        std::abort();
    }
    return l.library;
}

}  // namespace engine
#endif
