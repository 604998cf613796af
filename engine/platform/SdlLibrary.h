#pragma once
// SDL2, loaded the first time a window, the GL backend or the audio output asks for it. A
// headless run never maps it, nor the forty-odd libraries it pulls in (X11, Wayland, the sound
// servers, D-Bus, their codecs): loading those was most of the program's start before `main`,
// and a headless start (tests, scripted play, the start-up benchmark) has no use for them.
//
// The engine is compiled against SDL2's headers (PILEPLATE_HAS_GL) and calls SDL only through
// this table. `Load` is the entry of every path that starts SDL (the GL backend, the audio
// output, a sound clip read); code that runs only after one of those succeeded uses `Get`.
#ifdef PILEPLATE_HAS_GL
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <string>

// Every SDL function the engine calls, without its SDL_ prefix.
#define PILEPLATE_SDL_FUNCTIONS(X)                                                                 \
    X(GetError) X(SetMainReady) X(SetHint) X(WasInit) X(InitSubSystem) X(QuitSubSystem)                       \
    X(GetCurrentVideoDriver) X(CreateWindow) X(DestroyWindow) X(GetWindowSize) X(PollEvent)        \
    X(GL_LoadLibrary) X(GL_GetProcAddress) X(GL_SetAttribute) X(GL_CreateContext)                  \
    X(GL_DeleteContext) X(GL_MakeCurrent) X(GL_SetSwapInterval) X(GL_GetDrawableSize)              \
    X(GL_SwapWindow) X(OpenAudioDevice) X(PauseAudioDevice) X(CloseAudioDevice) X(RWFromFile)      \
    X(LoadWAV_RW) X(FreeWAV) X(BuildAudioCVT) X(ConvertAudio)

namespace engine {

struct SdlLibrary {
#define PILEPLATE_SDL_MEMBER(name) decltype(&::SDL_##name) name = nullptr;
    PILEPLATE_SDL_FUNCTIONS(PILEPLATE_SDL_MEMBER)
#undef PILEPLATE_SDL_MEMBER

    // The library, loaded on the first call (once per process, safe from any thread) and kept
    // until the process ends; none, with the reason in `error`, when it cannot be loaded or
    // lacks one of the functions above (every later call gives the same answer).
    static const SdlLibrary* Load(std::string* error = nullptr);
    // The loaded library, for code that runs only after a `Load` succeeded.
    static const SdlLibrary& Get();
};

}  // namespace engine
#endif
