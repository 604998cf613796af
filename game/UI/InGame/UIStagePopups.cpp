#include "game/UI/InGame/UIStagePopups.h"

#include "engine/assets/FieldContext.h"
#include "engine/core/Registry.h"
#include "game/Constants.h"
#include "game/Utils/Utils.h"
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
    if (mText_Coin) mText_Coin->SetText("+ " + Utils::FormatNumber(Gold));
}

void UIClearPopup::OnClick_Home() {
    Close();
    Utils::LoadSceneAsync(std::string(SceneName::OutGame));
}

void UIFailPopup::OnClick_Home() {
    Close();
    Utils::LoadSceneAsync(std::string(SceneName::OutGame));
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
    r.Method("OnClick_Home", &UIClearPopup::OnClick_Home);
    engine::RefField(r, "mText_Coin", &UIClearPopup::mText_Coin);
}
ENGINE_COMPONENT(UIFailPopup, "UIFailPopup") {
    r.Base<ManagedUIBase>();
    r.Method("OnClick_Retry", &UIFailPopup::OnClick_Retry);
    r.Method("OnClick_Home", &UIFailPopup::OnClick_Home);
}

}  // namespace game
