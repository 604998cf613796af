#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/ColliderJson.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() { proxy_.collider = this; }

Collider::~Collider() {
    if (registered_)
        if (Engine* e = Engine::TryCurrent())
            if (auto* w = e->FindModule<PhysicsWorld>()) w->Unregister(*this);
}

int Collider::Layer() const { return Owner().Layer(); }

Aabb Collider::Bounds() const { return ComputeBounds(GetTransform().LocalToWorldMatrix()); }

void Collider::OnEnable() { PhysicsWorld::Get().Register(*this); }

void Collider::OnDisable() {
    if (Engine* e = Engine::TryCurrent())
        if (auto* w = e->FindModule<PhysicsWorld>()) w->Unregister(*this);
}

// The shared settings of every collider type; each type registers this as its base.
ENGINE_COMPONENT(Collider, "Collider") {
    r.Field("isTrigger", &Collider::isTrigger);
    r.Custom("center", [](Collider& c, const nlohmann::json& j, FieldContext*) {
        c.center = physics_detail::ReadVec3(j);
    });
}

}  // namespace engine
