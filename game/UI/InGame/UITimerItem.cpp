/*
 * Swaps the stage clock for an extra countdown during a use of the item. A click takes the payment
 * and triggers the flight animation, whose events pick the landing place, start the countdown and
 * later reset the clocks. The countdown's end and the stage's end both lead to the "Disappear"
 * trigger, and countdownRunning_ lets only the first of them set it. The manager's
 * IsUsingAdditionalTimer is the shared flag that a use is on.
 */
#include "game/UI/InGame/UITimerItem.h"

#include "engine/assets/FieldContext.h"
#include "engine/core/Registry.h"
#include "game/Constants.h"
#include "game/Manager/DataManager.h"
#include "game/Manager/InGameManager.h"
#include "game/Manager/UIManager.h"
#include "game/UI/InGame/UIInGameWindow.h"
#include "game/Utils/Utils.h"

namespace game {

namespace {
int AdditionalTime() { return DataManager::Instance()->Settings().AdditionalTime; }
bool Ended(EGameState s) { return s == EGameState::Success || s == EGameState::Fail; }
}  // namespace

int UITimerItem::Appear() {
    static const int id = engine::Animator::StringToHash("Appear");
    return id;
}
int UITimerItem::Disappear() {
    static const int id = engine::Animator::StringToHash("Disappear");
    return id;
}

void UITimerItem::OnEnable() {
    UIHelperItem::OnEnable();
    // Enabling can happen again without a scene exit between; dropping the old tokens first keeps
    // one subscription per event, or each tick would arrive twice.
    Unsubscribe();
    if (InGameManager* m = StageManager()) {
        subscribed_ = m;
        // The handlers capture this reference and test it at each call, so an event that finds no
        // item does nothing.
        auto self = engine::Ref<UITimerItem>(this);
        stateToken_ = m->OnUpdateState_Event.Subscribe([self](EGameState s) {
            if (self) self.Get()->OnUpdateState(s);
        });
        tickToken_ = m->AdditionalTimer.OnUpdate_Event.Subscribe([self](int t) {
            if (self) self.Get()->OnUpdate_Timer(t);
        });
        doneToken_ = m->AdditionalTimer.OnCompleted_Event.Subscribe([self] {
            if (self) self.Get()->OnCompleted_Timer();
        });
    }
    SetTimer();
}

void UITimerItem::Unsubscribe() {
    // The tokens belong to the manager they came from, so that one is used here, not whatever
    // StageManager() returns now. Once subscribed_ is reset, a second call removes nothing.
    if (InGameManager* m = subscribed_.Get()) {
        m->OnUpdateState_Event.Unsubscribe(stateToken_);
        m->AdditionalTimer.OnUpdate_Event.Unsubscribe(tickToken_);
        m->AdditionalTimer.OnCompleted_Event.Unsubscribe(doneToken_);
    }
    subscribed_.Reset();
    stateToken_ = tickToken_ = doneToken_ = 0;
}

void UITimerItem::SetTimer() {
    InGameManager* m = StageManager();
    if (!m) return;
    m->AdditionalTimer.SetTimer(AdditionalTime());
    int remain = m->AdditionalTimer.RemainTime();
    if (mText_Time) mText_Time->SetText(Utils::ToTimeString(remain < 0 ? 0 : remain));
}

void UITimerItem::OnClick_Item() {
    // A tap during a running use stops here, before any payment is begun.
    if (IsRunning) return;
    EPayment payment = BeginPayment();
    if (payment == EPayment::None) return;
    EndPayment(payment);
    // The countdown starts with AnimEvent_StartTimer, not with the click; until then a completed
    // event must find this false.
    countdownRunning_ = false;
    // A "Disappear" left from an earlier use would cut this one's flight short.
    if (mAnimator) {
        mAnimator->ResetTrigger(Disappear());
        mAnimator->SetTrigger(Appear());
    }
}

engine::RectTransform* UITimerItem::LandingPlace() const {
    UIManager* ui = UIManager::TryGetInstance();
    UIInGameWindow* w = ui ? ui->GetUI<UIInGameWindow>(UIName::INGAME) : nullptr;
    if (!w) return nullptr;
    // The screen's landing place beside the clock, else the clock itself.
    if (engine::RectTransform* rect = w->GetHelperItemTimer()) return rect;
    return w->mTextTime ? w->mTextTime->Owner().GetComponent<engine::RectTransform>() : nullptr;
}

void UITimerItem::AnimEvent_MoveTarget() { MoveTarget(LandingPlace()); }

void UITimerItem::AnimEvent_StartTimer() {
    InGameManager* m = StageManager();
    if (!m) return;
    // The attempt the use was paid in ended while the model flew: no countdown, the item goes
    // home and the payment comes back when it lands.
    if (!UseIsLive()) {
        if (mAnimator) mAnimator->SetTrigger(Disappear());
        return;
    }
    // The payment is kept only past the check above, so a use that ended in flight never reaches
    // this step.
    KeepPayment();
    countdownRunning_ = true;
    m->IsUsingAdditionalTimer = true;
    // The stage clock stops in every state, while the extra clock starts only in play and outside
    // the tutorial. In a pause at this moment both stand still.
    m->Timer.StopTimer();
    if (m->GameState == EGameState::Playing && !m->IsTutorial) m->AdditionalTimer.PlayTimer();
}

void UITimerItem::OnUpdate_Timer(int inTime) {
    if (mText_Time) mText_Time->SetText(Utils::ToTimeString(inTime < 0 ? 0 : inTime));
}

void UITimerItem::OnCompleted_Timer() {
    // Ignores a completion that comes before the countdown began or after the stage's end already
    // sent the item home.
    if (!countdownRunning_) return;
    countdownRunning_ = false;
    if (mAnimator) mAnimator->SetTrigger(Disappear());
}

void UITimerItem::OnUpdateState(EGameState inGameState) {
    InGameManager* m = StageManager();
    // Only the end of a stage during a use matters. If it fails with the countdown running, both
    // flags are cleared and the item leaves; if the countdown had run out, only the manager's flag
    // is cleared.
    if (!m || !Ended(inGameState) || !m->IsUsingAdditionalTimer) return;
    m->IsUsingAdditionalTimer = false;
    // A countdown that already ran out is on its way home: its "Disappear" was set once.
    if (!countdownRunning_) return;
    countdownRunning_ = false;
    if (mAnimator) mAnimator->SetTrigger(Disappear());
}

void UITimerItem::StopUse() {
    countdownRunning_ = false;
    UIHelperItem::StopUse();
}

void UITimerItem::AnimEvent_ResetTimer() {
    InGameManager* m = StageManager();
    if (!m) return;
    // The refill comes before the state check, so the extra clock is full again after a finished
    // stage too.
    SetTimer();
    m->IsUsingAdditionalTimer = false;
    // A finished stage returns in this branch, so its stage clock is not started again.
    if (Ended(m->GameState)) {
        m->PlayInfo.AdditionalTimerPlayTime += static_cast<float>(AdditionalTime());
        return;
    }
    // The stage clock goes on from where it stood, but only in play: under a popup or before
    // the tutorial's first combination the state machine starts it later.
    if (m->GameState == EGameState::Playing && !m->IsTutorial) m->Timer.PlayTimer();
}

void UITimerItem::OnEvent_ExitScene(const std::string& inSceneName) {
    if (inSceneName != SceneName::InGame) return;
    // The subscriptions go first, so nothing the later steps set off can reach this item through
    // them.
    Unsubscribe();
    if (InGameManager* m = StageManager()) m->IsUsingAdditionalTimer = false;
    EndUse();
}

// Passing the InGame name gets through the scene check, so both ways out share one cleanup.
void UITimerItem::OnLeaveInGame() { OnEvent_ExitScene(std::string(SceneName::InGame)); }

ENGINE_COMPONENT(UITimerItem, "UITimerItem") {
    r.Base<UIHelperItem>();
    r.Method("AnimEvent_MoveTarget", &UITimerItem::AnimEvent_MoveTarget);
    r.Method("AnimEvent_StartTimer", &UITimerItem::AnimEvent_StartTimer);
    r.Method("AnimEvent_MoveRollback", &UITimerItem::AnimEvent_MoveRollback);
    r.Method("AnimEvent_ResetTimer", &UITimerItem::AnimEvent_ResetTimer);
    engine::RefField(r, "mText_Time", &UITimerItem::mText_Time);
    engine::RefField(r, "mAnimator", &UITimerItem::mAnimator);
}

}  // namespace game
