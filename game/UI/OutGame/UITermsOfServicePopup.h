#pragma once
// The terms-of-service popup ("UI_TermsOfService_Popup"): start-up shows it on a launch
// whose profile has no recorded agreement, and it is left only by agreeing (no close button;
// the back key does nothing).
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/UI/UIBase.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class UITermsOfServicePopup : public ManagedUIBase {
public:
    engine::Ref<engine::Button> mButton_Agree;  // "Button_Agree"
    engine::Ref<engine::Text> mText_Info;       // "Text_Info"

    // The localised description, whose {0} is the localised game title.
    void OnPreEnter() override;
    void OnBackButton() override {}
    // Records the agreement (saved), sends "AgreeTermsOfService" and closes.
    void OnClick_Agree();

    // The text of a key in the current language used as a composite format text ({0} the
    // first argument, "{{" and "}}" literal braces); "" for a missing key or empty text.

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Subscription agreeClick_ = 0;
};

}  // namespace game
