#pragma once
// The consent form ("UI_Consent_Popup"): the local consent service shows it when consent is
// required (the first launch, after the terms) and as the privacy-options form from the
// settings popup. It is left only by answering (the back key does nothing); the answer goes to
// the callback the push handed over.
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/UI/UIBase.h"

namespace engine {
class Button;
}

namespace game {

class UIConsentPopup : public ManagedUIBase {
public:
    engine::Ref<engine::Button> mButton_Consent;       // "Button_Consent"
    engine::Ref<engine::Button> mButton_DoNotConsent;  // "Button_DoNotConsent"

    // The first data is the answer callback, std::function<void(bool consented)>.
    void Initialize(const std::vector<std::any>& passedDatas) override;
    void OnBackButton() override {}
    void OnClick_Consent() { Answer(true); }
    void OnClick_DoNotConsent() { Answer(false); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Answer(bool inConsented);
    std::function<void(bool)> onAnswer_;
    engine::Subscription consentClick_ = 0, doNotConsentClick_ = 0;
};

}  // namespace game
