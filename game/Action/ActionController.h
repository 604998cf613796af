#pragma once
// The component on every part holding its one current flight.
#include <memory>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/Action/BAction.h"

namespace game {

class Part;
class UIBar;

class ActionController : public engine::Component {
public:
    engine::Ref<Part> targetPart;
    std::shared_ptr<BAction> action;

    bool IsRunningAction() const { return action && action->ActionState == EActionState::Running; }
    bool IsCompleteAction() const { return !action || action->ActionState == EActionState::Complete; }

    void PlayCollectionPart(UIBar* inTargetBar);
    void PlayShiftPartAction(UIBar* inTargetBar);
    void PlayCombinationPart(UIBar* inTargetBar);
    void PlayRevertPartAction();
    void PlayAction(std::shared_ptr<BAction> inNewAction);

    // Flows of the actions, bound to this controller (they end when the part goes).
    // After `inSeconds` of game time, unless cancelled: the plate's "Collection" (or "Shift").
    engine::Task<> CoPlateTrigger(float inSeconds, engine::CancellationToken inToken, engine::Ref<UIBar> inBar,
                                  bool inIsCollection);
    // The landing of a part flown back to the board.
    engine::Task<> CoRevertLanding();

protected:
    void OnCreate() override;
};

}  // namespace game
