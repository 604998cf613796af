/*
 * Builds an isolated engine for a test and drives it frame by frame; all the run methods go
 * through Step, so time advances only when the test asks.
 */
#include "engine/testing/TestWorld.h"

#include <atomic>
#include <unistd.h>

#include "engine/assets/AssetStore.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"

namespace engine::testing {
namespace {
std::atomic<int> g_worldCounter{0};
}

TestWorld::TestWorld() {
    // The process id separates concurrent test processes and the counter separates worlds within
    // one, so the third world's folder ends in "-2".
    dataDir_ = std::filesystem::temp_directory_path() /
               ("pileplate-test-" + std::to_string(::getpid()) + "-" +
                std::to_string(g_worldCounter++));
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
    Layers::ResetToDefaults();
    Random::Seed(12345);
    engine_ = std::make_unique<Engine>();
    engine_->GetPlatform().SetPersistentDataPath(dataDir_);
    AssetStore::Get();  // scene documents resolve through it
    fakes_.emplace(InstallFakeServices());
}

TestWorld::~TestWorld() {
    // The engine goes first, so nothing it does while shutting down can write into the folder
    // after its removal.
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

void TestWorld::Step(double dt) { engine_->Tick(dt); }

void TestWorld::RunFrames(int frames, double dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void TestWorld::RunFor(double seconds, double dt) {
    // Whole frames; a tiny tolerance keeps 1.0 / (1/60) from turning into 61 frames.
    int frames = static_cast<int>(seconds / dt + 0.5);
    // A short positive time still runs one frame: 0.005 s at 1/60 rounds to 0 and becomes 1.
    if (frames < 1 && seconds > 0) frames = 1;
    RunFrames(frames, dt);
}

bool TestWorld::RunUntil(const std::function<bool()>& pred, double seconds, double dt) {
    double t = 0;
    // Tested before any frame, so a condition that already holds costs none.
    if (pred()) return true;
    while (t < seconds) {
        Step(dt);
        t += dt;
        if (pred()) return true;
    }
    return false;
}

}  // namespace engine::testing
