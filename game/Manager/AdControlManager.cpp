#include "game/Manager/AdControlManager.h"

#include "engine/core/Registry.h"

namespace game {

void AdControlManager::ShowAds(const std::string& inADName, std::function<void()> inCallback) {
    lastShown_ = inADName;
    if (inCallback) inCallback();
}

void AdControlManager::HideAds(const std::string& inADName) { lastHidden_ = inADName; }

ENGINE_COMPONENT(AdControlManager, "AdControlManager") {}

}  // namespace game
