#include "game/UI/InGame/UIInGameWindow.h"

#include "game/Utils/Utils.h"

#include "engine/assets/FieldContext.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/BarController.h"
#include "game/Manager/DataManager.h"
#include "game/Manager/InGameManager.h"
#include "game/UI/InGame/UIAssemblyGoal.h"

namespace game {

namespace {
std::shared_ptr<const engine::Sprite> IconOf(const std::string& id) {
    try {
        return DataManager::Instance()->GetPartIcon(id);
    } catch (const std::exception&) {
        return nullptr;
    }
}
}  // namespace

void UIInGameWindow::OnEnable() {
    if (InGameManager* m = InGameManager::Instance()) {
        goalToken_ = m->OnUpdateGoalInfo_Event.Subscribe([this] { OnEvent_UpdateGoalInfo(); });
        timerToken_ = m->Timer.OnUpdate_Event.Subscribe([this](int remain) {
            if (mText_Timer) mText_Timer->SetText(Utils::ToTimeString(remain < 0 ? 0 : remain));
        });
    }
}

void UIInGameWindow::OnDisable() {
    if (InGameManager* m = InGameManager::Instance()) {
        m->OnUpdateGoalInfo_Event.Unsubscribe(goalToken_);
        m->Timer.OnUpdate_Event.Unsubscribe(timerToken_);
    }
    goalToken_ = timerToken_ = 0;
}

void UIInGameWindow::OnEvent_UpdateGoalInfo() { RefreshGoalInfo(false); }

void UIInGameWindow::SetData(int inStageNum, int inDurationTime) {
    StageNum = inStageNum;
    DurationTime = inDurationTime;
    if (mText_Timer) mText_Timer->SetText(Utils::ToTimeString(inDurationTime < 0 ? 0 : inDurationTime));
    UpdateTutorial();
}

void UIInGameWindow::RefreshCustomer() { ++RefreshCustomerCount; }

engine::Task<> UIInGameWindow::CompletePhase() {
    ++CompletePhaseCount;
    co_await engine::DelaySeconds(mCompletePhaseDuration);
}

void UIInGameWindow::RefreshGoalInfo(bool inIsUpdate) {
    if (auto* goal = mUIAssemblyGoal.Get()) goal->Owner().SetActive(true);
    SetGoalInfoData(!inIsUpdate);
}

void UIInGameWindow::SetGoalInfoData(bool inIsAnimUpdate) {
    UIAssemblyGoal* widget = mUIAssemblyGoal.Get();
    InGameManager* m = InGameManager::Instance();
    if (!widget || !m) return;
    UIAssemblyGoalData data;
    data.GoalSprite = IconOf(m->GoalInfo->AssemblyId);
    data.GoalCount = m->GoalInfo->MaxCount - m->GoalInfo->CurCount;
    const AssemblyGoalInfoRow* row = nullptr;
    if (auto* sheet = DataManager::Instance()->AssemblyGoalInfo(); sheet && sheet->TryGetValue(m->GoalInfo->AssemblyId, row))
        for (const auto& id : row->PartIDs) data.UIPartDats.push_back({IconOf(id)});
    data.IsAnimUpdate = inIsAnimUpdate;
    widget->SetData(data);
}

void UIInGameWindow::UpdateTutorial() {
    ++UpdateTutorialCount;
    InGameManager* m = InGameManager::Instance();
    if (m && !m->IsTutorial)
        if (auto* bar = mBarController.Get()) bar->UpdateTutorialBar();
}

ENGINE_COMPONENT(UIInGameWindow, "UIInGameWindow") {
    r.Base<ManagedUIBase>();
    engine::BindChild(r, "mBarController", &UIInGameWindow::mBarController);
    engine::BindChild(r, "mUIAssemblyGoal", &UIInGameWindow::mUIAssemblyGoal);
    r.Field("mCompletePhaseDuration", &UIInGameWindow::mCompletePhaseDuration);
    engine::RefField(r, "mText_Timer", &UIInGameWindow::mText_Timer);
}

}  // namespace game
