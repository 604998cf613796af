/*
 * Fills the board with parts, either as copies of one template scattered in the spawn box or as a
 * prepared stage layout, and keeps them in ManagedParts. The mode flag decides which root is
 * active and which one later parts are attached to. SettlePile then runs the physics ahead of game
 * time with the pile hidden, spreading the work over frames. Clear destroys what was spawned, and
 * OnDisable ends a settling that is still running.
 */
#include "game/PartSpawner.h"

#include <algorithm>

#include "engine/assets/FieldContext.h"
#include "engine/async/Waits.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/Constants.h"
#include "game/HardStage.h"
#include "game/Manager/DataManager.h"
#include "game/Manager/UserManager.h"
#include "game/Part.h"

namespace game {

// Null when the current mode's root is unset or destroyed, so callers must check.
engine::Transform* PartSpawner::ParentParts() const {
    engine::GameObject* root = isHardSpawnMode ? mHardObject.Get() : mParentParts.Get();
    return root ? &root->GetTransform() : nullptr;
}

void PartSpawner::Clear() {
    // Destroyed objects leave the physics world at once; their memory goes at the end of the frame.
    for (auto& p : ManagedParts)
        if (Part* part = p.Get()) engine::Destroy(&part->Owner());
    ManagedParts.clear();
    // The flag must still name the mode the parts were spawned in: after a switch to the ordinary
    // mode the stage object would not be destroyed here. Clear therefore belongs before the next
    // spawn.
    if (isHardSpawnMode) {
        if (engine::GameObject* stage = mHardStage.Get()) engine::Destroy(stage);
        mHardStage.Reset();
    }
}

void PartSpawner::SpawnObjects(const std::string& inPartID, std::shared_ptr<const engine::Template> inOriginPart,
                               int inCreateCount) {
    // The mode, the sound and the active roots change even when a missing area or template then
    // stops the spawn.
    isHardSpawnMode = false;
    engine::AudioManager::Get().PlaySound(SoundName::CREATION_PART);
    if (auto* h = mHardObject.Get()) h->SetActive(false);
    if (auto* p = mParentParts.Get()) p->SetActive(true);
    engine::BoxCollider* area = mSpawnerArea.Get();
    if (!area || !inOriginPart || !mParentParts) return;
    for (int i = 0; i < inCreateCount; ++i) {
        glm::vec3 point = GetRandomPointInBounds(area->Bounds());
        glm::quat rotation = GetRandomRotation();
        engine::GameObject* copy =
            engine::Instantiate(*inOriginPart, &mParentParts->GetTransform(), point, rotation);
        Part* part = copy->GetComponent<Part>();
        // A template without a Part has its copy destroyed, so no object stays on the board
        // outside ManagedParts.
        if (!part) {
            engine::Destroy(copy);
            continue;
        }
        part->SetData(inPartID);
        ManagedParts.emplace_back(part);
    }
}

engine::Task<> PartSpawner::SpawnHardObject() {
    // Set before the wait, so ParentParts already answers with the hard root while the layout
    // loads.
    isHardSpawnMode = true;
    engine::AudioManager::Get().PlaySound(SoundName::CREATION_PART);
    if (auto* h = mHardObject.Get()) h->SetActive(true);
    if (auto* p = mParentParts.Get()) p->SetActive(false);
    int stage = UserManager::Instance()->UserInfo().CurrentPlayStage;
    auto layout = co_await DataManager::Instance()->LoadStage(stage);
    if (!mHardObject) co_return;
    engine::GameObject* copy = engine::Instantiate(*layout, &mHardObject->GetTransform());
    mHardStage = copy;
    if (auto* hard = copy->GetComponent<HardStage>())
        for (auto& p : hard->PartList)
            if (p) ManagedParts.push_back(p);
}

void PartSpawner::AllStopPart() {
    for (auto& p : ManagedParts)
        if (Part* part = p.Get()) part->ResetVelocity();
}

engine::Task<int> PartSpawner::SettlePile(float inDuration, float inTimeStep) {
    // Ends the burst however the flow ends (the scene may go while it runs).
    struct Burst {
        // A checked reference rather than a raw pointer, because the spawner may be destroyed
        // before this destructor runs.
        engine::Ref<PartSpawner> spawner;
        explicit Burst(PartSpawner* s) : spawner(s) {
            engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
            world.SetAutoSimulation(false);
            world.BeginSettling();
            s->settling_ = true;
        }
        ~Burst() {
            if (PartSpawner* s = spawner.Get()) {
                s->settling_ = false;
                s->ShowPile();
            }
            // The engine or its physics module may already be gone during shutdown, so both are
            // looked up without assuming they exist.
            if (engine::Engine* e = engine::Engine::TryCurrent())
                if (auto* world = e->FindModule<engine::PhysicsWorld>()) {
                    world->EndSettling();
                    world->SetAutoSimulation(true);
                }
        }
    };
    // Must come before HidePile: its destructor shows the renderers again on every way out,
    // including an exception.
    Burst burst(this);
    HidePile();
    engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
    // The steps a single-precision clock takes to pass the duration, as a step-by-step loop
    // (a step too small to move the clock ends the count).
    int total = 0;
    // Duration 1 with step 0.3 counts t = 0, 0.3, 0.6 and 0.9, so 4 steps run and pass the end
    // slightly. A zero step or duration counts none.
    for (float t = 0.0f; t < inDuration && t + inTimeStep > t; t = t + inTimeStep) ++total;
    int steps = 0;
    // The frame the pile was spawned in has the spawn in it already.
    int budget = SETTLE_WORK_PER_FRAME / 2;
    while (steps < total) {
        // The remaining count caps each call, and the steps it reports decide whether another
        // frame is needed.
        steps += world.Simulate(inTimeStep, total - steps, budget);
        if (steps < total) {
            budget = SETTLE_WORK_PER_FRAME;
            world.PublishPoses();
            co_await engine::NextFrame();
        }
    }
    co_return steps;
}

void PartSpawner::HidePile() {
    for (auto& p : ManagedParts)
        if (Part* part = p.Get())
            for (auto* r : part->Owner().GetComponentsInChildren<engine::MeshRenderer>())
                if (r->Enabled()) {
                    // Only renderers that were on are switched off and remembered, so one that was
                    // already off stays off after ShowPile.
                    r->SetEnabled(false);
                    hiddenRenderers_.emplace_back(r);
                }
}

void PartSpawner::ShowPile() {
    for (auto& r : hiddenRenderers_)
        if (auto* renderer = r.Get()) renderer->SetEnabled(true);
    // Emptying the list makes a second call harmless, as when OnDisable and then the burst's
    // destructor both show the pile.
    hiddenRenderers_.clear();
}

void PartSpawner::OnDisable() {
    // A burst cut short by the scene's end must not leave the world settling.
    if (!settling_) return;
    // Cleared first, so a repeated disable does not end the settling again.
    settling_ = false;
    ShowPile();
    if (engine::Engine* e = engine::Engine::TryCurrent())
        if (auto* world = e->FindModule<engine::PhysicsWorld>()) {
            world->EndSettling();
            world->SetAutoSimulation(true);
        }
}

glm::vec3 PartSpawner::GetAreaRandomPoint() const {
    engine::BoxCollider* area = mSpawnerArea.Get();
    // Without a spawn box the current root's position serves, or the world origin when there is no
    // root either.
    if (!area) return ParentParts() ? ParentParts()->Position() : glm::vec3(0.0f);
    engine::Aabb b = area->Bounds();
    glm::vec3 c = b.center, e = b.extents;
    float x = engine::Random::Range(c.x - e.x, c.x + e.x);
    float y = engine::Random::Range(c.y - e.y, c.y + e.y);
    // One unit away from the box's near side; a box no deeper than that lands on its far side.
    float zMin = std::min(c.z - e.z + 1.0f, c.z + e.z);
    // With centre 0 and half depth 2, z falls between -1 and 2. With half depth 0.3 both bounds
    // are 0.3, so z is fixed there.
    float z = engine::Random::Range(zMin, c.z + e.z);
    return {x, y, z};
}

glm::vec3 PartSpawner::GetRandomPointInBounds(const engine::Aabb& bounds) {
    glm::vec3 lo = bounds.Min(), hi = bounds.Max();
    float x = engine::Random::Range(lo.x, hi.x);
    float y = engine::Random::Range(lo.y, hi.y);
    float z = engine::Random::Range(lo.z, hi.z);
    return {x, y, z};
}

// Three independent angles can reach every orientation, but not all with equal likelihood.
glm::quat PartSpawner::GetRandomRotation() {
    float x = engine::Random::Range(0.0f, 360.0f);
    float y = engine::Random::Range(0.0f, 360.0f);
    float z = engine::Random::Range(0.0f, 360.0f);
    return engine::EulerToQuat(glm::vec3(x, y, z));
}

// SetData is not called, so the part keeps the PartId and IsWorld it was created with. It still
// joins ManagedParts, so Clear, AllStopPart and SettlePile act on it too.
Part* PartSpawner::UISpawnObject(std::shared_ptr<const engine::Template> inOriginPart) {
    if (!mSpawnerArea || !inOriginPart || !ParentParts()) return nullptr;
    Part* part = engine::Instantiate(*inOriginPart, ParentParts())->GetComponent<Part>();
    if (part) ManagedParts.emplace_back(part);
    return part;
}

ENGINE_COMPONENT(PartSpawner, "PartSpawner") {
    engine::BindChild(r, "mSpawnerArea", &PartSpawner::mSpawnerArea, "SpawnerArea");
    engine::BindChild(r, "mParentParts", &PartSpawner::mParentParts, "ParentParts");
    engine::BindChild(r, "mHardObject", &PartSpawner::mHardObject, "HardObject");
}

}  // namespace game
