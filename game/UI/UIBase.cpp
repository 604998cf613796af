/*
 * Holds the shared closing paths of stacked screens, which ask the screen stack to pop them, and a
 * deferred layout rebuild.
 */
#include "game/UI/UIBase.h"

#include "engine/async/Waits.h"
#include "engine/core/Registry.h"
#include "game/Manager/UIManager.h"
#include "game/Utils/Utils.h"

namespace game {

engine::Task<> CustomBehaviour::CoUpdateContentSize(engine::Transform* inTargetRectTransform) {
    // Waiting lets changes made during the rest of this frame count in the rebuild.
    co_await engine::EndOfFrame();
    Utils::UpdateLayout(inTargetRectTransform);
}

void ManagedUIBase::OnBackButton() {
    if (UIManager* ui = UIManager::Instance()) ui->RequestPopUI(this);
}

void ManagedUIBase::Close() {
    if (UIManager* ui = UIManager::Instance()) ui->RequestPopUI(this);
    OnClose();
}

ENGINE_COMPONENT(ManagedUIBase, "ManagedUIBase") {
    r.Method("Close", &ManagedUIBase::Close);
}

}  // namespace game
