/*
 * Applies an explosion impulse to the rigid bodies around this object, with radius, force and
 * upwards modifier read from the settings at each call and the layer mask read from the template.
 */
#include "game/ExplosionEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/LayerMaskField.h"
#include "game/Manager/DataManager.h"

namespace game {

void ExplosionEffect::Explode() {
    const auto& s = DataManager::Instance()->Settings();
    glm::vec3 centre = GetTransform().Position();
    auto colliders = engine::PhysicsWorld::Get().OverlapSphere(centre, s.ExplosionRadius, explosionMask);
    for (engine::Collider* c : colliders) {
        // The body is looked for on the collider's direct parent only; a collider without a
        // parent, or whose parent has no Rigidbody, is passed over.
        engine::Transform* parent = c->GetTransform().Parent();
        if (!parent) continue;
        if (auto* body = parent->Owner().GetComponent<engine::Rigidbody>())
            body->AddExplosionForce(s.ExplosionForce, centre, s.ExplosionRadius, s.UpwardsModifier,
                                    engine::ForceMode::Impulse);
    }
}

ENGINE_COMPONENT(ExplosionEffect, "ExplosionEffect") {
    r.Custom("explosionMask", [](ExplosionEffect& e, const nlohmann::json& j, engine::FieldContext*) {
        e.explosionMask = ReadLayerMask(j);
    });
}

}  // namespace game
