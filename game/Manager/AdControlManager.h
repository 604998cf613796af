#pragma once
// The advertisement placements' manager. This first version only keeps the operations the
// scenes and stages call: every show request runs its callback at once, as with ads off.
#include <functional>
#include <string>

#include "game/Manager/PersistentSingleton.h"

namespace game {

class AdControlManager : public PersistentSingleton<AdControlManager> {
public:
    void Initialize() { initialized_ = true; }
    bool IsInitialized() const { return initialized_; }
    void ShowAds(const std::string& inADName, std::function<void()> inCallback = {});
    void HideAds(const std::string& inADName);
    const std::string& LastShown() const { return lastShown_; }
    const std::string& LastHidden() const { return lastHidden_; }

private:
    bool initialized_ = false;
    std::string lastShown_, lastHidden_;
};

}  // namespace game
