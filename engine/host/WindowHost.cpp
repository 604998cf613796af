/*
 * Runs the game in a desktop window: fits a phone-shaped game area into it, turns SDL events into
 * game input and paces the frame loop. Create hands the GL backend to the RenderModule and the
 * host keeps a plain pointer, so that backend must stay in place while the host is used. Run
 * checks its limits and the script before a frame, then Frame handles events, syncs the screen
 * size and ticks the engine. GameArea serves both drawing and pointer positions, which keeps
 * clicks lined up with the picture.
 */
#include "engine/host/WindowHost.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/audio/AudioManager.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/host/Screenshot.h"
#include "engine/input/Input.h"
#include "engine/platform/DesktopBrowser.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SdlLibrary.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RenderModule.h"
#include "engine/render/UiRenderer.h"
#include "engine/script/InputScript.h"
#include "engine/services/NoticeOverlay.h"
#include "engine/ui/Canvas.h"

namespace engine {

// Sound is optional: the failures handled here are logged and the output is left as it was.
// Definitions are loaded before the device check, so a silent run has them too.
void InstallDesktopAudio(Engine& engine) {
    AudioManager& audio = engine.Module<AudioManager>();
    std::filesystem::path folder = engine.GetPlatform().ContentPath() / "sounds";
    std::error_code ec;
    if (std::filesystem::is_regular_file(folder / "sounds.json", ec)) {
        try {
            audio.LoadDefinitionsFile(folder / "sounds.json");
        } catch (const std::exception& e) {
            Log::Error(std::string("audio: ") + e.what());
        }
    }
    // A machine with no sound card and no sound server (a CI box, Xvfb): ALSA would only fill
    // the terminal with complaints before failing.
    bool card = std::filesystem::exists("/dev/snd", ec);
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // A server counts as present when a variable names one or its socket exists, such as
    // pulse/native under XDG_RUNTIME_DIR. Setting SDL_AUDIODRIVER also passes, so a chosen driver
    // is tried on a machine without a card.
    bool server = std::getenv("PULSE_SERVER") || std::getenv("SDL_AUDIODRIVER") ||
                  (runtime && (std::filesystem::exists(std::filesystem::path(runtime) / "pulse/native", ec) ||
                               std::filesystem::exists(std::filesystem::path(runtime) / "pipewire-0", ec)));
    if (!card && !server) {
        Log::Info("audio: playing silently (no sound card or sound server)");
        return;
    }
    std::string why;
    auto out = SdlAudioOutput::Create(folder, &why);
    if (!out) {
        Log::Info("audio: playing silently (" + why + ")");
        return;
    }
    audio.SetOutput(std::move(out));
}

glm::ivec4 WindowHost::GameArea(glm::ivec2 d) {
    // A phone upright: from 9:16 (the reference screen) to 9:21 (the tallest phones).
    constexpr double kWidest = 9.0 / 16.0, kNarrowest = 9.0 / 21.0;
    // Keeps d.y from being 0 in the division below.
    d = glm::max(d, glm::ivec2(1));
    double shape = static_cast<double>(d.x) / d.y;
    glm::ivec2 size = d;
    if (shape > kWidest)
        size.x = std::clamp(static_cast<int>(std::lround(d.y * kWidest)), 1, d.x);
    else if (shape < kNarrowest)
        size.y = std::clamp(static_cast<int>(std::lround(d.x / kNarrowest)), 1, d.y);
    return {(d.x - size.x) / 2, (d.y - size.y) / 2, size.x, size.y};
}

// Goes from window units (y down) to drawable pixels (y up), then measures from the game area's
// corner. With a 960x540 window on a 1920x1080 drawable, (480, 270) becomes (961, 539); taking off
// the area's x of 656 gives (305, 539). Points on the bars come out negative or past the area's
// size, which HandleEvent tests for.
glm::vec2 WindowHost::ToScreenPoint(glm::vec2 p, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    glm::vec2 scale{windowSize.x > 0 ? static_cast<float>(drawableSize.x) / windowSize.x : 1.0f,
                    windowSize.y > 0 ? static_cast<float>(drawableSize.y) / windowSize.y : 1.0f};
    glm::ivec4 area = GameArea(drawableSize);
    // Pixel centres: the window's top-left pixel is (0.5, height - 0.5) in the drawable.
    glm::vec2 drawable{(p.x + 0.5f) * scale.x, drawableSize.y - (p.y + 0.5f) * scale.y};
    return drawable - glm::vec2(area.x, area.y);
}

#ifdef PILEPLATE_HAS_GL

namespace {
double Now() {
    using namespace std::chrono;
    // A steady clock does not jump when the system time is set, so the difference of two readings
    // is a true frame time.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

WindowHost::WindowHost(Engine& engine, const WindowHostOptions& options, GlBackend* gl)
    : engine_(engine), options_(options), gl_(gl), browser_(std::make_unique<DesktopBrowser>(options.browser)) {
    // The opener captures this; the destructor clears it so that the platform cannot call into a
    // host that is gone.
    engine_.GetPlatform().SetUrlOpener([this](const std::string& url) { OpenPage(url); });
}

WindowHost::~WindowHost() { engine_.GetPlatform().SetUrlOpener(nullptr); }

void WindowHost::OpenPage(const std::string& url) {
    // Failures that turn up after Open has returned are fetched by Frame through TakeFailures and
    // shown the same way.
    if (!browser_->Open(url)) ShowAddress(url);
}

void WindowHost::ShowAddress(const std::string& url) {
    engine_.Module<NoticeOverlay>().Show(kAddressNoticeTitle, url, kAddressNoticeSeconds);
}

std::unique_ptr<WindowHost> WindowHost::Create(Engine& engine, const WindowHostOptions& options, std::string* error) {
    GlBackendOptions gl;
    gl.width = options.width;
    gl.height = options.height;
    gl.title = options.title;
    gl.hidden = options.hidden;
    gl.vsync = true;
    gl.resizable = true;
    auto backend = GlBackend::Create(gl, error);
    if (!backend) return nullptr;
    // Without a display SDL falls back to its offscreen driver: no one would see the window.
    // Only a run that asks for that driver (tests, SDL_VIDEODRIVER=offscreen) goes on with it.
    const char* driver = SdlLibrary::Get().GetCurrentVideoDriver();
    std::string name = driver ? driver : "";
    // Checked while backend is still a local: returning here destroys it and leaves the
    // RenderModule's own backend untouched. SDL can name its driver because video was started for
    // the window above.
    if (!options.hidden && (name == "offscreen" || name == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
        if (error) *error = "no display (SDL found only its " + name + " video driver)";
        return nullptr;
    }
    GlBackend* raw = backend.get();
    engine.Module<RenderModule>().SetBackend(std::move(backend));
    // Sprites of atlases without an image are painted from the UI's descriptions where named.
    UiRenderer::Get().Sprites().LoadDescriptionsFile(engine.GetPlatform().ContentPath() / "sprites/ui_sprites.json");
    std::unique_ptr<WindowHost> host(new WindowHost(engine, options, raw));
    host->SyncScreenSize();
    return host;
}

void WindowHost::SyncScreenSize() {
    glm::ivec2 d = gl_->DrawableSize();
    // An empty drawable has no usable shape, so the last good size stays.
    if (d.x <= 0 || d.y <= 0) return;
    glm::ivec4 area = GameArea(d);
    // Must come before the early return: widening 1920x1080 to 2000x1080 keeps a 608x1080 area but
    // moves it from x 656 to 696, so the rectangle changes while the screen size does not.
    gl_->SetPresentRect(area, d);
    Platform& p = engine_.GetPlatform();
    if (p.ScreenWidth() == area.z && p.ScreenHeight() == area.w) return;
    p.SetScreenSize(area.z, area.w);
    p.SetSafeArea({0, 0, static_cast<float>(area.z), static_cast<float>(area.w)});
    Canvas::MarkLayoutDirty();
}

void WindowHost::HandleEvent(const SDL_Event& e) {
    Input& input = Input::Get();
    auto point = [&](int x, int y) {
        int ww = 0, wh = 0;
        SdlLibrary::Get().GetWindowSize(gl_->Window(), &ww, &wh);
        return ToScreenPoint({static_cast<float>(x), static_cast<float>(y)}, {ww, wh}, gl_->DrawableSize());
    };
    // A press on a bar beside the game area is nobody's; a held finger dragged onto a bar stays
    // at the game area's edge.
    glm::vec2 screen{static_cast<float>(engine_.GetPlatform().ScreenWidth()),
                     static_cast<float>(engine_.GetPlatform().ScreenHeight())};
    auto inside = [&](glm::vec2 q) { return q.x >= 0 && q.y >= 0 && q.x < screen.x && q.y < screen.y; };
    // The limits are the centres of the edge pixels, so a clamped point still counts as inside.
    // The inner max keeps the upper limit from dropping below the lower one on a tiny screen.
    auto clamped = [&](glm::vec2 q) { return glm::clamp(q, glm::vec2(0.5f), glm::max(screen - 0.5f, glm::vec2(0.5f))); };
    switch (e.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) SyncScreenSize();
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
            glm::vec2 q = point(e.button.x, e.button.y);
            if (!inside(q)) break;
            // Moves and releases are queued only while this is set, so a drag that began on a bar
            // sends nothing, and a press in the game area gets its release even if the button
            // comes up outside.
            pointerDown_ = true;
            input.QueuePointerDown(q);
        }
        break;
    case SDL_MOUSEMOTION:
        if (pointerDown_ && e.motion.which != SDL_TOUCH_MOUSEID) input.QueuePointerMove(clamped(point(e.motion.x, e.motion.y)));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && pointerDown_) {
            pointerDown_ = false;
            input.QueuePointerUp(clamped(point(e.button.x, e.button.y)));
        }
        break;
    case SDL_KEYDOWN:
        // Without this, holding Escape would queue a run of back keys.
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE || e.key.keysym.sym == SDLK_AC_BACK)
            input.QueueBackKey();
        else if (e.key.keysym.sym == SDLK_s)
            input.QueueShake({0, 3, -1});
        break;
    default:
        break;
    }
}

// Measures from the previous frame's lastTick_, so Run has to call it before storing the new time.
void WindowHost::Pace() {
    const Time& time = engine_.GetTime();
    int want = time.VSyncCount() > 0 ? 1 : 0;
    // A fixed step is not meant to wait for real time, and a hidden window is paced by the sleep
    // below instead of by buffer swaps.
    if (options_.fixedDt || options_.hidden) want = 0;
    if (want != swapInterval_) {
        SdlLibrary::Get().GL_SetSwapInterval(want);
        swapInterval_ = want;
    }
    if (want || options_.fixedDt) return;
    int fps = time.TargetFrameRate() > 0 ? time.TargetFrameRate() : 60;
    // At a target of 30, with the last tick at 10.000 and now at 10.012, due is 10.033 and the
    // thread sleeps about 21 ms. A late frame does not sleep.
    double due = lastTick_ + 1.0 / fps;
    double now = Now();
    if (due > now) std::this_thread::sleep_for(std::chrono::duration<double>(due - now));
}

// Events are handled before the tick so that their input is already queued when the engine runs. A
// quit among them ends the run without another tick.
bool WindowHost::Frame(double dt) {
    SDL_Event e;
    while (SdlLibrary::Get().PollEvent(&e)) HandleEvent(e);
    if (quit_) return false;
    SyncScreenSize();
    for (const std::string& url : browser_->TakeFailures()) ShowAddress(url);
    engine_.Tick(dt);
    return !quit_;
}

int WindowHost::Run() {
    double clock = 0;
    lastTick_ = Now();
    for (long frame = 0;; ++frame) {
        if (options_.frames && frame >= *options_.frames) break;
        // The slack absorbs rounding: ten steps of 0.1 add up to 0.9999999999999999, and without
        // it a one-second run would take an eleventh frame.
        if (options_.seconds && clock >= *options_.seconds - 1e-9) break;
        if (options_.script) {
            options_.script->Update(engine_.GetTime().UnscaledTime());
            if (options_.script->Finished()) break;
        }
        double dt;
        if (options_.fixedDt) {
            dt = *options_.fixedDt;
        } else {
            Pace();
            double now = Now();
            // A stall counts as a quarter second at most, so the game falls behind instead of
            // leaping ahead. clock adds up these capped steps, so the seconds limit follows
            // stepped time and not the wall clock.
            dt = std::min(now - lastTick_, 0.25);
            lastTick_ = now;
        }
        if (!Frame(dt)) break;
        clock += dt;
        if (options_.afterFrame) options_.afterFrame(*this);
        if (quit_) break;
    }
    // Runs after the loop whichever condition ended it. The 4 lets a caller tell a failed
    // screenshot from a normal end.
    if (!options_.screenshot.empty()) {
        std::string why;
        if (!SaveScreenshot(engine_, options_.screenshot, &why)) {
            Log::Error("screenshot: " + why);
            return 4;
        }
    }
    return 0;
}

#else  // built without SDL2

WindowHost::WindowHost(Engine& engine, const WindowHostOptions& options, GlBackend* gl)
    : engine_(engine), options_(options), gl_(gl) {}
WindowHost::~WindowHost() = default;
void WindowHost::OpenPage(const std::string&) {}
void WindowHost::ShowAddress(const std::string&) {}
// With no host to be had from here, the empty methods around it are there to satisfy the linker.
// GameArea, ToScreenPoint and InstallDesktopAudio sit above the switch and work in both builds.
std::unique_ptr<WindowHost> WindowHost::Create(Engine&, const WindowHostOptions&, std::string* error) {
    if (error) *error = "built without SDL2 and GL headers";
    return nullptr;
}
void WindowHost::SyncScreenSize() {}
void WindowHost::HandleEvent(const SDL_Event&) {}
void WindowHost::Pace() {}
bool WindowHost::Frame(double) { return false; }
int WindowHost::Run() { return 0; }

#endif

}  // namespace engine
