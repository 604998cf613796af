/*
 * Runs the agreement popup: the text is filled in before the popup enters, and the agree button
 * records the consent, logs it and closes. The click subscription made on creation is kept so that
 * it can be removed on destruction.
 */
#include "game/UI/OutGame/UITermsOfServicePopup.h"

#include <stdexcept>

#include "engine/assets/FieldContext.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/LOG.h"
#include "game/Manager/DataManager.h"
#include "game/Manager/UserManager.h"
#include "game/Utils/Utils.h"

namespace game {

void UITermsOfServicePopup::OnCreate() {
    agreeClick_ = BindClick(mButton_Agree, &UITermsOfServicePopup::OnClick_Agree);
}

void UITermsOfServicePopup::OnDestroy() {
    // The button may already be gone by now, hence the test.
    if (mButton_Agree) mButton_Agree->onClick.Unsubscribe(agreeClick_);
}

void UITermsOfServicePopup::OnPreEnter() {
    // The description is optional: without the text object the popup still works.
    if (!mText_Info) return;
    mText_Info->SetText(Utils::ToLocalization("UI_TermsOfService_Desc", {Utils::ToLocalization("App_Title")}));
}

void UITermsOfServicePopup::OnClick_Agree() {
    if (UserManager* user = UserManager::Instance()) user->AgreeTermsOfService();
    LOG::SendAgreeTermsOfServiceLog();
    Close();
}

ENGINE_COMPONENT(UITermsOfServicePopup, "UITermsOfServicePopup") {
    engine::BindChild(r, "mButton_Agree", &UITermsOfServicePopup::mButton_Agree);
    engine::BindChild(r, "mText_Info", &UITermsOfServicePopup::mText_Info);
}

}  // namespace game
