#pragma once
// The settings popup with its web-page buttons, and the option toggle that switches one system
// option. A toggle reads inverted: on means the option is off (music muted, and so on).
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/Enums.h"
#include "game/UI/UIBase.h"

namespace game {

class UISettingPopup : public ManagedUIBase {
public:
    engine::Ref<engine::Button> mButton_Close;
    engine::Ref<engine::Button> mButton_Privacy;
    engine::Ref<engine::Button> mButton_TermsOfService;
    engine::Ref<engine::Button> mButton_Review;

    void OnClick_TermOfService();
    void OnClick_Privacy();
    void OnClick_Review() {}

protected:
    void OnCreate() override;
};

class UISystemOption : public UIBase {
public:
    ESystemOption SystemOption = ESystemOption::BGM;
    engine::Ref<engine::Toggle> mToggle_SystemOption;

    void OnValueChanged_SystemOption(bool inIsOn);

protected:
    void OnCreate() override;
    void OnEnable() override;
};

}  // namespace game
