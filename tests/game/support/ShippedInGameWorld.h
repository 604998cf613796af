#pragma once
// A test world on the game's shipped content (tables, settings, screens, part templates, the
// in-game scene) with the persistent managers of the first scene, and the in-game scene loaded
// with its real screen pushed. The tests start their stages themselves. Suites that need more
// of the first scene before the in-game scene loads add it in BeforeInGame.
#include <gtest/gtest.h>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/async/Task.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestWorld.h"
#include "CameraRig.h"
#include "FirstScene.h"
#include "engine/ui/Canvas.h"
#include "game/Game.h"
#include "game/InGame/InGameInputController.h"
#include "game/Manager/CameraController.h"
#include "game/Manager/DataManager.h"
#include "game/Manager/GameManager.h"
#include "game/Manager/InGameManager.h"
#include "game/Manager/UIManager.h"
#include "game/Manager/UserManager.h"
#include "game/ScenePoint/InGamePoint.h"
#include "game/UI/InGame/UIInGameWindow.h"

namespace game_test {

class ShippedInGameWorld : public ::testing::Test {
protected:
    engine::testing::TestWorld world;
    engine::Engine& E() { return world.GetEngine(); }

    void SetUp() override {
        engine::Random::Seed(11);
        E().GetPlatform().SetContentPath(PILEPLATE_DEFAULT_CONTENT_DIR);
        engine::AssetStore::Get();
        game::RegisterGame();
        engine::Layers::Define(8, "Part");
        engine::Layers::Define(9, "Answer");
        // A scene to leave the in-game scene for.
        E().Scenes().Register("Elsewhere", [](engine::Scene&) { engine::GameObject::Create("Nothing"); });
        ASSERT_TRUE(BootWithContent(world, 10));
        BeforeInGame();
        if (HasFatalFailure()) return;
        EnterInGame();
    }
    virtual void BeforeInGame() {}

    void EnterInGame() {
        RegisterCameras();
        E().Scenes().LoadScene("InGame");
        if (auto* entry = E().FindFirstObjectOfType<game::InGamePoint>()) entry->SetEnabled(false);
        world.Step();
        ASSERT_NE(Manager(), nullptr);
        if (auto* input = Manager()->mInGameInputController.Get()) input->SetCamera(FindCamera("Main Camera"));
        game::UIManager::Instance()->RequestPushUI("UI_InGame_Window");
        world.Step();
        ASSERT_NE(Window(), nullptr);
    }

    engine::Camera* FindCamera(const char* name) { return game_test::FindCamera(E(), name); }
    void RegisterCameras() { RegisterCameraRig(E()); }

    game::InGameManager* Manager() { return E().FindFirstObjectOfType<game::InGameManager>(); }
    game::UIInGameWindow* Window() {
        return game::UIManager::Instance()->GetUI<game::UIInGameWindow>("UI_InGame_Window");
    }
    game::UserInfo& Profile() { return game::UserManager::Instance()->UserInfo(); }
    bool RunUntilState(game::EGameState s, double seconds = 10) {
        return world.RunUntil([&] { return Manager() && Manager()->GameState == s; }, seconds);
    }
};

}  // namespace game_test
