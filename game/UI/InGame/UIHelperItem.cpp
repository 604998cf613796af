/*
 * Charges for a helper use, flies its model and makes sure that a use which did no work is
 * refunded. BeginPayment and EndPayment bracket the start of a use, and lastPayment_ is the one
 * record of what can still be refunded: EndPayment sets it, while KeepPayment, GiveBackPayment and
 * StopUse clear it. While enabled, the item listens to the stage's state and to the scene exit,
 * and both lead by default to EndUse, which refunds first and then resets. MoveTarget and
 * MoveRollback tween the model between its rest pose and the target; Reset puts it home without a
 * flight.
 */
#include "game/UI/InGame/UIHelperItem.h"

#include <string>

#include "engine/assets/FieldContext.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/JsonTypes.h"
#include "game/Constants.h"
#include "game/Manager/InGameManager.h"
#include "game/Manager/UIManager.h"
#include "game/Manager/UserManager.h"
#include "game/Utils/Utils.h"

namespace game {

InGameManager* StageManager() {
    // Looked up without Instance(): an item shown outside a stage must not make a manager.
    return engine::FindFirstObjectOfType<InGameManager>();
}

namespace {
// Euler angles in degrees, each in [0, 360).
glm::vec3 Wrap360(glm::vec3 e) {
    for (int i = 0; i < 3; ++i) {
        e[i] = std::fmod(e[i], 360.0f);
        // fmod keeps the sign of its input, so a negative remainder needs one more turn: -450
        // gives -90, then 270.
        if (e[i] < 0) e[i] += 360.0f;
    }
    return e;
}
}  // namespace

void UIHelperItem::OnCreate() {
    BindClick(mButtonItem, &UIHelperItem::OnClick_Item);  // dispatched to the item's own click
    if (auto* model = mRectTransformModel.Get()) {
        engine::Transform& t = model->Owner().GetTransform();
        OriginItemPosition = t.LocalPosition();
        // Read with EulerAngles() and put back with SetEulerAngles() in Reset, so the two calls
        // must stay a matching pair.
        OriginItemRotation = Wrap360(t.EulerAngles());
        OriginItemScale = t.LocalScale();
    }
}

// The item is made idle and its badge redrawn before any event is hooked up, so a handler finds it
// in a clean state.
void UIHelperItem::OnEnable() {
    StopUse();
    UpdateItemInfo();
    ListenToAttempt();
    // A nonzero token means already subscribed; OnDisable sets it back to 0, which lets the next
    // enable subscribe again.
    if (!exitSceneToken_)
        exitSceneToken_ = Utils::OnEvent_ExitScene.Subscribe([self = engine::Ref<UIHelperItem>(this)](const std::string& s) {
            if (self && s == SceneName::InGame) self.Get()->OnLeaveInGame();
        });
}

void UIHelperItem::OnDisable() {
    if (exitSceneToken_) Utils::OnEvent_ExitScene.Unsubscribe(exitSceneToken_);
    exitSceneToken_ = 0;
    StopListeningToAttempt();
}

// The old subscription goes first, so repeated calls do not stack handlers. Outside a stage
// nothing is subscribed and attemptSource_ stays empty.
void UIHelperItem::ListenToAttempt() {
    StopListeningToAttempt();
    InGameManager* m = StageManager();
    if (!m) return;
    // The token belongs to this manager's event, so the manager is remembered rather than looked
    // up again when unsubscribing.
    attemptSource_ = m;
    attemptToken_ = m->OnUpdateState_Event.Subscribe([self = engine::Ref<UIHelperItem>(this)](EGameState s) {
        // A running item whose payment was already kept is left alone here, so its closing
        // animation can play out.
        UIHelperItem* item = self.Get();
        // The attempt ended before the use did its work: the use ends, the payment comes back.
        if (item && (s == EGameState::Success || s == EGameState::Fail) && item->IsRunning &&
            item->lastPayment_ != EPayment::None)
            item->EndUse();
    });
}

void UIHelperItem::StopListeningToAttempt() {
    if (InGameManager* m = attemptSource_.Get()) m->OnUpdateState_Event.Unsubscribe(attemptToken_);
    attemptSource_.Reset();
    attemptToken_ = 0;
}

// The refund has to come before StopUse, which sets lastPayment_ to None and would lose what was
// paid.
void UIHelperItem::EndUse() {
    if (lastPayment_ != EPayment::None) GiveBackPayment();
    StopUse();
}

// Unlike EndUse, this leaves the model, animator and input as they are. After KeepPayment the
// record is None and nothing comes back.
void UIHelperItem::AnimEvent_Completed() {
    IsRunning = false;
    if (lastPayment_ != EPayment::None) GiveBackPayment();
}

// useAttempt_ is written by EndPayment, so the answer concerns the current use only after that
// call.
bool UIHelperItem::UseIsLive() const {
    InGameManager* m = StageManager();
    return m && m->IsAttemptLive(useAttempt_);
}

// Badge and price exclude each other: at a count of 0 the gold price shows, from 1 on the badge
// does.
void UIHelperItem::UpdateItemInfo() {
    int n = UserManager::Instance()->GetItemCount(UserManager::GetHelperItemName(HelperItem));
    if (mTextCount) mTextCount->SetText(std::to_string(n));
    if (mGoldInfo) mGoldInfo->SetActive(n <= 0);
    if (mImageCount) mImageCount->SetActive(n > 0);
}

// Everything is decided from the count read at the top. With no item and exactly 1000 gold the
// check passes, all of it is taken and Gold is returned; with 999 the shop opens. An owned item is
// only reported here and is taken in EndPayment.
UIHelperItem::EPayment UIHelperItem::BeginPayment() {
    UserManager* user = UserManager::Instance();
    int n = user->GetItemCount(UserManager::GetHelperItemName(HelperItem));
    if (n <= 0 && user->GetItemCount(ItemName::GOLD) < USE_GOLD) {
        UIManager::Instance()->RequestPushUI(std::string(UIName::SHOP));
        return EPayment::None;
    }
    // The gold leaves now but lastPayment_ is set only in EndPayment, so a caller that got a
    // payment must pass it on there, or a refund has nothing to go by.
    if (n <= 0) user->AddItemCount(ItemName::GOLD, -USE_GOLD);
    IsRunning = true;
    // An idle model rests where the layout put it: that is where its flights come home to.
    // (At creation the screen's layout may not have placed it yet.)
    if (auto* model = mRectTransformModel.Get()) OriginItemPosition = model->Owner().GetTransform().LocalPosition();
    return n > 0 ? EPayment::Item : EPayment::Gold;
}

void UIHelperItem::EndPayment(EPayment inPayment) {
    if (inPayment == EPayment::Item) UserManager::Instance()->AddItemCount(UserManager::GetHelperItemName(HelperItem), -1);
    lastPayment_ = inPayment;
    if (InGameManager* m = StageManager()) {
        // Stored so that GiveBackPayment can tell whether the stage's use count still belongs to
        // this use.
        useAttempt_ = m->AttemptId();
        m->PlayInfo.UseHelperItemDic[HelperItem] += 1;
    }
    UpdateItemInfo();
}

void UIHelperItem::GiveBackPayment() {
    UserManager* user = UserManager::Instance();
    if (lastPayment_ == EPayment::Item) user->AddItemCount(UserManager::GetHelperItemName(HelperItem), 1);
    else if (lastPayment_ == EPayment::Gold) user->AddItemCount(ItemName::GOLD, USE_GOLD);
    // The use count is the use's own attempt's; a later attempt counts from 0 on its own.
    if (lastPayment_ != EPayment::None)
        if (InGameManager* m = StageManager(); m && m->AttemptId() == useAttempt_) {
            int& uses = m->PlayInfo.UseHelperItemDic[HelperItem];
            if (uses > 0) uses -= 1;
        }
    // Clearing the record makes a second call give nothing, for example when the last animation
    // event follows an EndUse.
    lastPayment_ = EPayment::None;
    UpdateItemInfo();
}

// A root canvas's event camera is returned as it is, even null; the stage's camera is tried only
// when the model has no root canvas.
engine::Camera* UIHelperItem::FlightCamera() const {
    // The camera of the canvas the model is drawn on; the stage's canvas when it has none.
    if (auto* model = mRectTransformModel.Get())
        if (auto* canvas = model->Owner().GetComponentInParent<engine::Canvas>())
            if (auto* root = canvas->RootCanvas()) return root->EventCamera();
    InGameManager* m = StageManager();
    return m && m->MainCanvas ? m->MainCanvas->WorldCamera() : nullptr;
}

// The goal goes through the screen: the target's world position becomes a screen point, which is
// then projected onto the plane of the model's root canvas. That way the model lands over the
// target even when the two lie at different depths.
void UIHelperItem::MoveTarget(engine::RectTransform* inTarget) {
    auto* model = mRectTransformModel.Get();
    if (!model || !inTarget) return;
    engine::Camera* camera = FlightCamera();
    engine::Transform& t = model->Owner().GetTransform();
    glm::vec2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, inTarget->Owner().GetTransform().Position());
    glm::vec3 point = inTarget->Owner().GetTransform().Position();
    engine::RectTransform* plane = model;
    if (auto* canvas = model->Owner().GetComponentInParent<engine::Canvas>())
        if (auto* root = canvas->RootCanvas())
            if (auto* rect = root->Owner().GetComponent<engine::RectTransform>()) plane = rect;
    engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*plane, screen, camera, point);
    // The offset and the kept depth are the canvas's own x, y and z (its plane faces the
    // camera, which need not look along the world's z).
    glm::vec3 to = point;
    // For example, a point at local (120, 40, 0) with offset (0, 10) and a model at z -5 gives
    // local (120, 50, -5), which is turned back into world space for the tween.
    if (engine::Transform* parent = t.Parent()) {
        glm::vec3 local = parent->InverseTransformPoint(point);
        local = {local.x + mTargetOffset.x, local.y + mTargetOffset.y, t.LocalPosition().z};
        to = parent->TransformPoint(local);
    } else {
        to = {point.x + mTargetOffset.x, point.y + mTargetOffset.y, t.Position().z};
    }
    engine::TweenMove(t, to, mAppearDuration).SetEase(engine::Ease::OutQuad);
    if (mIsUsingRotation)
        engine::TweenRotate(t, inTarget->Owner().GetTransform().Rotation(), mAppearDuration).SetEase(engine::Ease::OutQuad);
    if (mIsUsingScale) engine::TweenScale(t, mTargetScale, mAppearDuration).SetEase(engine::Ease::OutQuad);
}

void UIHelperItem::MoveRollback() {
    auto* model = mRectTransformModel.Get();
    if (!model) return;
    engine::Transform& t = model->Owner().GetTransform();
    // OriginItemPosition is relative to the parent while the tween takes a world point, so home is
    // worked out from where the parent is now.
    glm::vec3 home = t.Parent() ? t.Parent()->TransformPoint(OriginItemPosition) : OriginItemPosition;
    engine::TweenMove(t, home, mDisappearDuration).SetEase(engine::Ease::OutQuad);
    if (mIsUsingRotation) engine::TweenRotate(t, OriginItemRotation, mDisappearDuration).SetEase(engine::Ease::OutQuad);
    if (mIsUsingScale) engine::TweenScale(t, OriginItemScale, mDisappearDuration).SetEase(engine::Ease::OutQuad);
}

void UIHelperItem::Reset() {
    auto* model = mRectTransformModel.Get();
    if (!model) return;
    engine::Transform& t = model->Owner().GetTransform();
    // Tweens still running would go on writing the pose and pull the model away from the one set
    // below.
    engine::TweenManager::Get().KillTweensOf(model->Owner());
    t.SetLocalPosition(OriginItemPosition);
    if (mIsUsingRotation) t.SetEulerAngles(OriginItemRotation);
    if (mIsUsingScale) t.SetLocalScale(OriginItemScale);
}

// Nothing is refunded here; a use that may still hold a payment has to end through EndUse.
void UIHelperItem::StopUse() {
    IsRunning = false;
    lastPayment_ = EPayment::None;
    if (engine::Animator* a = ItemAnimator()) a->ResetToDefaults();
    Reset();
    SetInputOff(false);
}

void UIHelperItem::SetInputOff(bool inIsOff) {
    // The item acts only on its own change, so StopUse can pass false at any time without
    // switching on input that something else switched off.
    if (inputOff_ == inIsOff) return;
    inputOff_ = inIsOff;
    if (InGameManager* m = StageManager()) m->SetActivateInGameInputController(!inIsOff);
}


ENGINE_COMPONENT(UIHelperItem, "UIHelperItem") {
    // Registered by name so that an animation event can call it.
    r.Method("AnimEvent_Completed", &UIHelperItem::AnimEvent_Completed);
    engine::RefField(r, "mButtonItem", &UIHelperItem::mButtonItem);
    engine::RefField(r, "mTextCount", &UIHelperItem::mTextCount);
    engine::RefField(r, "mRectTransformModel", &UIHelperItem::mRectTransformModel);
    engine::RefField(r, "mImageCount", &UIHelperItem::mImageCount);
    engine::RefField(r, "mGoldInfo", &UIHelperItem::mGoldInfo);
    r.Field("mIsUsingRotation", &UIHelperItem::mIsUsingRotation);
    r.Field("mTargetRotation", &UIHelperItem::mTargetRotation);
    r.Field("mIsUsingScale", &UIHelperItem::mIsUsingScale);
    r.Field("mTargetScale", &UIHelperItem::mTargetScale);
    r.Field("mTargetOffset", &UIHelperItem::mTargetOffset);
    r.Field("mAppearDuration", &UIHelperItem::mAppearDuration);
    r.Field("mDisappearDuration", &UIHelperItem::mDisappearDuration);
}

}  // namespace game
