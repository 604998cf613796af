#pragma once
// The five popups that end or interrupt a stage: the clear popup (with the gold won), the
// continue offer (gold or a rewarded advertisement), the fail popup, the pause popup and the
// give-up confirmation reached from it. They hold no state of their own: each button calls the
// stage flow, the profile and the advertisement manager in a fixed order.
//
// The device back key acts like the popup's safe button: pause and give-up resume the stage,
// the continue offer is declined, the clear and fail popups go home. A plain pop would leave
// the stage in its state with no way on.
#include <any>
#include <vector>

#include "game/UI/UIBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class UIClearPopup : public ManagedUIBase {
public:
    engine::Ref<engine::Button> mButton_Next;
    engine::Ref<engine::Text> mText_Coin;
    int Gold = 0;  // the gold shown, from the push

    void Initialize(const std::vector<std::any>& passedDatas) override;
    void OnClick_Next();
    // Bound to the home button in the template.
    void OnClick_Home();
    void OnBackButton() override { OnClick_Home(); }

protected:
    void OnCreate() override;
};

class UIContinuePopup : public ManagedUIBase {
public:
    static constexpr int ADDITIONAL_PHASE_GOLD = 1000;

    engine::Ref<engine::Button> mButton_ShowAd;
    engine::Ref<engine::Button> mButton_BuyGold;
    engine::Ref<engine::Button> mButton_Close;

    void OnClick_ShowAd();
    void OnClick_BuyGold();
    void OnClickClose();
    void OnBackButton() override { OnClickClose(); }

    // The rewarded advertisement's reward: the continue, while this offer is still shown and
    // the stage still waits in Continue; otherwise (declined, scene left) nothing.
    void OnRewarded();

protected:
    void OnCreate() override;
};

class UIFailPopup : public ManagedUIBase {
public:
    engine::Ref<engine::Button> mButton_Home;
    engine::Ref<engine::Button> mButton_Retry;

    void OnPreEnter() override;
    void OnClickRetry();
    void OnClick_Home();
    void OnBackButton() override { OnClick_Home(); }

protected:
    void OnCreate() override;
};

class UIPausePopup : public ManagedUIBase {
public:
    engine::Ref<engine::Button> mButton_Continue;
    engine::Ref<engine::Button> mButton_Close;
    engine::Ref<engine::Button> mButton_GiveUp;

    void OnPreEnter() override;
    void OnClick_Close();
    void OnClickGiveUp();
    void OnBackButton() override { OnClick_Close(); }

protected:
    void OnCreate() override;
};

class UIStageGiveUpPopup : public ManagedUIBase {
public:
    engine::Ref<engine::Button> mButton_Continue;
    engine::Ref<engine::Button> mButton_Close;
    engine::Ref<engine::Button> mButton_GiveUp;

    void OnClick_GiveUp();
    void OnClick_Close();
    void OnBackButton() override { OnClick_Close(); }

protected:
    void OnCreate() override;
};

}  // namespace game
