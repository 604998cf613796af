#pragma once
// A test world on the shipped content (tables, settings, screens with their popups and helper
// items, animators, part templates, the in-game scene), with the persistent managers of the
// first scene (with the start scene's advertisement placements on the fake ad service, its
// initialisation complete and every placement's first load waiting for the test) and the
// in-game scene loaded with its screen pushed. Clicks go through the
// buttons' click events of visible objects, found by path as a player's tap finds them.
#include <gtest/gtest.h>

#include "../support/ShippedInGameWorld.h"

#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/async/Task.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/testing/FakeAdService.h"
#include "engine/testing/FakeAnalyticsService.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/Constants.h"
#include "game/Game.h"
#include "game/Manager/AdControlManager.h"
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

namespace popups_test {

using game::EGameState;

class PopupsWorld : public game_test::ShippedInGameWorld {
protected:
    void BeforeInGame() override { LoadAdvertisements(); }

    // The start scene's advertisement manager with its placements, initialised.
    void LoadAdvertisements() {
        std::ifstream in(std::string(PILEPLATE_DEFAULT_CONTENT_DIR) + "/scenes/Title.json");
        nlohmann::json scene = nlohmann::json::parse(in);
        nlohmann::json object;
        for (auto& o : scene["objects"])
            if (o["name"] == "AdControlManager") object = o;
        ASSERT_FALSE(object.is_null()) << "the start scene has no advertisement manager";
        engine::Instantiate(engine::Template::FromJson(object, "Title.json"));
        auto* ads = game::AdControlManager::TryGetInstance();
        ASSERT_NE(ads, nullptr);
        ads->Initialize();
        ASSERT_TRUE(Ads().IsInitializePending());
        Ads().CompleteInitialize();
        world.Step();
        ASSERT_TRUE(ads->IsInitialize());
    }
    engine::FakeAdService& Ads() { return world.Fakes().ads; }
    // Completes the pending load of the rewarded placement; it is ready from the next frame.
    std::shared_ptr<engine::FakeFullScreenAd> LoadRewarded() {
        auto ad = Ads().CompleteLoad(engine::AdFormat::Rewarded);
        world.Step();
        return ad;
    }

    game::UIManager* UI() { return game::UIManager::Instance(); }
    game::UserManager* User() { return game::UserManager::Instance(); }
    engine::FakeAnalyticsService& Analytics() { return world.Fakes().analytics; }
    int Count(int itemId) { return User()->GetItemCount(itemId); }
    void SetCount(int itemId, int count) { User()->AddItemCount(itemId, count - Count(itemId)); }

    // The names of the shown screens, bottom first, as "A B C".
    std::string Stack() {
        std::string s;
        for (const auto& e : UI()->Stack()) s += (s.empty() ? "" : " ") + e.UIName;
        return s;
    }
    bool Shown(std::string_view name) { return UI()->HasUIEntered(name); }

    // A player's tap on a visible button, found by path ("UI_Pause_Popup/Button_Continue").
    void Click(const std::string& path) {
        engine::GameObject* o = engine::RectTransformUtility::FindUiObject(path);
        ASSERT_NE(o, nullptr) << "no visible " << path;
        auto* b = o->GetComponent<engine::Button>();
        ASSERT_NE(b, nullptr) << path << " is no button";
        ASSERT_TRUE(b->interactable) << path;
        b->onClick.Invoke();
        world.Step();
    }
    bool Visible(const std::string& path) { return engine::RectTransformUtility::FindUiObject(path) != nullptr; }
    void PressBack() {
        engine::Input::Get().QueueBackKey();
        world.Step();
        world.Step();
    }
    // The pause button's push (the in-game screen's own button pushes the same popup).
    void PushPause() {
        UI()->RequestPushUI(std::string(game::UIName::STAGE_PAUSE));
        world.Step();
    }

    // Starts a shipped stage as the popups do and plays until it is in play.
    void StartStage(int stage) {
        Profile().CurrentPlayStage = stage;
        const int tries = Profile().TryPlayCount;
        Manager()->SetGame(stage);
        ASSERT_TRUE(world.RunUntil(
            [&] { return Profile().TryPlayCount > tries && Manager()->GameState == EGameState::Playing; }, 5))
            << "stage " << stage;
    }
};

}  // namespace popups_test
