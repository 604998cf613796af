#pragma once
// The heart shop ("UI_HeartShop_Popup"): hearts for gold or for a rewarded advertisement and
// the countdown to the next free heart; closed by its close button.
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/UI/UIBase.h"

namespace game {

class UIHeartShopPopup : public ManagedUIBase {
public:
    engine::Ref<engine::Button> mButton_Close;  // "Button_Close"

protected:
    void OnCreate() override { BindClick(mButton_Close, &UIHeartShopPopup::Close); }
};

}  // namespace game
