#pragma once
// The timer: stops the stage clock and runs an extra countdown of the settings' AdditionalTime
// seconds in its place; when it runs out (or the stage ends) the stage clock goes on from where
// it stood. The extra clock runs only while the stage is being played: under a popup, in the
// phase-change show or before the tutorial's first combination the state machine starts it
// when play resumes.
#include <string>

#include "engine/core/Event.h"
#include "game/UI/InGame/UIHelperItem.h"

namespace game {

enum class EGameState : int;

class UITimerItem : public UIHelperItem {
public:
    static int Appear();
    static int Disappear();

    engine::Ref<engine::Text> mText_Time;  // the extra countdown
    engine::Ref<engine::Animator> mAnimator;

    UITimerItem() { HelperItem = EHelperItem::Timer; }

    void SetTimer();
    void OnClick_Item() override;
    void AnimEvent_MoveTarget();
    void AnimEvent_StartTimer();
    void AnimEvent_MoveRollback() { MoveRollback(); }
    void AnimEvent_ResetTimer();
    void OnUpdate_Timer(int inTime);
    void OnCompleted_Timer();
    void OnUpdateState(EGameState inGameState);
    void OnEvent_ExitScene(const std::string& inSceneName);

    engine::Animator* ItemAnimator() const override { return mAnimator.Get(); }
    // Where the model lands: next to the stage clock.
    engine::RectTransform* LandingPlace() const;

protected:
    void OnEnable() override;
    void OnLeaveInGame() override;
    void StopUse() override;

private:
    void Unsubscribe();
    engine::Ref<InGameManager> subscribed_;
    engine::Subscription stateToken_ = 0, tickToken_ = 0, doneToken_ = 0;
    // Between the countdown's start and its end (run out, or the stage ended).
    bool countdownRunning_ = false;
};

}  // namespace game
