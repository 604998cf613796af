#pragma once
// The desktop host: an SDL2 window drawn by the GL backend, the engine's frame loop at the
// game's frame rate, and the mouse and keyboard as the phone's touch and keys:
//   left mouse button   the primary pointer (down, move while held, up)
//   Escape, Backspace   the device back key
//   S                   a shake (an accelerometer spike)
// The game is drawn in its game area: the whole drawable (high-DPI pixels) when the window has a
// phone's portrait shape, else the largest centred rectangle of such a shape, with black bars
// round it (GameArea). The platform's screen size and safe area follow the game area, the
// canvas scalers follow at their next layout pass, and mouse points map into it.
// Web pages open in the desktop's browser (DesktopBrowser); where none can be started, or the
// desktop's opener fails, a notice (NoticeOverlay) shows the address instead.
// Frame pacing: vertical sync when the game's VSyncCount is above 0, else a sleep to its
// TargetFrameRate (60 when it sets none).
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"

union SDL_Event;

namespace engine {

class DesktopBrowser;
class GlBackend;
class InputScript;
class WindowHost;

struct WindowHostOptions {
    int width = 540;
    int height = 960;
    std::string title = "Pile & Plate";
    bool hidden = false;                 // no window on screen (tests)
    std::optional<long> frames;          // stop after this many frames
    std::optional<double> seconds;       // or after this much (real or virtual) time
    std::optional<double> fixedDt;       // a virtual clock with this step
    InputScript* script = nullptr;       // played before each frame; the run ends with it
    std::filesystem::path screenshot;    // a PNG of the last frame, written at the end
    std::function<void(WindowHost&)> afterFrame;  // called after each frame (hosts watch the game)
    std::filesystem::path browser;       // the desktop's opener for web pages; empty: xdg-open on PATH
};

class WindowHost {
public:
    // Opens the window and puts a GL backend on the engine's render module. Null, with the
    // reason in `error`, when no window can be opened (no display, no GL 3.3).
    static std::unique_ptr<WindowHost> Create(Engine& engine, const WindowHostOptions& options,
                                              std::string* error = nullptr);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Runs frames until the window closes, a limit is reached or the script ends. Returns 0, or
    // 4 when the screenshot asked for could not be written.
    int Run();
    // One frame: events, script, engine tick of `dt` seconds. False once the window was closed.
    bool Frame(double dt);
    // Applies one SDL event (tests feed their own).
    void HandleEvent(const SDL_Event& event);
    bool QuitRequested() const { return quit_; }
    // Ends the run after the current frame, as closing the window does.
    void RequestQuit() { quit_ = true; }
    // Plays this script before each frame (made after the host, as its commands may need it).
    void SetScript(InputScript* script) { options_.script = script; }

    GlBackend& Backend() const { return *gl_; }
    // The game area of a drawable of that size, as x, y, width, height in pixels from the bottom
    // left: all of it when its width to height lies between 9:21 and 9:16 (a phone held upright),
    // else the largest centred rectangle at the nearest of those two shapes.
    static glm::ivec4 GameArea(glm::ivec2 drawableSize);
    // A window point (SDL's units, origin top left) in screen pixels: drawable pixels from the
    // bottom left of the game area (outside it when the point lies on a bar).
    static glm::vec2 ToScreenPoint(glm::vec2 windowPoint, glm::ivec2 windowSize, glm::ivec2 drawableSize);
    // Makes the platform's screen size and safe area match the game area, and shows the frame
    // there in the window.
    void SyncScreenSize();
    // How long the notice with a web page's address stays.
    static constexpr double kAddressNoticeSeconds = 6.0;
    static constexpr const char* kAddressNoticeTitle = "Open this page in a browser:";

private:
    WindowHost(Engine& engine, const WindowHostOptions& options, GlBackend* gl);
    void Pace();
    void OpenPage(const std::string& url);
    void ShowAddress(const std::string& url);

    Engine& engine_;
    WindowHostOptions options_;
    GlBackend* gl_;  // owned by the render module
    std::unique_ptr<DesktopBrowser> browser_;
    bool quit_ = false;
    bool pointerDown_ = false;
    int swapInterval_ = -1;
    double lastTick_ = 0;
};

// Sound for the desktop: the audio manager's definitions from <content>/sounds/sounds.json
// (when the file is there) and an SDL audio output playing the clips of <content>/sounds/.
// Without an audio device the null output stays, and one line says so.
void InstallDesktopAudio(Engine& engine);

}  // namespace engine
