// One whole frame as a player sees it: ~150 compound-mesh parts on the board, a few seated in
// the bar under the "UI" layer's camera, and the canvas UI (about 60 graphics: panels, plates,
// icons, a radial timer, buttons and a dozen texts), drawn by the UI renderer after the cameras.
// The key light's shadows are on; "shadows_ms" is what they add to a frame.
// With the GL backend on this machine's GL (Mesa's software GL under Xvfb; skipped without any
// display), and with the null backend for the engine's own share (draw lists, quads).
// Run: xvfb-run -a -s "-screen 0 540x960x24" build/rel/bench/bench_render_frame
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>

#include "FrameShare.h"
#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/OutlineHighlight.h"
#include "engine/render/RenderModule.h"
#include "engine/render/UiRenderer.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

constexpr int kParts = 150;

std::vector<MeshDescription> PartKinds() {
    auto c = [](const char* hex) { return Color::FromHex(hex); };
    return {
        {Primitive::Cylinder(0.5f, 0.2f).Colored(c("#3A7BD5")), Primitive::Cylinder(0.15f, 0.3f).Colored(c("#222222"))},
        {Primitive::Box({1, 0.2f, 1}).At({0, 0.1f, 0}).Colored(c("#3A7BD5")), Primitive::Sphere(0.3f).At({0, 0.5f, 0}).Colored(c("#FFD166"))},
        {Primitive::Capsule(0.2f, 1.0f).Rotated({0, 0, 90}), Primitive::Sphere(0.25f).At({0.5f, 0, 0}), Primitive::Sphere(0.25f).At({-0.5f, 0, 0})},
        {Primitive::Cone(0.4f, 0.8f).Colored(c("#EF476F")), Primitive::Cylinder(0.1f, 0.4f).At({0, -0.6f, 0})},
        {Primitive::Box({0.8f, 0.8f, 0.8f}).Colored(c("#06D6A0")), Primitive::Box({0.2f, 1.0f, 0.2f}).At({0, 0.6f, 0}), Primitive::Box({0.6f, 0.1f, 0.6f}).At({0, 1.1f, 0})},
    };
}

std::shared_ptr<const Sprite> Painted(const std::string& name) {
    Sprite s;
    s.name = name;
    s.atlas = "bench";
    return std::make_shared<const Sprite>(s);
}

RectTransform* Box(const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
    GameObject* o = GameObject::Create(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetLayout({anchor, anchor, {0.5f, 0.5f}, pos, size});
    return rt;
}

struct Stage {
    engine::testing::TestWorld world;

    Stage(int width, int height) {
        world.GetEngine().GetPlatform().SetScreenSize(width, height);
        world.GetEngine().GetPlatform().SetSafeArea({0, 0, static_cast<float>(width), static_cast<float>(height)});
        Layers::Define(8, "Part");
        int part = Layers::NameToLayer("Part"), ui = Layers::NameToLayer("UI");
        GameObject* camObj = GameObject::Create("Main");
        camObj->GetTransform().SetPosition({0, 12, -8});
        camObj->GetTransform().SetEulerAngles({55, 0, 0});
        camObj->AddComponent<Camera>()->cullingMask = ~Layers::GetMask({"UI"});
        GameObject* uiObj = GameObject::Create("UICamera");
        uiObj->GetTransform().SetPosition({0, 12, -8});
        uiObj->GetTransform().SetEulerAngles({55, 0, 0});
        auto* uiCam = uiObj->AddComponent<Camera>();
        uiCam->depth = 1;
        uiCam->clearColor = false;
        uiCam->cullingMask = Layers::GetMask({"UI"});

        std::vector<MeshDescription> kinds = PartKinds();
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> x(-3, 3), y(0, 2), z(-5, 5), angle(0, 360);
        for (int i = 0; i < kParts; ++i) {
            GameObject* root = GameObject::Create("Part" + std::to_string(i));
            root->GetTransform().SetPosition({x(rng), y(rng), z(rng)});
            root->GetTransform().SetEulerAngles({angle(rng), angle(rng), angle(rng)});
            auto* h = root->AddComponent<OutlineHighlight>();
            h->SetEnabled(i == 0);
            GameObject* model = GameObject::Create("Model", &root->GetTransform());
            model->SetLayer(i < 7 ? ui : part);
            auto* r = model->AddComponent<MeshRenderer>();
            r->SetMesh(kinds[i % kinds.size()]);
        }

        // The in-game screen: a bar of seven plates on a panel, a top bar with hearts, coins,
        // a radial timer, item buttons with counts, a goal list.
        GameObject* cObj = GameObject::Create("UI_InGame_Window");
        cObj->AddComponent<RectTransform>();
        Transform* c = &cObj->AddComponent<Canvas>()->GetTransform();
        Box("Bar", c, {0.5f, 0}, {0, 120}, {520, 110})->Owner().AddComponent<Image>()->SetSprite(Painted("Panel_Cream"));
        for (int i = 0; i < 7; ++i)
            Box("Plate" + std::to_string(i), c, {0.5f, 0}, {-216.0f + i * 72, 120}, {66, 66})->Owner().AddComponent<Image>()->SetSprite(Painted("Plate"));
        Box("Top", c, {0.5f, 1}, {0, -50}, {540, 100})->Owner().AddComponent<Image>()->color = Color::FromHex("#2E3440");
        const char* icons[] = {"Icon_Heart", "Icon_Coin", "Icon_Star", "Icon_Ad"};
        for (int i = 0; i < 20; ++i)
            Box("Icon" + std::to_string(i), c, {0, 1}, {30.0f + (i % 10) * 50, -30.0f - (i / 10) * 40}, {36, 36})
                ->Owner().AddComponent<Image>()->SetSprite(Painted(icons[i % 4]));
        auto* timer = Box("Timer", c, {0.5f, 1}, {0, -140}, {90, 90})->Owner().AddComponent<Image>();
        timer->SetSprite(Painted("Icon_Clock"));
        timer->type = ImageType::Filled;
        timer->SetFillAmount(0.6f);
        for (int i = 0; i < 16; ++i) {
            auto* b = Box("Button" + std::to_string(i), c, {0, 0}, {60.0f + (i % 8) * 60, 240.0f + (i / 8) * 60}, {54, 54});
            b->Owner().AddComponent<Image>()->SetSprite(Painted(i % 2 ? "Button_Blue" : "Button_Green"));
            if (i < 12) {
                auto* t = Box("Count", &b->GetTransform(), {0.5f, 0.5f}, {0, 0}, {54, 30})->Owner().AddComponent<Text>();
                t->fontSize = 20;
                t->alignment = TextAnchor::MiddleCenter;
                t->SetText(std::to_string(i * 3));
            }
        }
        for (int i = 0; i < 5; ++i) {
            auto* g = Box("Goal" + std::to_string(i), c, {1, 1}, {-60, -200.0f - i * 44}, {100, 40});
            g->Owner().AddComponent<Image>()->SetSprite(Painted("Panel_White"));
        }
        auto* title = Box("Stage", c, {0.5f, 1}, {0, -60}, {300, 50})->Owner().AddComponent<Text>();
        title->fontSize = 36;
        title->bold = true;
        title->SetText("Stage 12");
        UiRenderer::Get();
    }
    RenderModule& Module() { return world.GetEngine().Module<RenderModule>(); }
    void RenderOnce() {
        UiRenderer::Get().OnRender();
        Module().RenderFrame();
    }
};

void BM_RenderFrameGl(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    Stage stage(width, height);
    std::string why;
    auto gl = GlBackend::Create({.width = width, .height = height, .hidden = true, .vsync = false}, &why);
    if (!gl) {
        state.SkipWithError(("no GL display: " + why).c_str());
        for (auto _ : state) {}
        return;
    }
    GlBackend* raw = gl.get();
    stage.Module().SetBackend(std::move(gl));
    stage.world.Step();  // layout, uploads of meshes, sprites and glyphs
    FrameShare share(state);
    for (auto _ : state) {
        stage.RenderOnce();
        benchmark::DoNotOptimize(raw->PixelAt(0, 0));  // waits for the frame to finish
    }
    share.Report();
    state.SetLabel(raw->RendererName());
    state.counters["ui_quads"] = UiRenderer::Get().LastFrame().quads;
    state.counters["items"] = stage.Module().LastFrame().items;
    // What the key light's shadows cost: the same frame with them on and off, in turns.
    LightSettings& light = stage.Module().Lighting();
    double with = 0, without = 0;
    constexpr int kTurns = 10;
    for (int i = 0; i < 2 * kTurns; ++i) {
        light.shadows = i % 2 == 0;
        auto t0 = std::chrono::steady_clock::now();
        stage.RenderOnce();
        benchmark::DoNotOptimize(raw->PixelAt(0, 0));
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        (light.shadows ? with : without) += ms;
    }
    light.shadows = true;
    state.counters["shadows_ms"] = (with - without) / kTurns;
    state.counters["frame_without_shadows_ms"] = without / kTurns;
    if (raw->ErrorCount() > 0) state.SkipWithError("GL errors while drawing");
}
BENCHMARK(BM_RenderFrameGl)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderFrameNull(benchmark::State& state) {
    Stage stage(1080, 1920);
    auto backend = std::make_unique<NullBackend>();
    backend->SetRecording(false);
    stage.Module().SetBackend(std::move(backend));
    stage.world.Step();
    FrameShare share(state);
    for (auto _ : state) stage.RenderOnce();
    share.Report();
    state.counters["ui_quads"] = UiRenderer::Get().LastFrame().quads;
}
BENCHMARK(BM_RenderFrameNull)->Unit(benchmark::kMicrosecond);

// Building every part kind's mesh from its description (the cost at content load).
void BM_BuildPartMeshes(benchmark::State& state) {
    std::vector<MeshDescription> kinds = PartKinds();
    for (auto _ : state)
        for (auto& k : kinds) benchmark::DoNotOptimize(BuildMesh(k));
}
BENCHMARK(BM_BuildPartMeshes)->Unit(benchmark::kMicrosecond);

}  // namespace
