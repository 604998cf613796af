#pragma once
#include <gtest/gtest.h>

#include "AssetTestTypes.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/testing/TestWorld.h"

namespace assettest {

// A test world reading the fixture documents under tests/fixtures/assets.
class AssetFixture : public ::testing::Test {
protected:
    AssetFixture() {
        Trace().clear();
        world.GetEngine().GetPlatform().SetContentPath(PILEPLATE_TEST_FIXTURES "/assets");
        engine::AssetStore::Get();  // as hosts do at start-up: scene documents resolve from here on
    }
    engine::AssetStore& Store() { return engine::AssetStore::Get(); }

    // Runs frames until the task is done (a load needs one).
    template <class T>
    void Finish(engine::Task<T>& task) {
        world.RunUntil([&] { return task.IsDone(); }, 1.0);
        ASSERT_TRUE(task.IsDone());
    }
    // The message of the error a load of `address` as T fails with ("" when it loads).
    template <class T>
    std::string LoadError(const std::string& address) {
        try {
            Store().Load<T>(address);
        } catch (const engine::AssetError& e) {
            return e.what();
        }
        return {};
    }

    engine::LogCapture log;  // failed loads that a test drops are reported; keep them quiet
    engine::testing::TestWorld world;
};

}  // namespace assettest
