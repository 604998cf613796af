// One frame of the whole loop during play: 150 resting bodies on the board under automatic
// physics, 40 running tweens and 20 animators, as a share of the 16.7 ms frame.
#include <benchmark/benchmark.h>

#include "BenchBar.h"
#include "BenchBoard.h"
#include "FrameShare.h"
#include "engine/core/Log.h"
#include "engine/testing/TestWorld.h"

namespace {

void BM_FrameWithRestingPileTweensAndAnimators(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::testing::TestWorld world;
    benchboard::Board board(150, engine::PhysicsTuning{});
    board.Settle();
    engine::PhysicsWorld::Get().SetAutoSimulation(true);
    benchbar::Scene bar = benchbar::Build();
    world.Step();
    FrameShare share(state);
    for (auto _ : state) world.Step();
    share.Report();
    benchmark::DoNotOptimize(bar.animators.size());
}
BENCHMARK(BM_FrameWithRestingPileTweensAndAnimators)->Unit(benchmark::kMicrosecond);

}  // namespace
