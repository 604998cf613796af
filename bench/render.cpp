// One frame of rendering with a full pile: ~150 compound-mesh parts under the board camera and
// a UI camera. Measured with the headless backend (the gathering and issuing the engine does
// each frame) and, where a display or offscreen GL is available, with the GL backend drawing
// into a phone-sized target on Mesa. Counters give each as a share of a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/OutlineHighlight.h"
#include "engine/render/RenderModule.h"
#include "engine/testing/TestWorld.h"

using namespace engine;

namespace {

constexpr int kParts = 150;
constexpr double kFrameSeconds = 1.0 / 60.0;

// Ten kinds of part, two to four primitives each.
std::vector<MeshDescription> PartKinds() {
    auto c = [](const char* hex) { return Color::FromHex(hex); };
    return {
        {Primitive::Cylinder(0.5f, 0.2f).Colored(c("#3A7BD5")), Primitive::Cylinder(0.15f, 0.3f).Colored(c("#222222"))},
        {Primitive::Box({1, 0.2f, 1}).At({0, 0.1f, 0}).Colored(c("#3A7BD5")), Primitive::Sphere(0.3f).At({0, 0.5f, 0}).Colored(c("#FFD166"))},
        {Primitive::Capsule(0.2f, 1.0f).Rotated({0, 0, 90}), Primitive::Sphere(0.25f).At({0.5f, 0, 0}), Primitive::Sphere(0.25f).At({-0.5f, 0, 0})},
        {Primitive::Cone(0.4f, 0.8f).Colored(c("#EF476F")), Primitive::Cylinder(0.1f, 0.4f).At({0, -0.6f, 0})},
        {Primitive::Box({0.8f, 0.8f, 0.8f}).Colored(c("#06D6A0")), Primitive::Box({0.2f, 1.0f, 0.2f}).At({0, 0.6f, 0}), Primitive::Box({0.6f, 0.1f, 0.6f}).At({0, 1.1f, 0})},
        {Primitive::Sphere(0.45f).Scaled({1, 0.6f, 1}).Colored(c("#FF9F1C")), Primitive::Cylinder(0.05f, 0.3f).At({0, 0.35f, 0})},
        {Primitive::Cylinder(0.35f, 0.6f), Primitive::Cylinder(0.4f, 0.05f).At({0, 0.32f, 0}), Primitive::Cylinder(0.4f, 0.05f).At({0, -0.32f, 0}), Primitive::Box({0.1f, 0.3f, 0.3f}).At({0.4f, 0, 0})},
        {Primitive::Capsule(0.25f, 0.9f).Colored(c("#8338EC")), Primitive::Cone(0.25f, 0.3f).At({0, 0.6f, 0})},
        {Primitive::Box({1.2f, 0.15f, 0.5f}), Primitive::Box({0.15f, 0.5f, 0.5f}).At({0.5f, 0.3f, 0}), Primitive::Box({0.15f, 0.5f, 0.5f}).At({-0.5f, 0.3f, 0})},
        {Primitive::Sphere(0.3f).Colored(c("#FFFFFF")), Primitive::Sphere(0.2f).At({0, 0.4f, 0}), Primitive::Cone(0.08f, 0.2f).At({0, 0.45f, 0.2f}).Rotated({90, 0, 0})},
    };
}

// A board of parts as the game builds them: root with the highlight, a "Model" child with the
// mesh; a few parts sit in the bar on the UI layer.
struct Board {
    engine::testing::TestWorld world;
    OutlineHighlight* held = nullptr;

    explicit Board(int width, int height) {
        world.GetEngine().GetPlatform().SetScreenSize(width, height);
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
            if (i == 0) held = h;
            GameObject* model = GameObject::Create("Model", &root->GetTransform());
            model->SetLayer(i < 7 ? ui : part);
            auto* r = model->AddComponent<MeshRenderer>();
            r->SetMesh(kinds[i % kinds.size()]);
            r->color = Color::FromHex("#F0F0F0");
        }
    }
    RenderModule& Module() { return world.GetEngine().Module<RenderModule>(); }
};

// Runs `frame` once per iteration and labels the mean wall time as a share of a 60 fps frame.
template <class F>
void MeasureFrames(benchmark::State& state, F&& frame, const std::string& label = {}) {
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) frame();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double share = state.iterations() > 0 ? seconds / static_cast<double>(state.iterations()) / kFrameSeconds : 0;
    char text[64];
    std::snprintf(text, sizeof text, "%.2f%% of a 16.7 ms frame", share * 100.0);
    state.SetLabel(label.empty() ? text : std::string(text) + ", " + label);
}

void BM_FrameNullBackend(benchmark::State& state) {
    Board board(1080, 1920);
    auto backend = std::make_unique<NullBackend>();
    backend->SetRecording(false);
    board.Module().SetBackend(std::move(backend));
    MeasureFrames(state, [&] { board.Module().RenderFrame(); });
    state.counters["items"] = board.Module().LastFrame().items;
}
BENCHMARK(BM_FrameNullBackend)->Unit(benchmark::kMicrosecond);

void BM_FrameGlBackend(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    Board board(width, height);
    std::string why;
    auto gl = GlBackend::Create({.width = width, .height = height, .hidden = true, .vsync = false}, &why);
    if (!gl) {
        state.SkipWithError(("no GL display: " + why).c_str());
        for (auto _ : state) {}
        return;
    }
    GlBackend* raw = gl.get();
    board.Module().SetBackend(std::move(gl));
    board.Module().RenderFrame();  // uploads meshes, compiles the driver's shaders
    MeasureFrames(state, [&] {
        board.Module().RenderFrame();
        benchmark::DoNotOptimize(raw->PixelAt(0, 0));  // waits for the frame to finish
    }, raw->RendererName());
    state.counters["items"] = board.Module().LastFrame().items;
}
BENCHMARK(BM_FrameGlBackend)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();

// Building every part kind's mesh from its description (the cost at content load).
void BM_BuildPartMeshes(benchmark::State& state) {
    std::vector<MeshDescription> kinds = PartKinds();
    for (auto _ : state)
        for (auto& k : kinds) benchmark::DoNotOptimize(BuildMesh(k));
}
BENCHMARK(BM_BuildPartMeshes)->Unit(benchmark::kMicrosecond);

}  // namespace
