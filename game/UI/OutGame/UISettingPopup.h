#pragma once
// The settings popup with its web-page buttons, the store review and the privacy choices, and
// the option toggle that switches one system option. A toggle reads inverted: on means the option is off (music muted, and so on).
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
    engine::Ref<engine::Button> mButton_PrivacyOption;  // "Button_PrivacyOption"

    void OnClick_TermOfService();
    void OnClick_Privacy();
    // Starts the store's review flow.
    void OnClick_Review();
    // Opens the consent form's privacy choices; nobody waits for it.
    void OnClick_PrivacyOption();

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
