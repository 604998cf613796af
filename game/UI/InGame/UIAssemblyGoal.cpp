/*
 * Shows a goal's icon, remaining count and part icons from one data struct. SetData fills the
 * widget and hands the count to SetGoalText, which either refreshes the label at once or fires an
 * animator trigger and leaves the refresh to UpdateGoalText, registered by name at the end. The
 * part slots are collected once in OnCreate, so SetData before that fills no slots.
 */
#include "game/UI/InGame/UIAssemblyGoal.h"

#include "engine/anim/Animator.h"
#include "engine/anim/UIParticle.h"
#include "engine/assets/FieldContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

int UIAssemblyGoal::Collection() {
    static const int id = engine::Animator::StringToHash("Collection");
    return id;
}

void UIAssemblyGoal::OnCreate() {
    mUIParts.clear();
    if (engine::GameObject* parent = mParentPart.Get())
        for (UIPart* p : parent->GetComponentsInChildren<UIPart>(true)) mUIParts.emplace_back(p);
}

void UIAssemblyGoal::SetData(const UIAssemblyGoalData& inData) {
    if (auto* img = mImage_Goal.Get()) img->SetSprite(inData.GoalSprite);
    SetGoalText(inData.GoalCount, inData.IsAnimUpdate);
    // Slots are reused, not created: with five slots and three parts, slots 0 to 2 are filled and
    // 3 and 4 hidden. Parts beyond the last slot are not shown.
    for (std::size_t i = 0; i < mUIParts.size(); ++i) {
        UIPart* slot = mUIParts[i].Get();
        if (!slot) continue;
        bool shown = i < inData.UIPartDats.size();
        slot->Owner().SetActive(shown);
        if (shown) slot->SetData(inData.UIPartDats[i]);
    }
}

void UIAssemblyGoal::SetGoalText(int inGoalCount, bool inIsAnimUpdate) {
    // The count is stored before the branch because UpdateGoalText reads only this member. On the
    // animated path the label keeps its old number until that method is called.
    mCurGoalCount = inGoalCount;
    if (inIsAnimUpdate) {
        if (auto* a = mAnimator.Get()) a->SetTrigger(Collection());
    } else {
        UpdateGoalText();
    }
}

void UIAssemblyGoal::UpdateGoalText() {
    if (auto* t = mText_Count.Get()) {
        // Count and clear mark exclude each other: 2 shows "X 2", while 0 or less hides the text
        // and shows the mark.
        t->Owner().SetActive(mCurGoalCount > 0);
        t->SetText("X " + std::to_string(mCurGoalCount));
    }
    if (auto* c = mImage_Clear.Get()) c->Owner().SetActive(mCurGoalCount <= 0);
}

void UIAssemblyGoal::PlayFxCount() {
    if (auto* p = mParticle_Count.Get()) p->Play();
}

ENGINE_COMPONENT(UIAssemblyGoal, "UIAssemblyGoal") {
    engine::BindChild(r, "mImage_Goal", &UIAssemblyGoal::mImage_Goal);
    engine::BindChild(r, "mImage_Clear", &UIAssemblyGoal::mImage_Clear);
    engine::BindChild(r, "mText_Count", &UIAssemblyGoal::mText_Count);
    engine::BindChild(r, "mParentPart", &UIAssemblyGoal::mParentPart);
    engine::BindChild(r, "mAnimator", &UIAssemblyGoal::mAnimator, "THIS");
    engine::BindChild(r, "mParticle_Count", &UIAssemblyGoal::mParticle_Count);
    r.Method("UpdateGoalText", &UIAssemblyGoal::UpdateGoalText);
    r.Method("PlayFxCount", &UIAssemblyGoal::PlayFxCount);
}

}  // namespace game
