// Animator controllers named by address in templates ("controller": "animators/UIBar") are read
// through the asset store: "<content>/animators/UIBar.json".
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"

namespace game {
namespace {

const bool installed = [] {
    if (engine::AnimatorController::HasLoader()) return false;
    engine::AnimatorController::SetLoader(
        [](const std::string& address) -> std::shared_ptr<const engine::AnimatorController> {
            if (!engine::Engine::TryCurrent()) return nullptr;
            auto doc = engine::AssetStore::Get().Load<engine::JsonDocument>(address);
            if (!doc) return nullptr;
            auto controller = engine::AnimatorController::FromJson(doc->root);
            return controller;
        });
    return true;
}();

}  // namespace
}  // namespace game
