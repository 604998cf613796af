#include "game/UI/InGame/UIBar.h"

#include "engine/anim/Animator.h"
#include "engine/anim/UIParticle.h"
#include "engine/assets/FieldContext.h"
#include "engine/async/Waits.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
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
