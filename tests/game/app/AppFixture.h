#pragma once
// Plays the shipped start scene on a test world, with a copy of the shipped content that a
// test may add to (extra screens, broken documents) before the game starts.
#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/services/Services.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "game/UI/Consent/UIConsentPopup.h"
#include "game/Game.h"
#include "game/Manager/DataManager.h"
#include "game/Manager/UIManager.h"

namespace apptest {

inline std::filesystem::path CopyShippedContent(const std::filesystem::path& into) {
    std::filesystem::remove_all(into);
    std::filesystem::copy(PILEPLATE_DEFAULT_CONTENT_DIR, into, std::filesystem::copy_options::recursive);
    return into;
}

inline nlohmann::ordered_json ReadJson(const std::filesystem::path& p) {
    std::ifstream in(p);
    return nlohmann::ordered_json::parse(in);
}
inline void WriteJson(const std::filesystem::path& p, const nlohmann::ordered_json& j) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << j.dump(2);
}

class GameWorld {
public:
    // `edit` may change the copied content before the start scene loads.
    explicit GameWorld(const std::function<void(const std::filesystem::path&)>& edit = {}) {
        content = CopyShippedContent(world.DataDir() / "content");
        if (edit) edit(content);
        world.GetEngine().GetPlatform().SetContentPath(content);
        // The first launch's consent form is the game's own screen, shown by the local stand-in.
        world.GetEngine().Module<engine::Services>().Install(std::unique_ptr<engine::ConsentService>{});
        game::RegisterGame();
        world.GetEngine().Scenes().LoadScene(game::StartSceneName());
    }
    // Runs frames until the content manager has loaded everything (start-up step 3).
    bool RunUntilContentLoaded(double seconds = 10) {
        return world.RunUntil([] {
            auto* ui = game::UIManager::TryGetInstance();
            return ui && ui->Stack().size() >= 2;  // the terms popup stands over the title
        }, seconds);
    }
    // Answers the consent form that follows the terms on the first launch, through its button.
    bool AnswerConsent(bool inConsent = true, double seconds = 5) {
        engine::Button* button = nullptr;
        bool shown = world.RunUntil([&] {
            auto* ui = game::UIManager::TryGetInstance();
            auto* popup = ui ? ui->GetUI<game::UIConsentPopup>("UI_Consent_Popup") : nullptr;
            if (!popup || !popup->Owner().ActiveInHierarchy()) return false;
            button = (inConsent ? popup->mButton_Consent : popup->mButton_DoNotConsent).Get();
            return button != nullptr;
        }, seconds);
        if (!shown) return false;
        button->Click();
        return true;
    }
    engine::testing::TestWorld world;
    std::filesystem::path content;
};

}  // namespace apptest
