// The game program: a desktop window, or the same frame loop headless.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

#include "Options.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/host/Screenshot.h"
#include "engine/host/WindowHost.h"
#include "engine/platform/Platform.h"
#include "engine/script/InputScript.h"
#include "engine/services/LocalAdService.h"
#include "engine/services/Services.h"
#include "game/Game.h"

namespace {

constexpr int kStartUpFailed = 5;

// The same script commands in both hosts: the engine's, the game's and screenshots.
void LoadScript(engine::InputScript& script, engine::Engine& engine, const std::string& text) {
    engine::InputScript::Hooks hooks;
    hooks.describe = [] { return game::DescribeState(); };
    hooks.locate = [](const std::string& path, std::string& error) { return game::LocateUiObject(path, error); };
    script.AddBuiltins(hooks);
    game::AddScriptCommands(script);
    engine::AddScreenshotCommand(script, engine);
    script.Load(text);
}

// The data and content folders, the desktop's language and the screen both hosts start with.
void SetUpPlatform(engine::Engine& engine, const app::Options& o) {
    engine::Platform& platform = engine.GetPlatform();
    platform.SetPersistentDataPath(o.dataDir.empty() ? engine::Platform::DefaultDataPath()
                                                      : std::filesystem::path(o.dataDir));
    if (!o.contentDir.empty()) platform.SetContentPath(o.contentDir);
    platform.SetLanguage(engine::Platform::LanguageFromEnvironment());
    platform.SetScreenSize(o.width, o.height);
    engine::AssetStore::Get();  // scene documents resolve through it
}

// The local advertisement view: its time, and whether it closes by itself (headless) or waits
// for the player's close button (the window).
void SetUpAds(engine::Engine& engine, const app::Options& o, bool windowed) {
    if (auto* ads = dynamic_cast<engine::LocalAdService*>(&engine.Module<engine::Services>().Ads())) {
        if (o.adSeconds) ads->MutableSettings().showSeconds = *o.adSeconds;
        ads->MutableSettings().autoClose = !windowed;
    }
}

// The game's scenes and its start scene; content that keeps the start scene from loading is a
// start-up failure like content that fails to load later.
void StartGame(engine::Engine& engine) {
    game::RegisterGame();
    if (game::StartUpFailure()) return;  // the sound definitions did not load
    if (auto problem = game::CheckContentFolder()) {
        game::ReportStartUpFailure(*problem);
        return;
    }
    try {
        engine.Scenes().LoadScene(game::StartSceneName());
    } catch (const std::exception& e) {
        game::ReportStartUpFailure(e.what());
    }
}

// The exit status of a run: 5, with the reason on the standard error, when the game could not
// start; 0 otherwise.
int ReportedFailure() {
    auto failure = game::StartUpFailure();
    if (!failure) return 0;
    std::fprintf(stderr, "pileplate: the game could not start: %s\n", failure->c_str());
    return kStartUpFailed;
}

int RunHeadless(const app::Options& o, const std::string& scriptText) {
    engine::Engine engine;
    SetUpPlatform(engine, o);
    SetUpAds(engine, o, false);

    engine::InputScript script;
    bool scripted = !o.script.empty();
    if (scripted) LoadScript(script, engine, scriptText);

    StartGame(engine);

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    double clock = 0.0;
    bool failureDrawn = false;
    for (long frame = 0;; ++frame) {
        if (o.frames && frame >= *o.frames) break;
        if (o.seconds && clock >= *o.seconds - 1e-9) break;
        if (game::StartUpFailure()) {
            // Nothing is left to play: one more frame draws the failure screen, then the run ends.
            if (failureDrawn) break;
            failureDrawn = true;
        } else if (scripted) {
            script.Update(engine.GetTime().UnscaledTime());
            if (script.Finished()) break;
        }
        double dt;
        if (o.fixedDt) {
            dt = *o.fixedDt;
        } else {
            // On a real clock, honour the game's frame-rate setting.
            int fps = engine.GetTime().TargetFrameRate();
            if (fps > 0) {
                auto due = last + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(1.0 / fps));
                std::this_thread::sleep_until(due);
            }
            auto now = Clock::now();
            dt = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        engine.Tick(dt);
        clock += dt;
    }
    if (!o.screenshot.empty()) {
        std::string why;
        if (!engine::SaveScreenshot(engine, o.screenshot, &why)) {
            std::fprintf(stderr, "pileplate: no screenshot written: %s\n", why.c_str());
            return 4;
        }
    }
    return ReportedFailure();
}

// ---- the window host -----------------------------------------------------------------------
// The same start-up as headless, in an SDL window drawn with GL; 1 when no window can open.
int RunWindowed(const app::Options& o, const std::string& scriptText) {
    engine::Engine engine;
    SetUpPlatform(engine, o);
    SetUpAds(engine, o, true);

    engine::WindowHostOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.frames = o.frames;
    wo.seconds = o.seconds;
    wo.fixedDt = o.fixedDt;
    wo.screenshot = o.screenshot;
    // A game that cannot start shows why in the window; a scripted run has nothing left to
    // play, so it ends a few frames later (after the screen was drawn), unscripted ones stay.
    int framesSinceFailure = 0;
    bool scripted = !o.script.empty();
    wo.afterFrame = [&framesSinceFailure, scripted](engine::WindowHost& host) {
        if (!game::StartUpFailure()) return;
        host.SetScript(nullptr);
        if (scripted && ++framesSinceFailure >= 3) host.RequestQuit();
    };
    std::string why;
    auto host = engine::WindowHost::Create(engine, wo, &why);
    if (!host) {
        std::fprintf(stderr,
                     "pileplate: cannot open a window (%s).\n"
                     "Without a display, play headless:\n"
                     "  pileplate --headless --script FILE      (see --help)\n"
                     "or run the window under a virtual X server:\n"
                     "  xvfb-run -a -s \"-screen 0 540x960x24\" scripts/run --screenshot shot.png --seconds 5\n",
                     why.c_str());
        return 1;
    }
    engine::InstallDesktopAudio(engine);

    engine::InputScript script;
    if (!o.script.empty()) {
        LoadScript(script, engine, scriptText);
        host->SetScript(&script);
    }

    StartGame(engine);
    int status = host->Run();
    return status != 0 ? status : ReportedFailure();
}

}  // namespace

int main(int argc, char** argv) {
    app::Options options;
    try {
        options = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "pileplate: %s\n%s", e.what(), app::Usage());
        return 2;
    }
    if (options.help) {
        std::fputs(app::Usage(), stdout);
        return 0;
    }
    // The script is read before anything starts: one that cannot be read (missing, a pipe, a
    // device, too large) is a bad command line.
    std::string scriptText;
    if (!options.script.empty()) {
        try {
            scriptText = engine::InputScript::ReadFile(options.script);
        } catch (const engine::ScriptFileError& e) {
            std::fprintf(stderr, "pileplate: --script: %s\n", e.what());
            return 2;
        }
    }
    try {
        return options.headless ? RunHeadless(options, scriptText) : RunWindowed(options, scriptText);
    } catch (const engine::ScriptError& e) {
        std::fprintf(stderr, "pileplate: %s\n", e.what());
        return 3;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pileplate: %s\n", e.what());
        return 1;
    }
}
