#pragma once
// The in-game result popups, as far as the stage flow uses them: the continue offer, the clear
// popup (with the gold won) and the fail popup.
#include <any>
#include <vector>

#include "game/UI/UIBase.h"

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
    void Initialize(const std::vector<std::any>& passedDatas) override;
    void OnClick_Next();
};

class UIFailPopup : public ManagedUIBase {
public:
    void OnClick_Retry();
};

}  // namespace game
