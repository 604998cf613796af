/*
 * Shows the state of the running stage and plays the change between two phases. SetData prepares
 * the screen for a stage; after that the manager's goal and timer events drive RefreshGoalInfo and
 * RefreshTimer for as long as the screen is enabled. UpdateCustomer draws the avatars for the
 * whole stage once, and RefreshCustomer maps them onto the visible slots for the current phase.
 * CompletePhase is a timed coroutine whose cancellation source is kept in phaseShow_, so that a
 * new stage, a scene exit or a disable can end it through EndPhaseShow.
 */
#include "game/UI/InGame/UIInGameWindow.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "engine/anim/Animator.h"
#include "engine/assets/FieldContext.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/BarController.h"
#include "game/Constants.h"
#include "game/Manager/DataManager.h"
#include "game/Manager/InGameManager.h"
#include "game/Manager/UIManager.h"
#include "game/Trash.h"
#include "game/UI/InGame/UIAssemblyGoal.h"
#include "game/Utils/Utils.h"

namespace game {

namespace {
// A missing icon must not stop the goal widget from being filled: a lookup that throws a standard
// exception yields a null sprite instead.
std::shared_ptr<const engine::Sprite> IconOf(const std::string& id) {
    try {
        return DataManager::Instance()->GetPartIcon(id);
    } catch (const std::exception&) {
        return nullptr;
    }
}

void Rebuild(engine::RectTransform* rect) {
    if (rect) Utils::UpdateLayout(&rect->GetTransform());
}
}  // namespace

// The name is hashed on the first call only and kept in a function-local static; the two ids below
// work the same way.
int UIInGameWindow::ChangePhase() {
    static const int id = engine::Animator::StringToHash("ChangePhase");
    return id;
}
int UIInGameWindow::TrashEnter() {
    static const int id = engine::Animator::StringToHash("Enter");
    return id;
}
int UIInGameWindow::TrashExit() {
    static const int id = engine::Animator::StringToHash("Exit");
    return id;
}

// ---- life ----

void UIInGameWindow::OnCreate() {
    BindClick(mButtonPause, &UIInGameWindow::OnClick_Pause);
    // RefreshCustomer needs the front customer at index 0. This belongs in the one-time creation
    // step, because a second reversal would undo it.
    std::reverse(mImageCustomers.begin(), mImageCustomers.end());
    // Stays hidden until SetData has filled in a stage.
    if (auto* content = mContnet.Get()) content->SetActive(false);
}

void UIInGameWindow::OnEnable() {
    if (InGameManager* m = InGameManager::Instance()) {
        // Remembered so that OnDisable unsubscribes from the very manager that issued the tokens.
        listenedManager_ = engine::Ref<InGameManager>(m);
        engine::Ref<UIInGameWindow> self(this);
        goalToken_ = m->OnUpdateGoalInfo_Event.Subscribe([self] {
            if (self) self->OnUpdateGoalInfo();
        });
        timerToken_ = m->Timer.OnUpdate_Event.Subscribe([self](int remain) {
            if (self) self->RefreshTimer(remain);
        });
    }
    // Kept outside the manager check, so leaving the scene ends a show even if no manager was
    // found here.
    engine::Ref<UIInGameWindow> self(this);
    exitSceneToken_ = Utils::OnEvent_ExitScene.Subscribe([self](const std::string& scene) {
        if (self && scene == SceneName::InGame) self->EndPhaseShow();
    });
}

void UIInGameWindow::OnDisable() {
    // The manager may already have gone with its scene: then there is nothing to remove.
    if (InGameManager* m = listenedManager_.Get()) {
        m->OnUpdateGoalInfo_Event.Unsubscribe(goalToken_);
        m->Timer.OnUpdate_Event.Unsubscribe(timerToken_);
    }
    listenedManager_.Reset();
    goalToken_ = timerToken_ = 0;
    if (exitSceneToken_) Utils::OnEvent_ExitScene.Unsubscribe(exitSceneToken_);
    exitSceneToken_ = 0;
    // Also done on disable, so the trash is not still showing when the screen comes back.
    EndPhaseShow();
}

// ---- stage data and clock ----

void UIInGameWindow::SetData(int inStageNum, int inDurationTime) {
    // A new stage on this screen ends a show left over from the stage before.
    EndPhaseShow();
    // The manager must already hold the new stage's PlayTime, MaxStagePhase and IsTutorial, since
    // the calls below read them from it. Customer slots and goal are not painted here;
    // RefreshCustomer and RefreshGoalInfo do that.
    if (auto* content = mContnet.Get()) content->SetActive(true);
    if (auto* text = mTextStageNum.Get()) text->SetText(std::to_string(inStageNum));
    RefreshTimer(inDurationTime);
    UpdateCustomer();
    UpdateTutorial();
    // Runs after the number is set, so the layout is worked out with the new text.
    Rebuild(mRectStageNum.Get());
    SetTrashShown(false);
    // The queue starts again at its first customer (a retry plays on the same screen).
    if (auto* animator = mAnimatorCustomer.Get()) animator->ResetToDefaults();
}

float UIInGameWindow::TimeShare(int inRemainTime, int inPlayTime) {
    // Guards the division below. With 45 of 180 seconds left the share is 0.25, where integer
    // division would give 0; 200 of 180 is cut to 1 and -1 of 180 to 0.
    if (inPlayTime <= 0) return 0.0f;
    float share = static_cast<float>(inRemainTime) / static_cast<float>(inPlayTime);
    return std::clamp(share, 0.0f, 1.0f);
}

// Text, bar and colour come from the same remaining time, so they cannot disagree. A negative time
// reads as 0, and without a manager the share is 0.
void UIInGameWindow::RefreshTimer(int inRemainTime) {
    InGameManager* m = InGameManager::Instance();
    const int playTime = m ? m->PlayTime : 0;
    if (auto* text = mTextTime.Get()) text->SetText(Utils::ToTimeString(std::max(0, inRemainTime)));
    const float share = TimeShare(inRemainTime, playTime);
    if (auto* slider = mSliderTime.Get()) slider->SetValue(share);
    if (auto* fill = mImageFill.Get()) fill->SetColor(mTimerGradient.Evaluate(share));
}

// ---- customers ----

void UIInGameWindow::UpdateCustomer() {
    // Cleared before anything can return early, so no avatars of the previous stage are left.
    CustomerAvatrs.clear();
    const auto& settings = DataManager::Instance()->Settings();
    const int count = std::max(0, settings.AvatarCount);
    // Ids 1..count in a shuffled order: each draws a key, then a stable sort by key.
    std::vector<std::pair<int, int>> keyed;
    keyed.reserve(count);
    // With ids 1, 2, 3 drawing the keys 50, 7, 50 the order becomes 2, 1, 3: equal keys keep their
    // id order. Each id appears once, so customers repeat only when the list runs out.
    for (int id = 1; id <= count; ++id) keyed.emplace_back(engine::Random::Range(0, INT_MAX), id);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (keyed.empty()) return;  // no avatars: no customer is shown
    InGameManager* m = InGameManager::Instance();
    const int phases = m ? m->MaxStagePhase : 0;
    for (int k = 0; k < phases; ++k) {
        // A stage with more phases than avatars (outside the content's limits) meets its first
        // customers again.
        const int id = keyed[static_cast<std::size_t>(k) % keyed.size()].second;
        char digits[16];
        // Sprite names carry at least two digits: id 7 becomes "07" after the avatar name, id 12
        // stays "12".
        std::snprintf(digits, sizeof digits, "%02d", id);
        CustomerAvatrs.push_back(DataManager::Instance()->GetSprite("UI", settings.AvatarName + digits));
    }
}

void UIInGameWindow::RefreshCustomer() {
    ++RefreshCustomerCount;
    InGameManager* m = InGameManager::Instance();
    const int p = m ? m->CurrentStagePhase : 1;
    const int n = m ? m->MaxStagePhase : 0;
    for (std::size_t i = 0; i < mImageCustomers.size(); ++i) {
        engine::Image* slot = mImageCustomers[i].Get();
        if (!slot) continue;
        // Phases count from 1 and avatars from 0, so slot i stands for phase p + i. In phase 3 of
        // 5, slots 0 to 2 show avatars 2 to 4 and slot 3 is hidden, as 3 < 3 fails. The other two
        // bounds protect the lookup when the list is empty or the phase is still 0.
        const int avatar = p + static_cast<int>(i) - 1;
        const bool shown = static_cast<int>(i) < n - p + 1 && avatar >= 0 &&
                           avatar < static_cast<int>(CustomerAvatrs.size());
        slot->Owner().SetActive(shown);
        if (shown) slot->SetSprite(CustomerAvatrs[static_cast<std::size_t>(avatar)]);
    }
}

// ---- tutorial and goal ----

void UIInGameWindow::UpdateTutorial() {
    ++UpdateTutorialCount;
    InGameManager* m = InGameManager::Instance();
    const bool tutorial = m && m->IsTutorial;
    if (auto* dim = Image_Dimed.Get()) dim->Owner().SetActive(tutorial);
    // overrideSorting lets the goal canvas use its own sorting order instead of its parent's while
    // the dim is up.
    if (auto* canvas = mCanvasGoals.Get()) canvas->overrideSorting = tutorial;
    if (!tutorial)
        if (auto* bar = mBarController.Get()) bar->UpdateTutorialBar();
}

void UIInGameWindow::RefreshGoalInfo(bool inIsUpdate) {
    UIAssemblyGoal* goal = mUIAssemblyGoal.Get();
    InGameManager* m = InGameManager::Instance();
    if (goal) goal->Owner().SetActive(true);
    if (goal && m && m->GoalInfo) SetGoalInfoData(goal, *m->GoalInfo, inIsUpdate);
    // The layout is rebuilt last, once the widget is active and has its new content.
    Rebuild(mRectGoals.Get());
}

void UIInGameWindow::SetGoalInfoData(UIAssemblyGoal* inAssemblyGoal, const GoalInfo& inGoalInfo, bool isUpdate) {
    if (!inAssemblyGoal) return;
    UIAssemblyGoalData data;
    // The widget gets what is still missing: 2 of 5 done gives 3.
    data.GoalCount = inGoalInfo.MaxCount - inGoalInfo.CurCount;
    data.GoalSprite = IconOf(inGoalInfo.AssemblyId);
    // The flag is inverted: OnUpdateGoalInfo passes false, so a change of the goal arrives with
    // IsAnimUpdate true.
    data.IsAnimUpdate = !isUpdate;
    const AssemblyGoalInfoRow* row = nullptr;
    // Without a row for the assembly the part list stays empty, while the count and the goal
    // sprite are still shown.
    if (auto* sheet = DataManager::Instance()->AssemblyGoalInfo(); sheet && sheet->TryGetValue(inGoalInfo.AssemblyId, row))
        for (const auto& id : row->PartIDs) data.UIPartDats.push_back({IconOf(id)});
    inAssemblyGoal->SetData(data);
}

void UIInGameWindow::OnUpdateGoalInfo() { RefreshGoalInfo(false); }

// ---- phase change ----

bool UIInGameWindow::IsTrashShown() const {
    engine::Animator* trash = mAnimatorTrash.Get();
    return trash && trash->Owner().ActiveSelf();
}

void UIInGameWindow::SetTrashShown(bool inShown) {
    if (engine::Animator* trash = mAnimatorTrash.Get()) trash->Owner().SetActive(inShown);
}

void UIInGameWindow::EndPhaseShow() {
    // With no show under way this does nothing, so callers need not check first.
    if (!phaseShow_) return;
    phaseShow_->Cancel();
    phaseShow_.reset();
    // A cancelled show does not get to its own closing steps, so the trash is hidden here.
    SetTrashShown(false);
}

// Seen from the start, the parts are collected at 1000 ms, the exit is triggered at 1500 and the
// trash is hidden at 2000. The waits run on scaled time, so they follow the game's time scale. A
// show still running is ended first, so two never overlap.
engine::Task<> UIInGameWindow::CompletePhase() {
    ++CompletePhaseCount;
    EndPhaseShow();
    // The coroutine keeps its own reference, so the source outlives the reset in EndPhaseShow and
    // can be compared at the end.
    auto show = std::make_shared<engine::CancellationTokenSource>();
    phaseShow_ = show;
    engine::CancellationToken token = show->Token();
    if (auto* customers = mAnimatorCustomer.Get()) customers->SetTrigger(ChangePhase());
    SetTrashShown(true);
    co_await engine::Delay(1000, engine::DelayType::Scaled, engine::Timing::Update, token);
    if (auto* trash = mTrash.Get()) trash->CollectionPart();
    co_await engine::Delay(500, engine::DelayType::Scaled, engine::Timing::Update, token);
    if (auto* trash = mAnimatorTrash.Get()) trash->SetTrigger(TrashExit());
    co_await engine::Delay(500, engine::DelayType::Scaled, engine::Timing::Update, token);
    SetTrashShown(false);
    // Only this show's own source is cleared; if a newer show has taken the member, it must stay
    // cancellable.
    if (phaseShow_ == show) phaseShow_.reset();
}

// Without a manager the popup is still requested; CanPause can refuse only when there is one to
// ask.
void UIInGameWindow::OnClick_Pause() {
    // Between a stage's end and the next start there is no attempt to pause.
    if (InGameManager* m = InGameManager::Instance(); m && !m->CanPause()) return;
    if (UIManager* ui = UIManager::Instance()) ui->RequestPushUI(std::string(UIName::STAGE_PAUSE));
}

ENGINE_COMPONENT(UIInGameWindow, "UIInGameWindow") {
    r.Base<ManagedUIBase>();
    // The registered names, this spelling included, have to match the screen template that fills
    // the fields.
    engine::RefField(r, "mContnet", &UIInGameWindow::mContnet);
    engine::RefField(r, "mTrash", &UIInGameWindow::mTrash);
    engine::BindChild(r, "mUIAssemblyGoal", &UIInGameWindow::mUIAssemblyGoal);
    engine::RefField(r, "mRectStageNum", &UIInGameWindow::mRectStageNum);
    engine::RefField(r, "mRectGoals", &UIInGameWindow::mRectGoals);
    engine::RefField(r, "mCanvasGoals", &UIInGameWindow::mCanvasGoals);
    engine::RefField(r, "mTextStageNum", &UIInGameWindow::mTextStageNum);
    engine::RefField(r, "mTextTime", &UIInGameWindow::mTextTime);
    engine::RefField(r, "mSliderTime", &UIInGameWindow::mSliderTime);
    engine::RefField(r, "mButtonPause", &UIInGameWindow::mButtonPause);
    engine::RefField(r, "mImageFill", &UIInGameWindow::mImageFill);
    engine::RefField(r, "mAnimatorCustomer", &UIInGameWindow::mAnimatorCustomer);
    engine::RefField(r, "mAnimatorTrash", &UIInGameWindow::mAnimatorTrash);
    engine::RefField(r, "mHelperItem_Timer", &UIInGameWindow::mHelperItem_Timer);
    engine::RefField(r, "mImageCustomers", &UIInGameWindow::mImageCustomers);
    engine::BindChild(r, "mBarController", &UIInGameWindow::mBarController);
    engine::RefField(r, "Image_Dimed", &UIInGameWindow::Image_Dimed);
    r.Field("mTimerGradient", &UIInGameWindow::mTimerGradient);
}

}  // namespace game
