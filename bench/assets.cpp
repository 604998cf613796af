// Costs of content: reading a screen template (parse and validation) and instantiating a part
// with its components, against the 16.7 ms frame.
#include <benchmark/benchmark.h>

#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/testing/TestWorld.h"

namespace {

class BenchPart : public engine::Component {
public:
    std::string id;
    float mass = 1;
};

}  // namespace

ENGINE_COMPONENT(BenchPart, "BenchPart") {
    r.Field("id", &BenchPart::id);
    r.Field("mass", &BenchPart::mass);
}

namespace {

// A part-sized tree: a root and `children` children, each with one component.
nlohmann::json PartDocument(int children) {
    nlohmann::json root = {{"name", "P_Bench"},
                           {"components", {{{"type", "BenchPart"}, {"id", "P_Bench"}, {"mass", 2}}}}};
    for (int i = 0; i < children; ++i)
        root["children"].push_back({{"name", "Model_" + std::to_string(i)},
                                    {"position", {i, 0, 0}},
                                    {"components", {{{"type", "BenchPart"}, {"id", "child"}}}}});
    return root;
}

void BM_ReadTemplate(benchmark::State& state) {
    engine::testing::TestWorld world;
    auto doc = PartDocument(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(engine::Template::FromJson(doc, "bench"));
}
BENCHMARK(BM_ReadTemplate)->Arg(4)->Arg(32);

void BM_InstantiatePart(benchmark::State& state) {
    engine::testing::TestWorld world;
    auto t = engine::Template::FromJson(PartDocument(static_cast<int>(state.range(0))), "bench");
    int n = 0;
    for (auto _ : state) {
        engine::GameObject* o = engine::Instantiate(*t);
        benchmark::DoNotOptimize(o);
        engine::Destroy(o);
        if (++n % 64 == 0) world.Step();  // let deferred destroys run
    }
}
BENCHMARK(BM_InstantiatePart)->Arg(4)->Arg(32);

}  // namespace
