/*
 * Returns the last bar part in two steps. The click finds the plate, takes the payment and starts
 * the move and animation; the registered AnimEvent_ReturnPart later performs the return or gives
 * the payment back.
 */
#include "game/UI/InGame/UIFlipperItem.h"

#include "engine/assets/FieldContext.h"
#include "engine/core/Registry.h"
#include "game/Manager/InGameManager.h"
#include "game/UI/InGame/UIBar.h"

namespace game {

int UIFlipperItem::Appear() {
    static const int id = engine::Animator::StringToHash("Appear");
    return id;
}
int UIFlipperItem::Disappear() {
    static const int id = engine::Animator::StringToHash("Disappear");
    return id;
}

void UIFlipperItem::OnClick_Item() {
    InGameManager* m = StageManager();
    UIBar* plate = nullptr;
    // The plate lookup comes before BeginPayment, so a click with no plate to act on costs
    // nothing.
    if (!m || IsRunning || !m->TryGetLastUIBar(plate)) return;
    EPayment payment = BeginPayment();
    if (payment == EPayment::None) return;
    // Must be set before PlayFlipper, which hands this target to MoveTarget.
    mRectTransformTarget = plate ? plate->RectTransformPlate() : nullptr;
    EndPayment(payment);
    PlayFlipper();
}

void UIFlipperItem::PlayFlipper() {
    // Input stays off from here until AnimEvent_ReturnPart turns it on again, so the animation has
    // to reach that event.
    SetInputOff(true);
    MoveTarget(mRectTransformTarget.Get());
    if (mAnimator) {
        mAnimator->ResetTrigger(Disappear());
        mAnimator->SetTrigger(Appear());
    }
}

void UIFlipperItem::AnimEvent_ReturnPart() {
    InGameManager* m = StageManager();
    // The bar emptied since the click (a combination, a continue), or the attempt the use was
    // paid in is over: nothing to return, the payment comes back.
    if (!m || !UseIsLive() || m->GetLastIndex() == -1) {
        GiveBackPayment();
    } else {
        m->LastReturn();
        KeepPayment();
    }
    // Runs after either branch, so input comes back even when nothing was returned.
    SetInputOff(false);
}

ENGINE_COMPONENT(UIFlipperItem, "UIFlipperItem") {
    r.Base<UIHelperItem>();
    r.Method("AnimEvent_ReturnPart", &UIFlipperItem::AnimEvent_ReturnPart);
    r.Method("AnimEvent_MoveRollback", &UIFlipperItem::AnimEvent_MoveRollback);
    engine::RefField(r, "mAnimator", &UIFlipperItem::mAnimator);
}

}  // namespace game
