#pragma once
// The dish cover: serves one copy of the current goal's assembly. It takes one part for every
// part id of the assembly, from the board first and from the bar only for ids no board part
// can fill, flies them straight into the dish and counts one copy for the goal it was used on.
// It serves only parts that rest on the board or sit in an open group of the bar (never parts
// already combining or flying back), stops a bar part's flight first, and gives the payment back
// when the parts are no longer all there when it serves.
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "game/UI/InGame/UIHelperItem.h"

namespace game {

class Part;
class GoalInfo;

class UIDishCoverItem : public UIHelperItem {
public:
    static int Appear();
    static int Disappear();

    engine::Ref<engine::RectTransform> mRectTransformTarget;  // where the model flies first
    engine::Ref<engine::Animator> mAnimator;

    UIDishCoverItem() { HelperItem = EHelperItem::Dishcover; }

    void OnClick_Item() override;
    bool CanCombination();
    // Chooses the parts for the wanted ids; the list is consumed (each id taken is removed).
    std::vector<Part*> GetPartInBoard(std::vector<std::string>& inAssemblyParts);
    void MoveToDish(Part* inPart);
    engine::Task<> Combination();

    void AnimEvent_MoveTarget() { MoveTarget(mRectTransformTarget.Get()); }
    void AnimEvent_Combination() { Combination().Forget(); }
    void AnimEvent_MoveRollback() { MoveRollback(); }

    engine::Animator* ItemAnimator() const override { return mAnimator.Get(); }

protected:
    void StopUse() override;

private:
    // The goal the use under way was paid for.
    std::shared_ptr<GoalInfo> usedGoal_;
    engine::CancellationTokenSource useCancel_;
};

}  // namespace game
