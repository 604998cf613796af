#pragma once
// The flipper: sends the part of the highest occupied bar slot back to the board. The model
// flies onto the plate that was last at the click; the part returned is the one last when the
// animation returns it. When the bar has emptied by then, the payment is given back.
#include "game/UI/InGame/UIHelperItem.h"

namespace game {

class UIFlipperItem : public UIHelperItem {
public:
    static int Appear();
    static int Disappear();  // never set by the item

    engine::Ref<engine::Animator> mAnimator;
    engine::Ref<engine::RectTransform> mRectTransformTarget;  // the plate being emptied

    UIFlipperItem() { HelperItem = EHelperItem::Flipper; }

    void OnClick_Item() override;
    void PlayFlipper();
    void AnimEvent_ReturnPart();
    void AnimEvent_MoveRollback() { MoveRollback(); }

    engine::Animator* ItemAnimator() const override { return mAnimator.Get(); }
};

}  // namespace game
