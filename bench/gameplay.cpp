// What a player feels of the stage: the start of a phase of the largest stage (its pile spawned
// and run through the settling burst) and one frame of play with that pile at rest and seven
// parts flying into the bar, each as a share of the 16.7 ms frame ("pct_of_frame").
#include <benchmark/benchmark.h>

#include <filesystem>

#include "FrameShare.h"
#include "engine/assets/AssetStore.h"
#include "engine/async/Task.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "game/Action/ActionController.h"
#include "game/BarController.h"
#include "game/Manager/DataManager.h"
#include "game/Manager/GameManager.h"
#include "game/Manager/InGameManager.h"
#include "game/Manager/UIManager.h"
#include "game/Manager/UserManager.h"
#include "game/Part.h"
#include "game/PartSpawner.h"

namespace fs = std::filesystem;

namespace {

// The shipped content with the gameplay test screens and atlases beside it.
fs::path ContentRoot(const fs::path& dataDir) {
    fs::path shipped = PILEPLATE_DEFAULT_CONTENT_DIR;
    fs::path fixtures = shipped.parent_path() / "tests" / "fixtures" / "gameplay";
    fs::path root = dataDir / "content";
    fs::create_directories(root);
    for (const char* d : {"json", "settings", "Prefabs", "animators", "scenes"})
        fs::create_directory_symlink(shipped / d, root / d);
    fs::create_directory_symlink(fixtures / "UI", root / "UI");
    fs::create_symlink(fixtures / "Icon.json", root / "Icon.json");
    fs::create_symlink(fixtures / "UI.json", root / "UI.json");
    return root;
}

struct Stage {
    engine::testing::TestWorld world;
    const game::StageInfoRow* row = nullptr;
    int phase = 1;

    Stage() {
        engine::Random::Seed(11);
        world.GetEngine().GetPlatform().SetContentPath(ContentRoot(world.DataDir()));
        engine::AssetStore::Get();
        engine::Layers::Define(8, "Part");
        engine::Layers::Define(9, "Answer");
        world.GetEngine().Scenes().Register("Boot", [](engine::Scene&) {
            engine::GameObject::Create("DataManager")->AddComponent<game::DataManager>();
            engine::GameObject::Create("UserManager")->AddComponent<game::UserManager>();
            auto* canvas = engine::GameObject::Create("MainCanvas")->AddComponent<engine::Canvas>();
            auto* ui = engine::GameObject::Create("UIManager")->AddComponent<game::UIManager>();
            ui->MainCanvas = canvas;
            engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
        });
        world.GetEngine().Scenes().LoadScene("Boot");
        bool loaded = false;
        auto load = [&loaded]() -> engine::Task<> {
            co_await game::DataManager::Instance()->Load();
            loaded = true;
        };
        load().Forget();
        world.RunUntil([&] { return loaded; }, 10);
        game::UserManager::Instance()->Initialize();
        world.GetEngine().Scenes().LoadScene("InGame");
        world.Step();
        game::UIManager::Instance()->RequestPushUI("UI_InGame_Window");
        world.Step();
        // The stage with the most parts in one phase.
        int most = 0;
        for (const auto& r : *game::DataManager::Instance()->StageInfo())
            for (int p = 1; p <= r.MaxPhase(); ++p) {
                int n = 0;
                for (int v : r.GetPhase(p).PartValues) n += v;
                if (n > most) most = n, row = &r, phase = p;
            }
        bool prefabs = false;
        auto loadPrefabs = [this, &prefabs]() -> engine::Task<> {
            co_await Manager()->LoadPrefabs(*row);
            prefabs = true;
        };
        loadPrefabs().Forget();
        world.RunUntil([&] { return prefabs; }, 10);
    }
    game::InGameManager* Manager() { return game::InGameManager::Instance(); }

    // The part of a phase start that runs inside one frame: clear, spawn, settle, stop.
    void StartPhase() {
        auto* m = Manager();
        m->Clear();
        const auto& elem = row->GetPhase(phase);
        for (std::size_t i = 0; i < elem.PartIDs.size(); ++i)
            if (auto t = game::DataManager::Instance()->GetPartPrefab(elem.PartIDs[i]))
                m->PartSpawner()->SpawnObjects(elem.PartIDs[i], t, elem.PartValues[i]);
        const auto& s = game::DataManager::Instance()->Settings();
        m->PhysicSimulation(s.SimulationTime, s.SimulationTimeStep);
        m->PartSpawner()->AllStopPart();
    }
};

void BM_PhaseStartOfTheLargestStage(benchmark::State& state) {
    Stage stage;
    FrameShare share(state);
    for (auto _ : state) {
        stage.StartPhase();
        state.PauseTiming();
        stage.world.Step();  // the old pile is freed at the end of its frame
        state.ResumeTiming();
    }
    share.Report();
    state.counters["parts"] = static_cast<double>(stage.Manager()->PartSpawner()->ManagedParts.size());
}
BENCHMARK(BM_PhaseStartOfTheLargestStage)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FrameWithRestingPileAndSevenFlights(benchmark::State& state) {
    Stage stage;
    auto s = game::DataManager::Instance()->Settings();
    s.CollectionAnimData.ModePathDuration = 1.0e6f;  // the seven stay in flight
    game::DataManager::Instance()->SetSettings(s);
    stage.StartPhase();
    stage.world.RunFor(1.0);
    auto& parts = stage.Manager()->PartSpawner()->ManagedParts;
    auto* bar = stage.Manager()->BarController();
    for (int i = 0; i < 7 && i < static_cast<int>(parts.size()); ++i)
        parts[i]->ActionController()->PlayCollectionPart(bar->GetUIBar(i));
    stage.world.Step();
    FrameShare share(state);
    for (auto _ : state) stage.world.Step();
    share.Report();
    state.counters["parts"] = static_cast<double>(parts.size());
}
BENCHMARK(BM_FrameWithRestingPileAndSevenFlights)->Unit(benchmark::kMillisecond);

}  // namespace
