#include "game/Action/ActionController.h"

#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/Action/PartActions.h"
#include "game/Manager/DataManager.h"
#include "game/Part.h"
#include "game/UI/InGame/UIBar.h"

namespace game {

void ActionController::OnCreate() { targetPart = Owner().GetComponent<Part>(); }

void ActionController::PlayAction(std::shared_ptr<BAction> inNewAction) {
    if (action && action->ActionState == EActionState::Running) {
        action->ActionState = EActionState::Wait;
        action->InternalStop();
    }
    action = std::move(inNewAction);
    if (action && action->CanPlay()) {
        action->ActionState = EActionState::Running;
        action->InternalPlay();
    }
}

void ActionController::PlayCollectionPart(UIBar* inTargetBar) {
    auto a = std::make_shared<CollectionPartAction>();
    a->SetTarget(targetPart.Get(), inTargetBar, DataManager::Instance()->Settings().CollectionAnimData.ModePathDuration);
    PlayAction(a);
}

void ActionController::PlayShiftPartAction(UIBar* inTargetBar) {
    if (action && action->ActionState == EActionState::Running) {
        if (auto* flying = dynamic_cast<BaseCollectionAction*>(action.get())) {
            action->ActionState = EActionState::Wait;
            flying->InternalStop();
            auto a = std::make_shared<ShiftCollectionPartAction>();
            a->SetTarget(targetPart.Get(), inTargetBar, flying->RemainTime());
            PlayAction(a);
            return;
        }
    }
    auto a = std::make_shared<ShiftPartAction>();
    a->SetTarget(targetPart.Get(), inTargetBar);
    PlayAction(a);
}

void ActionController::PlayCombinationPart(UIBar* inTargetBar) {
    auto a = std::make_shared<CombinationPartAction>();
    a->SetTarget(targetPart.Get(), inTargetBar);
    PlayAction(a);
}

void ActionController::PlayRevertPartAction() {
    auto a = std::make_shared<RevertPartAction>();
    a->SetTarget(targetPart.Get());
    PlayAction(a);
}

engine::Task<> ActionController::CoPlateTrigger(float inSeconds, engine::CancellationToken inToken,
                                                engine::Ref<UIBar> inBar, bool inIsCollection) {
    co_await engine::DelaySeconds(inSeconds, engine::DelayType::Scaled, engine::Timing::Update, inToken);
    if (inToken.IsCancellationRequested()) co_return;
    if (UIBar* bar = inBar.Get()) {
        if (inIsCollection)
            bar->PlayCollection();
        else
            bar->PlayShift();
    }
}

engine::Task<> ActionController::CoRevertLanding() {
    if (Part* p = targetPart.Get()) p->SetPhysics(false);
    co_await engine::Delay(1, engine::DelayType::Unscaled, engine::Timing::PhysicsUpdate);
    Part* p = targetPart.Get();
    if (!p) co_return;
    p->SetPhysics(true);
    p->ResetVelocity();
    p->SetWorld(true);
}

ENGINE_COMPONENT(ActionController, "ActionController") {}

}  // namespace game
