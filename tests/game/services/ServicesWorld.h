#pragma once
// A test world with the start scene's advertisement manager and its placements (read from the
// shipped scene, so the names and kinds are the ones the game plays with), on the fake ad
// service; the manager initialised and every placement's first load waiting for the test.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Template.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/services/Services.h"
#include "engine/testing/TestWorld.h"
#include "game/Ads/BannerAdControllerController.h"
#include "game/Ads/FullScreenAdController.h"
#include "game/Manager/AdControlManager.h"
#include "game/Manager/DataManager.h"
#include "game/Manager/UserManager.h"

namespace services_test {

inline nlohmann::json StartSceneObject(const std::string& name) {
    std::ifstream in(std::string(PILEPLATE_DEFAULT_CONTENT_DIR) + "/scenes/Title.json");
    nlohmann::json scene = nlohmann::json::parse(in);
    for (auto& o : scene["objects"])
        if (o["name"] == name) return o;
    return nullptr;
}

class AdsRig {
public:
    engine::testing::TestWorld world;
    engine::FakeAdService& Fake() { return world.Fakes().ads; }
    game::AdControlManager* Manager() { return game::AdControlManager::TryGetInstance(); }

    AdsRig() {
        engine::GameObject::Create("DataManager")->AddComponent<game::DataManager>();
        game::UserManager::Instance();
        auto t = engine::Template::FromJson(StartSceneObject("AdControlManager"), "Title.json");
        engine::Instantiate(t);
        if (!Manager() || Manager()->Placements().size() != 3u) {
            ADD_FAILURE() << "the start scene's placements did not load";
            return;
        }
        Manager()->Initialize();
        EXPECT_TRUE(Fake().IsInitializePending());
        Fake().CompleteInitialize();
        world.Step();
        EXPECT_TRUE(Manager()->IsInitialize());
    }

    // Completes the pending load of a kind; the placement holds it from the next frame.
    std::shared_ptr<engine::FakeFullScreenAd> Load(engine::AdFormat inFormat) {
        auto ad = Fake().CompleteLoad(inFormat);
        world.Step();
        return ad;
    }
    bool Muted() { return engine::AudioManager::Get().IsMixerMuted(); }
    void SetOnline(bool inOnline) {
        engine::Services::Get().SetInternetReachability(inOnline ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                                 : engine::NetworkReachability::NotReachable);
    }
    std::vector<std::string> AdStateEvents() {
        std::vector<std::string> out;
        for (const auto& e : world.Fakes().analytics.Events("AdState")) {
            std::string line;
            for (const auto& p : *e.parameters) {
                if (!line.empty()) line += " ";
                if (p.IsNull()) line += "null";
                else if (auto* s = std::get_if<std::string>(&p.value)) line += *s;
            }
            out.push_back(line);
        }
        return out;
    }
};

class AdsWorld : public ::testing::Test, public AdsRig {};

}  // namespace services_test
