#pragma once
// The screen of a stage in play: the stage number, the clock (text, bar and colour), the queue
// of customers (one per phase), the goal widget, the collection bar, the trash that swallows
// the board between phases, the pause button, the tutorial dim, and the place by the clock
// where the timer helper lands. It plays the phase-change show the manager awaits.
#include <memory>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Gradient.h"
#include "game/UI/UIBase.h"

namespace engine {
class Animator;
class Button;
class Canvas;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

namespace game {

class BarController;
class GoalInfo;
class InGameManager;
class Trash;
class UIAssemblyGoal;

class UIInGameWindow : public ManagedUIBase {
public:
    // Animator trigger ids.
    static int ChangePhase();  // "ChangePhase", customer queue
    static int TrashEnter();   // "Enter", declared for the trash; the screen never sets it
    static int TrashExit();    // "Exit", trash

    // Set in the screen template.
    engine::Ref<engine::GameObject> mContnet;           // content root, shown by SetData
    engine::Ref<game::Trash> mTrash;
    engine::Ref<game::UIAssemblyGoal> mUIAssemblyGoal;  // "UIAssemblyGoal"
    engine::Ref<engine::RectTransform> mRectStageNum;
    engine::Ref<engine::RectTransform> mRectGoals;
    engine::Ref<engine::Canvas> mCanvasGoals;
    engine::Ref<engine::Text> mTextStageNum;
    engine::Ref<engine::Text> mTextTime;
    engine::Ref<engine::Slider> mSliderTime;
    engine::Ref<engine::Button> mButtonPause;
    engine::Ref<engine::Image> mImageFill;
    engine::Ref<engine::Animator> mAnimatorCustomer;
    engine::Ref<engine::Animator> mAnimatorTrash;  // its object is the trash's visual
    engine::Ref<engine::RectTransform> mHelperItem_Timer;
    std::vector<engine::Ref<engine::Image>> mImageCustomers;  // front customer first, once made
    engine::Ref<game::BarController> mBarController;  // "BarController"
    engine::Ref<engine::Image> Image_Dimed;
    engine::Gradient mTimerGradient;  // over the remaining share of the stage time

    // The avatar of each phase of the stage in play (index = phase - 1).
    std::vector<std::shared_ptr<const engine::Sprite>> CustomerAvatrs;

    // Calls seen by the stage-flow checks.
    int RefreshCustomerCount = 0;
    int CompletePhaseCount = 0;
    int UpdateTutorialCount = 0;

    game::BarController* GetBarController() const { return mBarController.Get(); }
    engine::RectTransform* GetHelperItemTimer() const { return mHelperItem_Timer.Get(); }

    void SetData(int inStageNum, int inDurationTime);
    void RefreshTimer(int inRemainTime);
    void UpdateCustomer();
    void RefreshCustomer();
    void UpdateTutorial();
    void RefreshGoalInfo(bool inIsUpdate);
    void SetGoalInfoData(UIAssemblyGoal* inAssemblyGoal, const GoalInfo& inGoalInfo, bool isUpdate);
    // The phase-change show, 2 s of game time: the customers move on, the trash comes, takes
    // the old phase's parts, and goes. It ends early (cancelled) when the scene is left or a
    // new stage starts on this screen.
    engine::Task<> CompletePhase();
    void OnClick_Pause();
    void OnUpdateGoalInfo();

    // The remaining share of the stage time the clock shows: 0 for a stage without time,
    // never above 1.
    static float TimeShare(int inRemainTime, int inPlayTime);
    // Whether the trash's visual is showing.
    bool IsTrashShown() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetTrashShown(bool inShown);
    void EndPhaseShow();

    engine::Ref<InGameManager> listenedManager_;
    engine::Subscription goalToken_ = 0;
    engine::Subscription timerToken_ = 0;
    engine::Subscription exitSceneToken_ = 0;
    std::shared_ptr<engine::CancellationTokenSource> phaseShow_;
};

}  // namespace game
