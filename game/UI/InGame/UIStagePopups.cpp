/*
 * Handles the player's choices in the popups around a stage: clear, continue, fail, pause and give
 * up. The popups keep almost no state of their own; they read the play stage and the item counts
 * from UserManager and act by setting the manager's game state, starting a stage with SetGame or
 * loading the home scene. The state also links them: pausing sets Pause, which giving up requires,
 * and declining a continue sets Fail, which blocks a late advertisement reward. Each choice that
 * settles a popup also closes it.
 */
#include "game/UI/InGame/UIStagePopups.h"

#include "engine/assets/FieldContext.h"
#include "engine/core/Registry.h"
#include "game/Constants.h"
#include "game/LOG.h"
#include "game/Manager/AdControlManager.h"
#include "game/Manager/DataManager.h"
#include "game/Manager/InGameManager.h"
#include "game/Manager/UIManager.h"
#include "game/Manager/UserManager.h"
#include "game/Utils/Utils.h"

namespace game {

namespace {
int CurrentPlayStage() { return UserManager::Instance()->UserInfo().CurrentPlayStage; }

// The sheet is keyed by the id as text. A sheet that is not there counts as having no row, which
// sends Next home.
bool HasStageRow(int inStageId) {
    const StageInfoRow* row = nullptr;
    StageInfoSheet* sheet = DataManager::Instance()->StageInfo();
    return sheet && sheet->TryGetStageInfo(std::to_string(inStageId), row);
}

// Sets the state without looking at the current one; a caller that depends on it, such as
// OnClick_GiveUp, checks for itself.
void SetStageState(EGameState inState) {
    if (InGameManager* m = InGameManager::Instance()) m->SetGameState(inState);
}

void GoHome() { Utils::LoadSceneAsync(std::string(SceneName::OutGame)); }
}  // namespace

// ---- clear ----

void UIClearPopup::OnCreate() { BindClick(mButton_Next, &UIClearPopup::OnClick_Next); }

void UIClearPopup::Initialize(const std::vector<std::any>& passedDatas) {
    // Reset first, so a popup shown again without data does not keep the previous reward.
    Gold = 0;
    // The pointer form of any_cast returns null on another type instead of throwing. The value
    // must be exactly an int; a long would leave Gold at 0.
    if (!passedDatas.empty())
        if (const int* g = std::any_cast<int>(&passedDatas.front())) Gold = *g;
    if (mText_Coin) mText_Coin->SetText("+ " + Utils::FormatNumber(Gold));
}

void UIClearPopup::OnClick_Next() {
    // After the last stage there is no next one to start: Next goes home, as Home does.
    if (!HasStageRow(CurrentPlayStage())) return OnClick_Home();
    Close();
    // No 1 is added: the current play stage must already have moved on to the next one by the time
    // of this click.
    if (InGameManager* m = InGameManager::Instance()) m->SetGame(CurrentPlayStage());
}

void UIClearPopup::OnClick_Home() {
    Close();
    GoHome();
}

// ---- continue ----

void UIContinuePopup::OnCreate() {
    BindClick(mButton_ShowAd, &UIContinuePopup::OnClick_ShowAd);
    BindClick(mButton_BuyGold, &UIContinuePopup::OnClick_BuyGold);
    BindClick(mButton_Close, &UIContinuePopup::OnClickClose);
}

void UIContinuePopup::OnClick_ShowAd() {
    // The advertisement may answer late (after a decline, or after the scene was left): the
    // reward holds this popup by reference and checks that the offer still stands.
    auto self = engine::Ref<UIContinuePopup>(this);
    AdControlManager::Instance()->ShowAds(std::string(ADName::REWARD_ADD_HERAT), [self] {
        if (UIContinuePopup* popup = self.Get()) popup->OnRewarded();
    });
}

// Grants the extra phase only if this same popup is still the one registered as the continue popup
// and the stage still waits in Continue. Either check failing drops the reward without a change.
void UIContinuePopup::OnRewarded() {
    // TryGetInstance may return null, which fits a callback that can arrive after the scene was
    // left.
    UIManager* ui = UIManager::TryGetInstance();
    if (!ui || ui->GetUI<UIContinuePopup>(UIName::STAGE_CONTINUE) != this) return;
    InGameManager* m = InGameManager::Instance();
    if (!m || m->GameState != EGameState::Continue) return;
    m->AdditionalPhase();
    // The two flags separate the outcomes: true, false for an advertisement, true, true for gold
    // and false, false for a decline.
    LOG::SendStageContinueLog(true, false);
    Close();
}

void UIContinuePopup::OnClick_BuyGold() {
    UserManager* user = UserManager::Instance();
    if (user->GetItemCount(ItemName::GOLD) < ADDITIONAL_PHASE_GOLD) {
        // Nothing is taken and the popup is not closed, so the offer still stands after a visit to
        // the shop.
        UIManager::Instance()->RequestPushUI(std::string(UIName::SHOP));
        return;
    }
    user->AddItemCount(ItemName::GOLD, -ADDITIONAL_PHASE_GOLD);
    if (InGameManager* m = InGameManager::Instance()) m->AdditionalPhase();
    LOG::SendStageContinueLog(true, true);
    Close();
}

// Declining ends the attempt. The state leaves Continue for Fail, so an advertisement answered
// afterwards finds the offer gone in OnRewarded.
void UIContinuePopup::OnClickClose() {
    Close();
    LOG::SendStageContinueLog(false, false);
    SetStageState(EGameState::Fail);
}

// ---- fail ----

void UIFailPopup::OnCreate() {
    BindClick(mButton_Home, &UIFailPopup::OnClick_Home);
    BindClick(mButton_Retry, &UIFailPopup::OnClickRetry);
}

// Decided on entry rather than in OnCreate, because the number of hearts can change between two
// showings.
void UIFailPopup::OnPreEnter() {
    // A retry takes a heart at its start: without one only home is offered.
    if (mButton_Retry) mButton_Retry->Owner().SetActive(UserManager::Instance()->GetItemCount(ItemName::HEART) > 0);
}

void UIFailPopup::OnClickRetry() {
    Close();
    if (InGameManager* m = InGameManager::Instance()) m->SetGame(CurrentPlayStage());
}

void UIFailPopup::OnClick_Home() {
    Close();
    GoHome();
}

// ---- pause ----

void UIPausePopup::OnCreate() {
    // Continue and Close share one handler: both resume the stage.
    BindClick(mButton_Continue, &UIPausePopup::OnClick_Close);
    BindClick(mButton_Close, &UIPausePopup::OnClick_Close);
    BindClick(mButton_GiveUp, &UIPausePopup::OnClickGiveUp);
}

// The popup itself sets Pause as it enters, so the stage is held whichever way the popup was
// requested.
void UIPausePopup::OnPreEnter() {
    // A stage that has ended stays ended: nothing is paused (and nothing can be given up).
    if (InGameManager* m = InGameManager::Instance(); m && m->CanPause()) m->SetGameState(EGameState::Pause);
}

// Undoes the Pause set in OnPreEnter, which would otherwise outlast the popup.
void UIPausePopup::OnClick_Close() {
    SetStageState(EGameState::Playing);
    Close();
}

// The state stays Pause while one popup replaces the other. OnClick_GiveUp acts only on a paused
// stage, so setting Playing here would leave its button without effect.
void UIPausePopup::OnClickGiveUp() {
    UIManager::Instance()->RequestPushUI(std::string(UIName::STAGE_GIVE_UP));
    Close();
}

// ---- give up ----

void UIStageGiveUpPopup::OnCreate() {
    BindClick(mButton_Continue, &UIStageGiveUpPopup::OnClick_Close);
    BindClick(mButton_Close, &UIStageGiveUpPopup::OnClick_Close);
    BindClick(mButton_GiveUp, &UIStageGiveUpPopup::OnClick_GiveUp);
}

void UIStageGiveUpPopup::OnClick_GiveUp() {
    // Only a paused attempt is given up: a stage that already ended keeps its one result.
    if (InGameManager* m = InGameManager::Instance(); m && m->GameState == EGameState::Pause)
        m->SetGameState(EGameState::Fail);
    Close();
}

// Backing out resumes play directly; the pause popup closed itself when it requested this one.
void UIStageGiveUpPopup::OnClick_Close() {
    SetStageState(EGameState::Playing);
    Close();
}

ENGINE_COMPONENT(UIClearPopup, "UIClearPopup") {
    r.Base<ManagedUIBase>();
    r.Method("OnClick_Next", &UIClearPopup::OnClick_Next);
    // OnCreate binds no button to OnClick_Home. Apart from the last-stage path in OnClick_Next, it
    // is reached through this registered name.
    r.Method("OnClick_Home", &UIClearPopup::OnClick_Home);
    engine::RefField(r, "mButton_Next", &UIClearPopup::mButton_Next);
    engine::RefField(r, "mText_Coin", &UIClearPopup::mText_Coin);
}
ENGINE_COMPONENT(UIContinuePopup, "UIContinuePopup") {
    r.Base<ManagedUIBase>();
    r.Method("OnClick_ShowAd", &UIContinuePopup::OnClick_ShowAd);
    r.Method("OnClick_BuyGold", &UIContinuePopup::OnClick_BuyGold);
    r.Method("OnClickClose", &UIContinuePopup::OnClickClose);
    engine::RefField(r, "mButton_ShowAd", &UIContinuePopup::mButton_ShowAd);
    engine::RefField(r, "mButton_BuyGold", &UIContinuePopup::mButton_BuyGold);
    engine::RefField(r, "mButton_Close", &UIContinuePopup::mButton_Close);
}
ENGINE_COMPONENT(UIFailPopup, "UIFailPopup") {
    r.Base<ManagedUIBase>();
    r.Method("OnClickRetry", &UIFailPopup::OnClickRetry);
    r.Method("OnClick_Home", &UIFailPopup::OnClick_Home);
    engine::RefField(r, "mButton_Home", &UIFailPopup::mButton_Home);
    engine::RefField(r, "mButton_Retry", &UIFailPopup::mButton_Retry);
}
ENGINE_COMPONENT(UIPausePopup, "UIPausePopup") {
    r.Base<ManagedUIBase>();
    r.Method("OnClick_Close", &UIPausePopup::OnClick_Close);
    r.Method("OnClickGiveUp", &UIPausePopup::OnClickGiveUp);
    engine::RefField(r, "mButton_Continue", &UIPausePopup::mButton_Continue);
    engine::RefField(r, "mButton_Close", &UIPausePopup::mButton_Close);
    engine::RefField(r, "mButton_GiveUp", &UIPausePopup::mButton_GiveUp);
}
ENGINE_COMPONENT(UIStageGiveUpPopup, "UIStageGiveUpPopup") {
    r.Base<ManagedUIBase>();
    // Spelled with an underscore here but OnClickGiveUp in the pause popup; the names are separate
    // entries and must be kept exactly.
    r.Method("OnClick_GiveUp", &UIStageGiveUpPopup::OnClick_GiveUp);
    r.Method("OnClick_Close", &UIStageGiveUpPopup::OnClick_Close);
    engine::RefField(r, "mButton_Continue", &UIStageGiveUpPopup::mButton_Continue);
    engine::RefField(r, "mButton_Close", &UIStageGiveUpPopup::mButton_Close);
    engine::RefField(r, "mButton_GiveUp", &UIStageGiveUpPopup::mButton_GiveUp);
}

}  // namespace game
