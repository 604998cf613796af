#pragma once
// The first scene's persistent managers as the start scene holds them (content, profile, screens
// over the main canvas, the game manager), loaded as the scene "Boot" with the content tables
// read and the profile started. `more` adds what a suite needs of the start scene besides.
#include <gtest/gtest.h>

#include <functional>

#include "engine/async/Task.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "game/Manager/DataManager.h"
#include "game/Manager/GameManager.h"
#include "game/Manager/UIManager.h"
#include "game/Manager/UserManager.h"

namespace game_test {

inline ::testing::AssertionResult BootWithContent(engine::testing::TestWorld& world, double seconds,
                                                   std::function<void()> more = {}) {
    world.GetEngine().Scenes().Register("Boot", [more](engine::Scene&) {
        engine::GameObject::Create("DataManager")->AddComponent<game::DataManager>();
        engine::GameObject::Create("UserManager")->AddComponent<game::UserManager>();
        auto* canvasObj = engine::GameObject::Create("MainCanvas");
        canvasObj->SetLayer(5);
        auto* canvas = canvasObj->AddComponent<engine::Canvas>();
        auto* ui = engine::GameObject::Create("UIManager")->AddComponent<game::UIManager>();
        ui->MainCanvas = canvas;
        ui->RecycleNode = engine::GameObject::Create("Recycle");
        engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
        if (more) more();
    });
    world.GetEngine().Scenes().LoadScene("Boot");
    bool loaded = false;
    auto load = [&loaded]() -> engine::Task<> {
        co_await game::DataManager::Instance()->Load();
        loaded = true;
    };
    load().Forget();
    if (!world.RunUntil([&] { return loaded; }, seconds)) return ::testing::AssertionFailure() << "content did not load";
    game::UserManager::Instance()->Initialize();
    return ::testing::AssertionSuccess();
}

}  // namespace game_test
