// One frame of the loop with 1,000 components that each have an update hook, and 200 flows
// waiting on delays. Reported as a share of the 16.7 ms frame a player gets at 60 fps.
#include <benchmark/benchmark.h>

#include "FrameShare.h"
#include "engine/async/Waits.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/testing/TestWorld.h"

namespace {

class Spinner : public engine::Component {
public:
    float angle = 0;

protected:
    void OnUpdate() override { angle += 0.5f; }
};

engine::Task<> Waiter(int ms) {
    for (;;) co_await engine::Delay(ms, engine::DelayType::Unscaled);
}

void BM_FrameWithComponentsAndDelays(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::testing::TestWorld world;
    for (int i = 0; i < 1000; ++i) {
        auto* o = engine::GameObject::Create("Spinner");
        o->AddComponent<Spinner>();
    }
    for (int i = 0; i < 200; ++i) Waiter(100 + i * 7).Forget();
    world.Step();
    FrameShare share(state);
    for (auto _ : state) world.Step();
    share.Report();
}
BENCHMARK(BM_FrameWithComponentsAndDelays)->Unit(benchmark::kMicrosecond);

}  // namespace
