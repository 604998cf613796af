/*
 * Wires the settings popup's buttons when it is created, and keeps an option toggle in step with
 * the system options. The button handlers hold no state and pass the work on: web pages to the
 * platform, the review and the privacy choices to the game manager. A toggle reads its option each
 * time it is enabled and writes it on each change. Both directions negate the value, so a change
 * to one needs the same change to the other.
 */
#include "game/UI/OutGame/UISettingPopup.h"

#include "engine/assets/FieldContext.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/platform/Platform.h"
#include "game/Constants.h"
#include "game/Manager/GameManager.h"
#include "game/Manager/SystemOptionManager.h"

namespace game {

void UISettingPopup::OnCreate() {
    BindClick(mButton_Close, &UISettingPopup::Close);
    BindClick(mButton_Privacy, &UISettingPopup::OnClick_Privacy);
    BindClick(mButton_TermsOfService, &UISettingPopup::OnClick_TermOfService);
    BindClick(mButton_Review, &UISettingPopup::OnClick_Review);
    BindClick(mButton_PrivacyOption, &UISettingPopup::OnClick_PrivacyOption);
}

void UISettingPopup::OnClick_TermOfService() {
    engine::Engine::Current().GetPlatform().OpenURL(std::string(URL::TERM_OF_SERVICE));
}

void UISettingPopup::OnClick_Privacy() {
    engine::Engine::Current().GetPlatform().OpenURL(std::string(URL::PRIVACY_POLICY));
}

void UISettingPopup::OnClick_Review() {
    if (GameManager* game = GameManager::Instance()) game->ShowReview();
}

void UISettingPopup::OnClick_PrivacyOption() {
    if (GameManager* game = GameManager::Instance()) game->GDPRController().ChangeGDPR().Forget();
}

void UISystemOption::OnCreate() {
    // The handler keeps a Ref and tests it on each call, so a change that arrives after this
    // component is gone does nothing.
    if (mToggle_SystemOption)
        mToggle_SystemOption->onValueChanged.Subscribe([self = engine::Ref<UISystemOption>(this)](bool on) {
            if (self) self->OnValueChanged_SystemOption(on);
        });
}

void UISystemOption::OnEnable() {
    SystemOptionManager* options = SystemOptionManager::TryGetInstance();
    // With no toggle, no manager or no option data, the toggle keeps the state it already has.
    if (!mToggle_SystemOption || !options || !options->mSystemOption) return;
    // An option that is on (true) gives a toggle that is off (false). Were this call to raise
    // onValueChanged, the handler would negate false and store true again, so the option would not
    // change.
    mToggle_SystemOption->SetIsOn(!options->mSystemOption->GetSystemOption(SystemOption));
}

void UISystemOption::OnValueChanged_SystemOption(bool inIsOn) {
    if (SystemOptionManager* options = SystemOptionManager::TryGetInstance()) options->SetSystemOption(SystemOption, !inIsOn);
}

ENGINE_COMPONENT(UISettingPopup, "UISettingPopup") {
    r.Base<ManagedUIBase>();
    engine::BindChild(r, "mButton_Close", &UISettingPopup::mButton_Close);
    engine::BindChild(r, "mButton_Privacy", &UISettingPopup::mButton_Privacy);
    engine::BindChild(r, "mButton_TermsOfService", &UISettingPopup::mButton_TermsOfService);
    engine::BindChild(r, "mButton_Review", &UISettingPopup::mButton_Review);
    engine::BindChild(r, "mButton_PrivacyOption", &UISettingPopup::mButton_PrivacyOption);
}

ENGINE_COMPONENT(UISystemOption, "UISystemOption") {
    // A value that is not a string takes the same failure path as a string that names no option.
    r.Custom("SystemOption", [](UISystemOption& o, const nlohmann::json& j, engine::FieldContext* ctx) {
        auto v = j.is_string() ? EnumFromName<ESystemOption>(j.get<std::string>()) : std::nullopt;
        if (!v) engine::detail::RequireContext(ctx).Fail("expected BGM, SFX, HAPTIC or HINT");
        o.SystemOption = *v;
    });
    engine::BindChild(r, "mToggle_SystemOption", &UISystemOption::mToggle_SystemOption, "THIS");
}

}  // namespace game
