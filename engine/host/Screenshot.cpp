/*
 * Writes the current picture to a PNG, through the GL backend in use or through a hidden one put
 * on for a single frame. Either way a failure returns false and fills error where one is given.
 * The script command wraps the same call and reports its outcome on standard error.
 */
#include "engine/host/Screenshot.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RenderModule.h"
#include "engine/render/UiRenderer.h"
#include "engine/script/InputScript.h"

namespace engine {

bool SaveScreenshot(Engine& engine, const std::filesystem::path& file, std::string* error) {
    RenderModule& rm = engine.Module<RenderModule>();
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (GlBackend* gl = rm.BackendAs<GlBackend>()) {
        // A frame no wider than one pixel holds no picture worth saving, so one is drawn first.
        if (gl->FrameSize().x <= 1) rm.RenderFrame();
        return gl->SavePng(file) ? true : fail("cannot write " + file.string());
    }
    // Headless: one frame through a hidden GL backend, then the null renderer again.
    Platform& p = engine.GetPlatform();
    std::string why;
    auto gl = GlBackend::Create({.width = p.ScreenWidth(), .height = p.ScreenHeight(), .hidden = true, .vsync = false}, &why);
    if (!gl) return fail("no GL to draw a screenshot with (" + why + ")");
    // The RenderModule takes over the backend on the next line; raw stays usable until the backend
    // is replaced at the end.
    GlBackend* raw = gl.get();
    rm.SetBackend(std::move(gl));
    UiRenderer& ui = UiRenderer::Get();
    ui.OnRender();  // the UI's passes for this frame
    rm.RenderFrame();
    bool ok = raw->SavePng(file);
    // The UI lets go of its textures while the hidden backend still exists, and does so even when
    // saving failed, since the next line takes that backend away.
    ui.ForgetTextures();
    rm.SetBackend(nullptr);
    return ok ? true : fail("cannot write " + file.string());
}

void AddScreenshotCommand(InputScript& script, Engine& engine) {
    // The command keeps a reference to engine, which must outlive it. A wrong argument count
    // throws, whereas a failed save is just printed.
    script.AddCommand("screenshot", [&engine](const InputScript::Line& line) {
        if (line.args.size() != 1) throw ScriptError(line.number, "screenshot wants one FILE");
        std::string why;
        if (SaveScreenshot(engine, line.args[0], &why))
            std::fprintf(stderr, "screenshot: wrote %s\n", line.args[0].c_str());
        else
            std::fprintf(stderr, "screenshot: cannot take %s: %s\n", line.args[0].c_str(), why.c_str());
        return InputScript::Wait{};
    });
}

}  // namespace engine
