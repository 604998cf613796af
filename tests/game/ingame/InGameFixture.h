#pragma once
// A test world with the game's shipped content, screens included, the persistent managers of
// the first scene, and the in-game scene loaded with the real in-game screen pushed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/async/Task.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "game/Game.h"
#include "game/InGame/InGameInputController.h"
#include "game/Manager/CameraController.h"
#include "game/Manager/DataManager.h"
#include "game/Manager/GameManager.h"
#include "game/Manager/InGameManager.h"
#include "game/Manager/UIManager.h"
#include "game/Manager/UserManager.h"
#include "game/Part.h"
#include "game/PartSpawner.h"
#include "game/ScenePoint/InGamePoint.h"
#include "game/UI/InGame/UIInGameWindow.h"

namespace ingame_test {

class InGameWorld : public ::testing::Test {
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
        E().Scenes().Register("Boot", [](engine::Scene&) {
            engine::GameObject::Create("DataManager")->AddComponent<game::DataManager>();
            engine::GameObject::Create("UserManager")->AddComponent<game::UserManager>();
            auto* canvasObj = engine::GameObject::Create("MainCanvas");
            canvasObj->SetLayer(5);
            auto* canvas = canvasObj->AddComponent<engine::Canvas>();
            auto* ui = engine::GameObject::Create("UIManager")->AddComponent<game::UIManager>();
            ui->MainCanvas = canvas;
            ui->RecycleNode = engine::GameObject::Create("Recycle");
            engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
        });
        E().Scenes().Register("Elsewhere", [](engine::Scene&) { engine::GameObject::Create("Nothing"); });
        E().Scenes().LoadScene("Boot");
        bool loaded = false;
        auto load = [&loaded]() -> engine::Task<> {
            co_await game::DataManager::Instance()->Load();
            loaded = true;
        };
        load().Forget();
        ASSERT_TRUE(world.RunUntil([&] { return loaded; }, 5)) << "content did not load";
        game::UserManager::Instance()->Initialize();
        EnterInGame();
    }

    void EnterInGame() {
        RegisterCameras();
        E().Scenes().LoadScene("InGame");
        // The tests start their stages themselves.
        if (auto* entry = E().FindFirstObjectOfType<game::InGamePoint>()) entry->SetEnabled(false);
        world.Step();
        game::UIManager::Instance()->RequestPushUI("UI_InGame_Window");
        world.Step();
        ASSERT_NE(Manager(), nullptr);
        ASSERT_NE(Window(), nullptr);
        if (auto* input = Manager()->mInGameInputController.Get()) input->SetCamera(FindCamera("Main Camera"));
    }

    engine::Camera* FindCamera(const char* name) {
        for (auto* c : E().FindObjectsOfType<engine::Camera>(true))
            if (c->Owner().Name() == name) return c;
        return nullptr;
    }

    void RegisterCameras() {
        if (!FindCamera("Main Camera"))
            engine::DontDestroyOnLoad(
                engine::Instantiate(engine::AssetStore::Get().Load<engine::Template>("Prefabs/CameraRig")));
        engine::GameObject* obj = nullptr;
        game::CameraController* cc = nullptr;
        {
            engine::Engine::BuildScope build(E());
            obj = engine::GameObject::Create("CameraRig");
            cc = obj->AddComponent<game::CameraController>();
            cc->cameraInfos = {{game::ECamera::Main, FindCamera("Main Camera")},
                               {game::ECamera::UI, FindCamera("UI Camera")},
                               {game::ECamera::Tutorial, FindCamera("Tutorial Camera")}};
        }
        E().RunCreationHooks(*obj);
        engine::DontDestroyOnLoad(obj);
        game::GameManager::Instance()->mCameraController = cc;
    }

    // Starts a shipped stage and waits until it is played.
    void Play(int stage) {
        // This world has no advertisement placements: with advertisements off the
        // between-stages gate lets the stage start at once.
        auto settings = game::DataManager::Instance()->Settings();
        settings.IsActiveAd = false;
        game::DataManager::Instance()->SetSettings(settings);
        Profile().CurrentPlayStage = stage;
        Manager()->SetGame(stage);
        ASSERT_TRUE(RunUntilState(game::EGameState::Playing, 3)) << "stage " << stage;
    }
    bool RunUntilState(game::EGameState s, double seconds = 10) {
        return world.RunUntil([&] { return Manager() && Manager()->GameState == s; }, seconds);
    }
    // The first resting board part (optionally of one id).
    game::Part* BoardPart(const std::string& id = {}) {
        for (auto& p : Manager()->PartSpawner()->ManagedParts)
            if (p && p->IsWorld && (id.empty() || p->PartId == id)) return p.Get();
        return nullptr;
    }
    std::vector<engine::Ref<game::Part>> Parts() { return Manager()->PartSpawner()->ManagedParts; }

    game::InGameManager* Manager() { return engine::FindFirstObjectOfType<game::InGameManager>(); }
    game::UIInGameWindow* Window() {
        return game::UIManager::Instance()->GetUI<game::UIInGameWindow>("UI_InGame_Window");
    }
    game::UserInfo& Profile() { return game::UserManager::Instance()->UserInfo(); }
    void Tune(const std::function<void(game::CustomRuntimeSettings&)>& change) {
        auto s = game::DataManager::Instance()->Settings();
        change(s);
        game::DataManager::Instance()->SetSettings(s);
    }
    engine::GameObject* Find(const std::string& path) {
        engine::Transform* t = Window()->GetTransform().Find(path);
        return t ? &t->Owner() : nullptr;
    }
};

}  // namespace ingame_test
