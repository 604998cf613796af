#pragma once
// Runs the real frame loop on a virtual clock, for tests: a fresh engine, a fresh data folder,
// a seeded random generator and scriptable fakes of the outside services.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/testing/FakeServices.h"

namespace engine::testing {

class TestWorld {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    TestWorld();
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    Engine& GetEngine() { return *engine_; }
    const std::filesystem::path& DataDir() const { return dataDir_; }
    // The fake services installed at construction (a test may install others over them).
    FakeServices& Fakes() { return *fakes_; }

    // One frame of `dt` seconds.
    void Step(double dt = kFrame);
    void RunFrames(int frames, double dt = kFrame);
    // Runs frames for `seconds` of virtual time.
    void RunFor(double seconds, double dt = kFrame);
    // Runs frames until `pred` holds (tested after each frame) or `seconds` have passed;
    // returns whether it held.
    bool RunUntil(const std::function<bool()>& pred, double seconds, double dt = kFrame);

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<Engine> engine_;
    std::optional<FakeServices> fakes_;
};

}  // namespace engine::testing
