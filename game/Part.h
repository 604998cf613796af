#pragma once
// A board piece: its id, rigid body, animator, outline highlight, push of the neighbours and
// action controller. The part template carries the component on its root object, the colliders
// on direct children of the root (so a collider's parent holds the body and the part) and the
// visible model on the child "Model".
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
class Animator;
class OutlineHighlight;
class GameObject;
}  // namespace engine

namespace game {

class ActionController;
class ExplosionEffect;

class Part : public engine::Component {
public:
    // Animator trigger ids of "MoveCombination" and "CreateCombination".
    static int MoveCombination();
    static int CreateCombination();

    std::string PartId;
    // Set in the template.
    engine::Ref<game::ExplosionEffect> mExplosionEffect;
    engine::Ref<engine::Rigidbody> mRigidbody;
    engine::Ref<engine::Animator> mAnimator;
    engine::Ref<engine::OutlineHighlight> mOutlineHighlight;
    engine::Ref<engine::GameObject> mModel;
    bool IsTutorial = false;  // one of the tutorial layout's target parts

    bool IsWorld = false;               // lies on the board and may be touched
    glm::vec3 WorldScale{1.0f};         // the scale it gets back on the board

    game::ExplosionEffect* ExplosionEffect() const { return mExplosionEffect.Get(); }
    engine::Rigidbody* Rigidbody() const { return mRigidbody.Get(); }
    engine::Animator* Animator() const { return mAnimator.Get(); }
    engine::OutlineHighlight* OutlineHighlight() const { return mOutlineHighlight.Get(); }
    engine::GameObject* Model() const { return mModel.Get(); }
    game::ActionController* ActionController() const { return actionController_.Get(); }
    bool IsPlayAction() const;

    void SetData(const std::string& inPartID);
    void SetPhysics(bool inIsActivate);
    void ResetVelocity();
    void SetModelLayer(const std::string& inLayerName);
    void Discard();
    void SetWorld(bool inIsWorld) { IsWorld = inIsWorld; }
    void SetTriggerAnimator(bool inIsCombine);
    void Grab();
    void Release();
    void RandomAddForce();
    void RandomAddForce(float inExplosionForce, engine::ForceMode inForceMode);

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    // A tutorial target while the tutorial runs: it keeps its highlight and gives no tick.
    bool IsTutorialTarget() const;
    void ApplyOutlineRule();

    engine::Ref<game::ActionController> actionController_;
};

}  // namespace game
