// Scene documents loaded by name through the scene manager.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AssetFixture.h"
#include "engine/assets/SceneDocument.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"

using namespace engine;
using namespace assettest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class SceneDocumentTest : public AssetFixture {};

TEST_F(SceneDocumentTest, LoadsByNameWithLayersAndHooksAfterTheBuild) {
    nlohmann::json collisions;
    std::vector<std::string> traceAtEvent;
    // Both handlers must be subscribed before the load starts. They copy what they see, because
    // Trace() goes on growing and the checks are made after the load.
    Store().SceneDocumentLoading.Subscribe([&](const SceneDocument& doc) {
        collisions = doc.layerCollisions;
        traceAtEvent = Trace();
    });
    std::vector<std::string> traceAtLoaded;
    world.GetEngine().Scenes().SceneLoaded.Subscribe([&](Scene&) { traceAtLoaded = Trace(); });

    auto load = world.GetEngine().Scenes().LoadSceneAsync("TestScene");
    Finish(load);
    ASSERT_FALSE(load.IsFaulted());
    EXPECT_EQ(world.GetEngine().Scenes().ActiveSceneName(), "TestScene");
    // The layer names come from the scene document, so looking them up by name works once it has
    // been loaded.
    EXPECT_EQ(Layers::NameToLayer("Part"), 8);
    EXPECT_EQ(Layers::NameToLayer("Answer"), 9);
    EXPECT_EQ(collisions, nlohmann::json::parse(R"([["Part", "Answer", false]])"));
    EXPECT_TRUE(traceAtEvent.empty()) << "the event comes before the objects are built";

    Scene* scene = world.GetEngine().Scenes().ActiveScene();
    ASSERT_EQ(scene->Roots().size(), 2u);
    GameObject* board = scene->FindRoot("Board");
    ASSERT_NE(board, nullptr);
    // 8 is the number of "Part", so the object's layer, too, was resolved through the names the
    // scene brought.
    EXPECT_EQ(board->Layer(), 8);
    EXPECT_NE(scene->FindRoot("Decor"), nullptr) << "a nested template renamed by the scene";
    // Creation and enable hooks of the whole scene ran before the loaded event, starts after.
    ASSERT_GE(traceAtLoaded.size(), 4u);
    EXPECT_EQ(traceAtLoaded[0], "board.create");
    EXPECT_EQ(traceAtLoaded[2], "slot.create");
    // Looks at the copy taken in the loaded event, since the live trace may have gained start
    // hooks by the time Finish returns.
    for (auto& entry : traceAtLoaded) EXPECT_EQ(entry.find(".start"), std::string::npos) << entry;
    // Start hooks come with a frame, so one step is run before looking for them.
    world.Step();
    // A search and not an exact comparison, because the creation and enable entries are still in
    // the trace.
    EXPECT_NE(std::find(Trace().begin(), Trace().end(), "board.start"), Trace().end());
}

TEST_F(SceneDocumentTest, UnknownAndBrokenScenesFailTheLoad) {
    auto& scenes = world.GetEngine().Scenes();
    EXPECT_FALSE(scenes.Exists("NoSuchScene"));
    EXPECT_TRUE(scenes.Exists("TestScene"));

    auto missing = scenes.LoadSceneAsync("NoSuchScene");
    Finish(missing);
    // Even a scene that does not exist gives a task, and the failure is read from it and not
    // caught around the call.
    EXPECT_TRUE(missing.IsFaulted());

    auto broken = scenes.LoadSceneAsync("BrokenScene");
    Finish(broken);
    ASSERT_TRUE(broken.IsFaulted());
    try {
        // The task is known to be faulted here, so Result throws. The message has the same form as
        // for templates: file, JSON path, reason.
        broken.Result();
    } catch (const AssetError& e) {
        EXPECT_THAT(e.what(), HasSubstr("scenes/BrokenScene.json: /objects/0/layer: unknown layer 'Nowhere'"));
    }
}

}  // namespace
