/*
 * Turns polled pointer state into a hold-then-collect gesture. OnUpdate feeds GrabObject while the
 * pointer is down and calls PressedObject when it lifts; both work on mCurHoldPart, so sliding to
 * another part before lifting changes which one is collected. State events from InGameManager,
 * subscribed to in OnCreate, drop the hold when play stops.
 */
#include "game/InGame/InGameInputController.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/LayerMaskField.h"
#include "game/Manager/GameManager.h"
#include "game/Manager/InGameManager.h"
#include "game/Part.h"

namespace game {

void InGameInputController::OnCreate() {
    if (GameManager* gm = GameManager::Instance())
        if (auto* cc = gm->CameraController()) {
            auto it = cc->CameraDic().find(ECamera::Main);
            if (it != cc->CameraDic().end()) camera_ = it->second;
        }
    if (InGameManager* m = InGameManager::Instance())
        stateToken_ = m->OnUpdateState_Event.Subscribe([this](EGameState s) { OnUpdateState(s); });
}

void InGameInputController::OnDestroy() {
    // The callback captures this, so it must not outlive the component. A zero token means nothing
    // was subscribed, and the manager is looked up again because it may already be gone.
    if (stateToken_)
        if (InGameManager* m = InGameManager::Instance()) m->OnUpdateState_Event.Unsubscribe(stateToken_);
}

void InGameInputController::SetCamera(engine::Camera* inCamera) { camera_ = inCamera; }

void InGameInputController::OnUpdate() {
    InGameManager* m = InGameManager::Instance();
    if (!m || m->GameState != EGameState::Playing) return;
    auto& input = engine::Input::Get();
    glm::vec3 point(input.PointerPosition(), 0.0f);
    if (input.PointerWentDown()) {
        // A press that begins on a button or a panel is the UI's, not the board's.
        pressOverUI_ = engine::EventSystem::Get().IsPointerOverGameObject();
        if (!pressOverUI_) GrabObject(point);
    }
    // Runs before the release check, so a hold is brought up to date before it can be collected.
    if (input.PointerIsDown() && !pressOverUI_) GrabObject(point);
    if (input.PointerWentUp()) {
        if (!pressOverUI_) PressedObject();
        pressOverUI_ = false;
    }
}

// Succeeds only when the nearest masked hit belongs to a Part on the collider's parent or
// grandparent; the collider's own object is not searched. On failure outPart is null.
bool InGameInputController::TryGetPartObject(glm::vec3 inMousePosition, Part*& outPart) const {
    outPart = nullptr;
    engine::Camera* cam = camera_.Get();
    if (!cam) return false;
    engine::Ray ray = cam->ScreenPointToRay(glm::vec2(inMousePosition));
    InGameManager* m = InGameManager::Instance();
    std::uint32_t mask = m && m->IsTutorial ? tutorialTouchLayerMask : touchLayerMask;
    engine::RaycastHit hit;
    if (!engine::PhysicsWorld::Get().Raycast(ray, std::numeric_limits<float>::max(), mask, hit)) return false;
    engine::Transform* parent = hit.collider->GetTransform().Parent();
    if (!parent) return false;
    if (Part* p = parent->Owner().GetComponent<Part>()) {
        outPart = p;
        return true;
    }
    if (engine::Transform* grand = parent->Parent())
        if (Part* p = grand->Owner().GetComponent<Part>()) {
            outPart = p;
            return true;
        }
    return false;
}

void InGameInputController::GrabObject(glm::vec3 inMousePosition) {
    Part* part = nullptr;
    if (!TryGetPartObject(inMousePosition, part)) {
        if (Part* held = mCurHoldPart.Get()) held->Release();
        mCurHoldPart.Reset();
        return;
    }
    // Called every frame of a press, so resting on one part must not repeat Release and Grab.
    if (part == mCurHoldPart.Get()) return;
    // A hit on a part that is not IsWorld leaves the earlier hold as it was, unlike a miss, which
    // releases it.
    if (!part->IsWorld) return;
    if (Part* held = mCurHoldPart.Get()) held->Release();
    mCurHoldPart = part;
    part->Grab();
}

void InGameInputController::PressedObject() {
    Part* held = mCurHoldPart.Get();
    // IsWorld is tested again because the part may have changed since it was grabbed.
    if (!held || !held->IsWorld) return;
    held->Release();
    if (InGameManager* m = InGameManager::Instance()) m->CollectPart(held);
}

void InGameInputController::OnUpdateState(EGameState inGameState) {
    switch (inGameState) {
        case EGameState::Continue:
            // The part stays on the board through the offer: it must not look selected.
            if (Part* held = mCurHoldPart.Get()) held->Release();
            mCurHoldPart.Reset();
            break;
        // These states forget the part without calling Release on it, unlike Continue above.
        case EGameState::Success:
        case EGameState::Fail:
        case EGameState::ChangePhase:
            mCurHoldPart.Reset();
            break;
        default:
            break;
    }
}

void InGameInputController::ClearStage() {
    if (Part* held = mCurHoldPart.Get()) held->Release();
    mCurHoldPart.Reset();
}

ENGINE_COMPONENT(InGameInputController, "InGameInputController") {
    r.Custom("touchLayerMask", [](InGameInputController& c, const nlohmann::json& j, engine::FieldContext*) {
        c.touchLayerMask = ReadLayerMask(j);
    });
    r.Custom("tutorialTouchLayerMask", [](InGameInputController& c, const nlohmann::json& j, engine::FieldContext*) {
        c.tutorialTouchLayerMask = ReadLayerMask(j);
    });
}

}  // namespace game
