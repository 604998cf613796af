#pragma once
// The common base of the three helper buttons of the in-game screen (dish cover, flipper,
// timer). It owns the button, the count badge (or the gold price when none is owned), the
// payment of one use (one owned item of the kind, else 1000 gold, else the gold shop) and the
// flight of the item's model, a picture that flies from the button to where the item acts and
// back. The work itself is driven by the item's animator: a click sets "Appear" and the
// animation's events call the subclass's AnimEvent_ operations; the last one frees the item.
//
// An item is never left running: when it is enabled again, or the in-game scene is left, it
// drops its use (state, animator, model and any routine) and starts idle.
//
// A use belongs to the attempt it was paid in. It holds its payment until it has done its work;
// when that attempt ends first (a clear, a fail or give-up, leaving the scene) the use ends and
// the payment comes back, and a use that ends without having worked gives it back too.
#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Enums.h"
#include "game/UI/UIBase.h"

namespace game {

class InGameManager;

class UIHelperItem : public UIBase {
public:
    static constexpr int USE_GOLD = 1000;

    // How the use under way was paid.
    enum class EPayment { None = 0, Item = 1, Gold = 2 };

    EHelperItem HelperItem = EHelperItem::Timer;
    bool IsRunning = false;

    // Set in the template.
    engine::Ref<engine::Button> mButtonItem;                // "Button_Item"
    engine::Ref<engine::Text> mTextCount;                   // "Text_Count"
    engine::Ref<engine::RectTransform> mRectTransformModel;  // "Model"
    engine::Ref<engine::GameObject> mImageCount;            // "Image_Count"
    engine::Ref<engine::GameObject> mGoldInfo;              // "GoldInfo"
    bool mIsUsingRotation = false;
    glm::vec3 mTargetRotation{0.0f};
    bool mIsUsingScale = false;
    glm::vec3 mTargetScale{1.0f};
    glm::vec2 mTargetOffset{0.0f};
    float mAppearDuration = 0.4f;
    float mDisappearDuration = 0.4f;

    // The model's rest pose, recorded at creation; the position again at each accepted use,
    // relative to the item, so the flight home lands where the layout has put the button.
    glm::vec3 OriginItemPosition{0.0f};
    glm::vec3 OriginItemRotation{0.0f};
    glm::vec3 OriginItemScale{1.0f};

    void UpdateItemInfo();
    virtual void OnClick_Item() {}
    // Flies the model onto the target (its offset added), turning and scaling it if asked.
    void MoveTarget(engine::RectTransform* inTarget);
    // Flies the model back to its rest pose.
    void MoveRollback();
    // Puts the model back at its rest pose at once.
    void Reset();
    // The use's last animation event: the item is free; a payment still held comes back.
    void AnimEvent_Completed();

    // The payment of one use, in two halves around the item's own first steps. Begin: with no
    // item owned and too little gold, pushes the gold shop and returns None (nothing changed);
    // otherwise takes the gold when no item is owned and sets IsRunning. End: takes the item
    // when one was owned, counts the use and refreshes the badge.
    EPayment BeginPayment();
    void EndPayment(EPayment inPayment);
    // Gives the last use's payment back (the item or the gold, and the use count): the use
    // did nothing.
    void GiveBackPayment();
    // The use did its work: the payment is spent for good.
    void KeepPayment() { lastPayment_ = EPayment::None; }
    EPayment LastPayment() const { return lastPayment_; }
    // Whether the attempt the use was paid in is still in play.
    bool UseIsLive() const;

    virtual engine::Animator* ItemAnimator() const { return nullptr; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    // Drops a use under way: idle, animator at rest with no trigger, model home, touch input
    // back on if this item had switched it off. Subclasses also end their own work.
    virtual void StopUse();
    // The in-game scene is being left.
    virtual void OnLeaveInGame() { EndUse(); }
    // The use ends now: a payment still held comes back, then StopUse.
    void EndUse();

    // Touch input off for the length of the item's work, and on again.
    void SetInputOff(bool inIsOff);

private:
    engine::Camera* FlightCamera() const;
    void ListenToAttempt();
    void StopListeningToAttempt();
    engine::Subscription exitSceneToken_ = 0;
    engine::Ref<InGameManager> attemptSource_;
    engine::Subscription attemptToken_ = 0;
    EPayment lastPayment_ = EPayment::None;
    int useAttempt_ = 0;
    bool inputOff_ = false;
};

// The stage in play, or none (never makes one).
InGameManager* StageManager();

}  // namespace game
