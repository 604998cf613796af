#pragma once
// The in-game result popups, as far as the stage flow uses them: the continue offer, the clear
// popup (with the gold won) and the fail popup.
#include <any>
#include <vector>

#include "game/UI/UIBase.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace game {

class UIContinuePopup : public ManagedUIBase {
public:
    // A paid continue (gold or a rewarded advertisement): the stage goes on.
    void OnClick_Continue();
    // Declined: the stage fails.
    void OnClick_Decline();
};

class UIClearPopup : public ManagedUIBase {
public:
    int Gold = 0;
    engine::Ref<engine::Text> mText_Coin;
    void Initialize(const std::vector<std::any>& passedDatas) override;
    void OnClick_Next();
    void OnClick_Home();
};

class UIFailPopup : public ManagedUIBase {
public:
    void OnClick_Retry();
    void OnClick_Home();
};

}  // namespace game
