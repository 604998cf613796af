/*
 * Passes a board piece's changes of state on to its body, animator, outline and model. References
 * are resolved at each use, and a missing component makes its part of the operation do nothing.
 * The outline follows one rule, set on enabling and in SetData: lit for a tutorial target, dark
 * otherwise. Grab and Release change it only for other parts.
 */
#include "game/Part.h"

#include "engine/anim/Animator.h"
#include "engine/assets/FieldContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/haptics/Haptics.h"
#include "engine/render/OutlineHighlight.h"
#include "game/Action/ActionController.h"
#include "game/ExplosionEffect.h"
#include "game/Manager/DataManager.h"
#include "game/Manager/InGameManager.h"
#include "game/Utils/Utils.h"

namespace game {

namespace {
bool InTutorialMode() {
    InGameManager* m = InGameManager::Instance();
    return m && m->IsTutorial;
}
}  // namespace

// The name is hashed on the first call only; later calls return the stored id.
int Part::MoveCombination() {
    static const int id = engine::Animator::StringToHash("MoveCombination");
    return id;
}
int Part::CreateCombination() {
    static const int id = engine::Animator::StringToHash("CreateCombination");
    return id;
}

bool Part::IsPlayAction() const {
    auto* c = actionController_.Get();
    return c && c->IsRunningAction();
}

bool Part::IsTutorialTarget() const { return IsTutorial && InTutorialMode(); }

void Part::ApplyOutlineRule() {
    if (auto* h = mOutlineHighlight.Get()) h->SetEnabled(IsTutorialTarget());
}

// The scale is recorded here, before later operations can change it, so that it can be given back
// on the board. A part with a body needs the DataManager to exist already, since its settings are
// read without a null check.
void Part::OnCreate() {
    WorldScale = GetTransform().LossyScale();
    actionController_ = Owner().GetComponent<game::ActionController>();
    if (auto* body = mRigidbody.Get()) {
        const auto& s = DataManager::Instance()->Settings();
        body->SetAngularDrag(s.AngularDamping);
        body->SetDrag(s.LinearDamping);
    }
}

void Part::OnEnable() { ApplyOutlineRule(); }

// Leaves IsTutorial as the template set it, so a tutorial target stays lit through this call.
void Part::SetData(const std::string& inPartID) {
    PartId = inPartID;
    IsWorld = true;
    ApplyOutlineRule();
}

void Part::SetPhysics(bool inIsActivate) {
    // The flag is inverted: active physics means a body that is not kinematic.
    if (auto* body = mRigidbody.Get()) body->SetIsKinematic(!inIsActivate);
}

void Part::ResetVelocity() {
    auto* body = mRigidbody.Get();
    if (!body) return;
    body->SetAngularVelocity(glm::vec3(0.0f));
    body->SetLinearVelocity(glm::vec3(0.0f));
}

void Part::SetModelLayer(const std::string& inLayerName) { Utils::ChangeLayerRecursively(mModel.Get(), inLayerName); }

// Hands the body back to the simulation and puts the model on the "Part" layer; IsWorld keeps its
// value.
void Part::Discard() {
    if (auto* body = mRigidbody.Get()) body->SetIsKinematic(false);
    SetModelLayer("Part");
}

void Part::SetTriggerAnimator(bool inIsCombine) {
    if (auto* a = mAnimator.Get()) a->SetTrigger(inIsCombine ? MoveCombination() : CreateCombination());
}

void Part::Grab() {
    // Returning before the tick and the outline change matters in both methods: a Release that
    // went on would put out the tutorial highlight.
    if (IsTutorialTarget()) return;
    engine::Haptics::Get().PlayPattern(engine::HapticPattern::LightImpact);
    if (auto* h = mOutlineHighlight.Get()) h->SetEnabled(true);
}

void Part::Release() {
    if (IsTutorialTarget()) return;
    if (auto* h = mOutlineHighlight.Get()) h->SetEnabled(false);
}

void Part::RandomAddForce() {
    const auto& s = DataManager::Instance()->Settings();
    RandomAddForce(s.ExplosionForce2, s.ForceMode);
}

void Part::RandomAddForce(float inExplosionForce, engine::ForceMode inForceMode) {
    auto* body = mRigidbody.Get();
    // Forces do not move a kinematic body, so such a part is skipped before any random numbers are
    // drawn.
    if (!body || body->IsKinematic()) return;
    float r1 = engine::Random::Range(-1.0f, 1.0f);
    float r2 = engine::Random::Range(-1.0f, 1.0f);
    // Z stays between 0.5 and 1, so with a positive force the push always leans towards +z. Draws
    // of -0.2, 0.4 and 0.5 with force 10 give (-2, 4, 5).
    float r3 = engine::Random::Range(0.5f, 1.0f);
    body->AddForce(glm::vec3(r1, r2, r3) * inExplosionForce, inForceMode);
}

ENGINE_COMPONENT(Part, "Part") {
    engine::BindChild(r, "mExplosionEffect", &Part::mExplosionEffect, "THIS");
    engine::BindChild(r, "mRigidbody", &Part::mRigidbody, "THIS");
    engine::BindChild(r, "mAnimator", &Part::mAnimator, "THIS");
    engine::BindChild(r, "mOutlineHighlight", &Part::mOutlineHighlight, "THIS");
    engine::BindChild(r, "mModel", &Part::mModel, "Model");
    r.Field("IsTutorial", &Part::IsTutorial);
    r.Method("Grab", &Part::Grab);
    r.Method("Release", &Part::Release);
}

}  // namespace game
