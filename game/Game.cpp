#include "game/Game.h"

#include <filesystem>

#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/script/InputScript.h"
#include "engine/ui/RectTransform.h"
#include "game/Manager/UIManager.h"

namespace game {

void RegisterGame() {
    // Content the engine's modules find by address.
    engine::AnimatorController::SetLoader([](const std::string& address) {
        auto doc = engine::AssetStore::Get().Load<engine::JsonDocument>(address);
        return engine::AnimatorController::FromJson(doc->root);
    });
    engine::Image::SetSpriteResolver([](const std::string& atlas, const std::string& name) -> std::shared_ptr<const engine::Sprite> {
        auto loaded = engine::AssetStore::Get().Load<engine::SpriteAtlas>(atlas);
        return loaded ? loaded->GetSprite(name) : nullptr;
    });
    auto sounds = engine::Engine::Current().GetPlatform().ContentPath() / "sounds" / "sounds.json";
    if (std::filesystem::exists(sounds)) engine::AudioManager::Get().LoadDefinitionsFile(sounds);
}

std::string StartSceneName() { return "Title"; }

void AddScriptCommands(engine::InputScript&) {}

std::optional<glm::vec2> LocateUiObject(const std::string& path, std::string& error) {
    engine::GameObject* o = engine::RectTransformUtility::FindUiObject(path);
    if (!o) {
        error = "no visible object at that path";
        return std::nullopt;
    }
    glm::vec2 centre;
    if (!engine::RectTransformUtility::TryGetScreenCenter(*o, centre)) {
        error = "the object has no rectangle on a canvas";
        return std::nullopt;
    }
    return centre;
}

nlohmann::json DescribeState() {
    nlohmann::json state = nlohmann::json::object();
    state["scene"] = engine::Engine::Current().Scenes().ActiveSceneName();
    nlohmann::json screens = nlohmann::json::array();
    if (UIManager* ui = UIManager::TryGetInstance())
        for (const auto& e : ui->Stack())
            screens.push_back({{"name", e.UIName}, {"state", UIManager::StateName(e.State)}});
    state["screens"] = screens;
    return state;
}

}  // namespace game
