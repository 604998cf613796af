#include "game/UI/InGame/UIStagePopups.h"

#include "engine/core/Registry.h"
#include "game/Manager/InGameManager.h"
#include "game/Manager/UserManager.h"

namespace game {

void UIContinuePopup::OnClick_Continue() {
    Close();
    if (InGameManager* m = InGameManager::Instance()) m->AdditionalPhase();
}

void UIContinuePopup::OnClick_Decline() {
    Close();
    if (InGameManager* m = InGameManager::Instance()) m->SetGameState(EGameState::Fail);
}

void UIClearPopup::Initialize(const std::vector<std::any>& passedDatas) {
    Gold = 0;
    if (!passedDatas.empty())
        if (const int* g = std::any_cast<int>(&passedDatas.front())) Gold = *g;
}

void UIClearPopup::OnClick_Next() {
    Close();
    if (InGameManager* m = InGameManager::Instance()) m->SetGame(UserManager::Instance()->UserInfo().CurrentPlayStage);
}

void UIFailPopup::OnClick_Retry() {
    Close();
    if (InGameManager* m = InGameManager::Instance()) m->SetGame(UserManager::Instance()->UserInfo().CurrentPlayStage);
}

ENGINE_COMPONENT(UIContinuePopup, "UIContinuePopup") {
    r.Base<ManagedUIBase>();
    r.Method("OnClick_Continue", &UIContinuePopup::OnClick_Continue);
    r.Method("OnClick_Decline", &UIContinuePopup::OnClick_Decline);
}
ENGINE_COMPONENT(UIClearPopup, "UIClearPopup") {
    r.Base<ManagedUIBase>();
    r.Method("OnClick_Next", &UIClearPopup::OnClick_Next);
}
ENGINE_COMPONENT(UIFailPopup, "UIFailPopup") {
    r.Base<ManagedUIBase>();
    r.Method("OnClick_Retry", &UIFailPopup::OnClick_Retry);
}

}  // namespace game
