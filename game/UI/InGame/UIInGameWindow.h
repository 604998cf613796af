#pragma once
#include "engine/ui/Text.h"
// The in-game screen, as far as the stage flow uses it: the bar, the goal widget, the stage
// data, the phase-change show and the tutorial switch. (The full screen adds the timer, the
// customers, the helper items and the pause button.)
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/UI/UIBase.h"

namespace game {

class BarController;
class UIAssemblyGoal;

class UIInGameWindow : public ManagedUIBase {
public:
    engine::Ref<game::BarController> mBarController;    // "BarController"
    engine::Ref<game::UIAssemblyGoal> mUIAssemblyGoal;  // "UIAssemblyGoal"
    float mCompletePhaseDuration = 2.0f;                 // seconds of the phase-change show
    engine::Ref<engine::Text> mText_Timer;                // the stage clock, when the screen has one

    int StageNum = 0;
    int DurationTime = 0;
    int RefreshCustomerCount = 0;
    int CompletePhaseCount = 0;
    int UpdateTutorialCount = 0;

    game::BarController* GetBarController() const { return mBarController.Get(); }
    void SetData(int inStageNum, int inDurationTime);
    void RefreshCustomer();
    engine::Task<> CompletePhase();
    // Fills the goal widget from the manager's goal; `inIsUpdate` false animates the count.
    void RefreshGoalInfo(bool inIsUpdate);
    void UpdateTutorial();
    void SetGoalInfoData(bool inIsAnimUpdate);

protected:
    void OnEnable() override;
    void OnDisable() override;
    engine::Subscription timerToken_ = 0;

private:
    void OnEvent_UpdateGoalInfo();
    engine::Subscription goalToken_ = 0;
};

}  // namespace game
