#pragma once
// The shipped in-game world with the in-game screen's own helpers: stages played from their
// start, board parts by id, settings tuned.
#include <gtest/gtest.h>

#include "../support/ShippedInGameWorld.h"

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

class InGameWorld : public game_test::ShippedInGameWorld {
protected:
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
    // The first resting board part (optionally of one id).
    game::Part* BoardPart(const std::string& id = {}) {
        for (auto& p : Manager()->PartSpawner()->ManagedParts)
            if (p && p->IsWorld && (id.empty() || p->PartId == id)) return p.Get();
        return nullptr;
    }
    std::vector<engine::Ref<game::Part>> Parts() { return Manager()->PartSpawner()->ManagedParts; }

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
