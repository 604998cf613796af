/*
 * Collects the UIBar components below mParentBars at creation and serves them by slot number. The
 * order in which GetComponentsInChildren returns them is the slot order.
 */
#include "game/BarController.h"

#include "engine/assets/FieldContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/UI/InGame/UIBar.h"

namespace game {

void BarController::OnCreate() {
    mBars.clear();
    if (engine::GameObject* parent = mParentBars.Get())
        for (UIBar* bar : parent->GetComponentsInChildren<UIBar>(true)) mBars.emplace_back(bar);
}

void BarController::OnEnable() {
    for (auto& b : mBars)
        if (UIBar* bar = b.Get()) bar->Clear();
}

UIBar* BarController::GetUIBar(int inIndex) const {
    if (inIndex < 0 || inIndex >= static_cast<int>(mBars.size())) {
        engine::Log::Error("the bar has no plate " + std::to_string(inIndex));
        return nullptr;
    }
    // Can still be null for a valid slot when the stored reference gives no object, so callers
    // must test the result in both cases.
    return mBars[inIndex].Get();
}

void BarController::UpdateTutorialBar() {
    for (auto& b : mBars)
        if (UIBar* bar = b.Get()) bar->UpdateTutorialBar();
}

ENGINE_COMPONENT(BarController, "BarController") {
    engine::BindChild(r, "mParentBars", &BarController::mParentBars);
}

}  // namespace game
