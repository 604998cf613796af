/*
 * Both buttons lead to one answer path: a click reaches Answer with true or false, which closes
 * the popup and then runs the callback that Initialize took from the push data.
 */
#include "game/UI/Consent/UIConsentPopup.h"

#include <any>

#include "engine/assets/FieldContext.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"

namespace game {

void UIConsentPopup::OnCreate() {
    consentClick_ = BindClick(mButton_Consent, &UIConsentPopup::OnClick_Consent);
    doNotConsentClick_ = BindClick(mButton_DoNotConsent, &UIConsentPopup::OnClick_DoNotConsent);
}

void UIConsentPopup::OnDestroy() {
    if (mButton_Consent) mButton_Consent->onClick.Unsubscribe(consentClick_);
    if (mButton_DoNotConsent) mButton_DoNotConsent->onClick.Unsubscribe(doNotConsentClick_);
}

void UIConsentPopup::Initialize(const std::vector<std::any>& passedDatas) {
    onAnswer_ = nullptr;
    // The pointer form of any_cast yields null on a type mismatch, so a first item of another type
    // leaves no callback and an answer then just closes the popup.
    if (!passedDatas.empty())
        if (auto* cb = std::any_cast<std::function<void(bool)>>(&passedDatas[0])) onAnswer_ = *cb;
}

void UIConsentPopup::Answer(bool inConsented) {
    // Taking the callback out of the member before Close means a repeated click finds nothing to
    // call, so one push is answered at most once.
    auto cb = std::move(onAnswer_);
    onAnswer_ = nullptr;
    Close();
    if (cb) cb(inConsented);
}

ENGINE_COMPONENT(UIConsentPopup, "UIConsentPopup") {
    engine::BindChild(r, "mButton_Consent", &UIConsentPopup::mButton_Consent);
    engine::BindChild(r, "mButton_DoNotConsent", &UIConsentPopup::mButton_DoNotConsent);
}

}  // namespace game
