#include "game/UI/InGame/UIBar.h"

#include "engine/anim/Animator.h"
#include "engine/anim/UIParticle.h"
#include "engine/assets/FieldContext.h"
#include "engine/async/Waits.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Constants.h"
#include "game/Manager/DataManager.h"
#include "game/Manager/HapticManager.h"
#include "game/Manager/InGameManager.h"
#include "game/Utils/Utils.h"

namespace game {

int UIBar::Shift() {
    static const int id = engine::Animator::StringToHash("Shift");
    return id;
}
int UIBar::Collection() {
    static const int id = engine::Animator::StringToHash("Collection");
    return id;
}
int UIBar::Combination() {
    static const int id = engine::Animator::StringToHash("Combination");
    return id;
}

engine::RectTransform* UIBar::RectTransformPlate() const {
    return mObjectPlate ? mObjectPlate->GetComponent<engine::RectTransform>() : nullptr;
}

void UIBar::Clear() {
    if (auto* img = mImage_Combination.Get()) img->Owner().SetActive(false);
}

void UIBar::PlayCollection() {
    UpdateTutorialBar();
    if (auto* a = mAnimator.Get()) a->SetTrigger(Collection());
}

void UIBar::PlayCollectionForDelay(float inDelay) { Invoke("PlayCollection", inDelay); }

void UIBar::PlayShift() {
    if (auto* a = mAnimator.Get()) a->SetTrigger(Shift());
}

void UIBar::UpdateTutorialBar() {
    InGameManager* m = InGameManager::Instance();
    if (!m || m->CurrentStageId != 1) return;
    if (auto* c = mCanvas.Get()) c->overrideSorting = m->IsTutorial;
}

void UIBar::OnDisable() {
    if (showCancel_) showCancel_->Cancel();
    showCancel_.reset();
    Clear();
}

// A seated part sits in front of its plate (the seat's depth) and the canvas is seen through a
// perspective camera, so a seat straight in front of the plate's centre shows off centre, pushed
// towards the screen's edges the further the plate lies from the view's middle. The anchor moves
// within the plate so that the seat lies on the camera's line of sight through the plate's centre:
// every part then settles (and every flight ends) centred on its plate, at any window shape.
void UIBar::OnLateUpdate() {
    engine::RectTransform* plate = RectTransformPlate();
    engine::Canvas* canvas = mCanvas ? mCanvas->RootCanvas() : nullptr;
    engine::Camera* camera = canvas ? canvas->WorldCamera() : nullptr;
    DataManager* data = DataManager::Instance();
    if (!plate || !camera || !data) return;
    if (!plateRestKnown_) {
        plateRest_ = plate->AnchoredPosition();
        plateRestKnown_ = true;
    }
    const glm::vec3 seat = data->Settings().UIPartOffset;
    const engine::Transform& frame = GetTransform();  // the space the anchor is laid out in
    const glm::vec2 shift = plate->AnchoredPosition() - plateRest_;
    const glm::vec3 centre = plate->GetTransform().LocalPosition() - glm::vec3(shift, 0.0f);
    const engine::Transform& eye = camera->GetTransform();
    const glm::vec3 toEye = camera->orthographic ? frame.InverseTransformDirection(-eye.Forward())
                                                 : frame.InverseTransformPoint(eye.Position()) - centre;
    glm::vec2 want(0.0f);
    if (std::abs(toEye.z) > 1e-6f) want = glm::vec2(toEye) * (seat.z / toEye.z);
    if (glm::any(glm::isnan(want)) || glm::length(want - shift) < 0.01f) return;
    plate->SetAnchoredPosition(plateRest_ + want);
}

engine::Task<> UIBar::PlayCombination(std::string inCombinationId) {
    if (!showCancel_) showCancel_.emplace();
    engine::CancellationToken token = showCancel_->Token();
    DataManager* data = DataManager::Instance();
    if (auto* img = mImage_Combination.Get()) {
        std::shared_ptr<const engine::Sprite> icon;
        try {
            icon = data->GetPartIcon(inCombinationId);
        } catch (const std::exception&) {
            icon = nullptr;  // no icon atlas: the plate shows no icon
        }
        img->SetSprite(icon);
    }
    const auto anim = data->Settings().CreateCombinationAnimData;
    co_await engine::Delay(Utils::ToMilliseconds(anim.ActiveDelay), engine::DelayType::Scaled, engine::Timing::Update, token);
    if (auto* img = mImage_Combination.Get()) img->Owner().SetActive(true);
    UpdateTutorialBar();
    engine::AudioManager::Get().PlaySound(SoundName::COMBINATION_PART);
    HapticManager::Instance()->PlayHapticClip("Beep1");
    if (auto* a = mAnimator.Get()) a->SetTrigger(Combination());
    co_await engine::NextFrame(engine::Timing::Update, token);
    auto finished = [this] { return IsAnimationFinished(); };
    co_await engine::WaitUntil(finished, engine::Timing::Update, token);
    co_await engine::Delay(Utils::ToMilliseconds(anim.DeactiveDelay), engine::DelayType::Scaled, engine::Timing::Update, token);
    if (auto* img = mImage_Combination.Get()) img->Owner().SetActive(false);
}

void UIBar::PlayFxCombination() {
    if (auto* p = mParticle_Combination.Get()) p->Play();
}

bool UIBar::IsAnimationFinished() const {
    auto* a = mAnimator.Get();
    return !a || a->GetCurrentStateInfo(1).normalizedTime >= 1.0f;
}

ENGINE_COMPONENT(UIBar, "UIBar") {
    engine::BindChild(r, "mObjectPlate", &UIBar::mObjectPlate, "Object_Plate");
    engine::BindChild(r, "mImage_Combination", &UIBar::mImage_Combination);
    engine::BindChild(r, "mParticle_Combination", &UIBar::mParticle_Combination);
    engine::BindChild(r, "mAnimator", &UIBar::mAnimator, "THIS");
    engine::BindChild(r, "mCanvas", &UIBar::mCanvas, "THIS");
    r.Method("PlayCollection", &UIBar::PlayCollection);
    r.Method("PlayShift", &UIBar::PlayShift);
    r.Method("PlayFxCombination", &UIBar::PlayFxCombination);
}

}  // namespace game
