#pragma once
// The gold shop ("UI_Shop_Popup"): a stacked popup of shop tiles and counters, closed by its
// close button.
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/UI/UIBase.h"

namespace game {

class UIShopPopup : public ManagedUIBase {
public:
    engine::Ref<engine::Button> mButton_Close;  // "Button_Close"

protected:
    void OnCreate() override { BindClick(mButton_Close, &UIShopPopup::Close); }
};

}  // namespace game
