// One profile save (as every profile change makes it: JSON text, seal, atomic write with its
// syncs, and the development copy) and one profile load (read, open the seal, parse), once
// the run's key is derived. The start-up load, which derives the key, is measured apart.
#include <benchmark/benchmark.h>

#include <exception>
#include <optional>
#include <string>

#include "FrameShare.h"
#include "engine/platform/SealedFile.h"
#include "engine/testing/TestWorld.h"
#include "game/Manager/DataManager.h"
#include "game/Manager/UserDataConfig.h"
#include "game/Manager/UserInfoJson.h"
#include "game/Manager/UserManager.h"

namespace {

// A world with the shipped tables and a started profile.
struct ProfileBench {
    engine::testing::TestWorld world;
    game::UserManager* user = nullptr;
    ProfileBench() {
        game::DataManager* data = game::DataManager::Instance();
        data->spriteAtlasList.clear();
        // Only the tables are needed; the load may stop later at a screen template.
        auto load = data->Load();
        world.RunUntil([&] { return load.IsDone(); }, 5.0);
        try {
            if (load.IsDone()) load.Result();
        } catch (const std::exception&) {
            // the tables are in; a missing screen template does not matter here
        }
        user = game::UserManager::Instance();
        user->Initialize();
    }
};

// The save file as it is on disk now, or nothing.
std::optional<game::UserInfo> SavedProfile(const ProfileBench& b) {
    engine::SealedFile sealed(game::UserDataConfig::SavePassword());
    auto text = sealed.Read(b.user->UserDataPath());
    if (!text) return std::nullopt;
    return game::UserInfoJson::Read(*text);
}

void BM_ProfileSave(benchmark::State& state) {
    ProfileBench b;
    if (!b.user->IsSaving() || !SavedProfile(b)) {
        state.SkipWithError("the profile did not start with a readable save");
        return;
    }
    int i = 0;
    FrameShare share(state);
    for (auto _ : state) b.user->SetNextAdInStages(++i % 4);
    share.Report();
    auto saved = SavedProfile(b);
    if (!saved || saved->NextAdInStages != i % 4) state.SkipWithError("the last change did not reach the disk");
}
BENCHMARK(BM_ProfileSave)->Unit(benchmark::kMicrosecond);

void BM_ProfileLoad(benchmark::State& state) {
    ProfileBench b;
    engine::SealedFile sealed(game::UserDataConfig::SavePassword());
    if (!sealed.Read(b.user->UserDataPath())) {  // the run's key
        state.SkipWithError("the save does not read");
        return;
    }
    FrameShare share(state);
    for (auto _ : state) {
        auto text = sealed.Read(b.user->UserDataPath());
        benchmark::DoNotOptimize(game::UserInfoJson::Read(*text));
    }
    share.Report();
}
BENCHMARK(BM_ProfileLoad)->Unit(benchmark::kMicrosecond);

void BM_ProfileLoadWithKeyDerivation(benchmark::State& state) {
    ProfileBench b;
    FrameShare share(state);
    for (auto _ : state) {
        engine::SealedFile sealed(game::UserDataConfig::SavePassword());
        auto text = sealed.Read(b.user->UserDataPath());
        benchmark::DoNotOptimize(game::UserInfoJson::Read(*text));
    }
    share.Report();
}
BENCHMARK(BM_ProfileLoadWithKeyDerivation)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
