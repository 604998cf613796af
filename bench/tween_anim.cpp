// One frame's tween and animator work with a busy screen: 40 running tweens (paths, moves,
// rotations, scales, fades) and 20 two-layer animators with tracks and events, as a share of a
// 16.7 ms frame: "frame_pct" is the percentage of the frame budget one iteration takes
// ("frame_pct=0.05" is 0.05 %; the library prints very small values with SI prefixes, "200u").
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/Tweens.h"
#include "BenchBar.h"

namespace {
using namespace engine;
using benchbar::Build;
using benchbar::Scene;

constexpr double kFrame = 1.0 / 60.0;
constexpr double kBudget = 0.0167;

// Runs `step` for every iteration and reports the mean iteration as a percentage of the frame.
template <class F>
void Measure(benchmark::State& state, F&& step) {
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) step();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (state.iterations() > 0)
        state.counters["frame_pct"] = 100.0 * seconds / static_cast<double>(state.iterations()) / kBudget;
}

// The whole frame loop with the screen in it.
void BM_FrameWithTweensAndAnimators(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    engine::testing::TestWorld world;
    Scene s = Build();
    world.Step(kFrame);
    Measure(state, [&] { world.Step(kFrame); });
    benchmark::DoNotOptimize(s.animators.front()->GetCurrentStateInfo(1).normalizedTime);
}
BENCHMARK(BM_FrameWithTweensAndAnimators);

// Only the tween and animator passes of one frame update.
void BM_TweenAndAnimatorPasses(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    engine::testing::TestWorld world;
    Scene s = Build();
    world.Step(kFrame);
    auto& tweens = TweenManager::Get();
    auto& animators = Engine::Current().Module<AnimatorModule>();
    Measure(state, [&] {
        tweens.OnUpdate();
        animators.OnUpdate();
    });
    state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
    state.counters["animators"] = static_cast<double>(animators.Count());
}
BENCHMARK(BM_TweenAndAnimatorPasses);

// The same frame loop with nothing in it, for comparison.
void BM_EmptyFrame(benchmark::State& state) {
    engine::testing::TestWorld world;
    Measure(state, [&] { world.Step(kFrame); });
}
BENCHMARK(BM_EmptyFrame);

}  // namespace
