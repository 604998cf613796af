// Scene changes: exit and enter events around the load, errors, and overlapping requests.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/testing/TestWorld.h"
#include "game/Utils/Utils.h"

using game::Utils;

namespace {
// Provides two scenes that count how often they are built, with OutGame active when a test starts.
// Handlers go on events reached through Utils, not through the world, so tests record each
// subscription in subs for removal.
class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& scenes = world.GetEngine().Scenes();
        scenes.Register("OutGame", [this](engine::Scene&) { ++outGameBuilds; });
        scenes.Register("InGame", [this](engine::Scene&) { ++inGameBuilds; });
        scenes.LoadScene("OutGame");
        // The load above is only preparation, so the count restarts and tests see just the builds
        // they cause.
        outGameBuilds = 0;
    }
    void TearDown() override {
        // The list does not record which event a subscription came from, so each is passed to
        // both. Handlers capture the fixture or locals of a test and must not stay subscribed
        // after it.
        for (auto s : subs) {
            Utils::OnEvent_ExitScene.Unsubscribe(s);
            Utils::OnEvent_EnterScene.Unsubscribe(s);
        }
    }
    engine::testing::TestWorld world;
    std::vector<engine::Subscription> subs;
    std::vector<std::string> trace;
    int outGameBuilds = 0, inGameBuilds = 0;
};
}  // namespace

TEST_F(SceneLoaderTest, ExitInsideTheCallEnterAfterTheLoad) {
    subs.push_back(Utils::OnEvent_ExitScene.Subscribe([&](std::string s) { trace.push_back("exit:" + s); }));
    subs.push_back(Utils::OnEvent_EnterScene.Subscribe([&](std::string s) { trace.push_back("enter:" + s); }));
    Utils::LoadSceneAsync("InGame");
    // No frame has run yet, so this shows that the exit event is raised inside the call while the
    // enter event still waits.
    EXPECT_EQ(trace, (std::vector<std::string>{"exit:OutGame"}));
    world.RunUntil([&] { return !Utils::IsSceneLoading(); }, 1.0);
    EXPECT_EQ(trace, (std::vector<std::string>{"exit:OutGame", "enter:InGame"}));
    EXPECT_EQ(world.GetEngine().Scenes().ActiveSceneName(), "InGame");
}

TEST_F(SceneLoaderTest, ARequestWhileLoadingIsIgnored) {
    subs.push_back(Utils::OnEvent_ExitScene.Subscribe([&](std::string s) { trace.push_back("exit:" + s); }));
    Utils::LoadSceneAsync("InGame");
    Utils::LoadSceneAsync("InGame");  // a double tap on Play
    world.RunUntil([&] { return !Utils::IsSceneLoading(); }, 1.0);
    // The extra frames give a second load time to appear if the repeated request had been queued
    // instead of dropped.
    world.RunFrames(3);
    EXPECT_EQ(inGameBuilds, 1);
    // The ignored request must not raise an exit event either, so one entry is expected for two
    // calls.
    EXPECT_EQ(trace.size(), 1u);
    Utils::LoadSceneAsync("OutGame");  // a later request goes through
    world.RunUntil([&] { return !Utils::IsSceneLoading(); }, 1.0);
    EXPECT_EQ(outGameBuilds, 1);
}

TEST_F(SceneLoaderTest, FailuresEndTheChangeAndAllowTheNext) {
    engine::LogCapture log;
    // A throwing exit handler: no load, later handlers skipped.
    bool laterRan = false;
    // Subscribed first on purpose: the handler after it can then show whether the remaining ones
    // still run after the exception.
    subs.push_back(Utils::OnEvent_ExitScene.Subscribe([](std::string) { throw std::runtime_error("exit handler failed"); }));
    subs.push_back(Utils::OnEvent_ExitScene.Subscribe([&](std::string) { laterRan = true; }));
    Utils::LoadSceneAsync("InGame");
    world.RunFrames(3);
    EXPECT_EQ(inGameBuilds, 0);
    EXPECT_FALSE(laterRan);
    // The exception does not reach the caller of LoadSceneAsync, so the log is where the failure
    // shows.
    EXPECT_TRUE(log.Contains("exit handler failed"));
    EXPECT_FALSE(Utils::IsSceneLoading());
    // Removes the throwing handler by hand so that the second half can change scenes. Clearing the
    // list afterwards keeps the regular teardown from unsubscribing the same entries again.
    TearDown();
    subs.clear();

    // An unknown scene: exit raised, enter not.
    subs.push_back(Utils::OnEvent_EnterScene.Subscribe([&](std::string s) { trace.push_back("enter:" + s); }));
    Utils::LoadSceneAsync("Nowhere");
    world.RunFrames(3);
    // Only an enter handler is subscribed in this half, so an empty trace means that the enter
    // event was not raised.
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(Utils::IsSceneLoading());
    EXPECT_TRUE(log.Contains("Nowhere"));
}
