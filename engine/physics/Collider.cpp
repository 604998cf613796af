#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() { proxy_.collider = this; }

Collider::~Collider() {
    if (registered_)
        if (Engine* e = Engine::TryCurrent())
            if (auto* w = e->FindModule<PhysicsWorld>()) w->Unregister(*this);
}

int Collider::Layer() const { return Owner().Layer(); }

std::unique_ptr<btCollisionShape> Collider::NewBulletShape() const {
    return MakeShape(glm::abs(GetTransform().LossyScale()));
}

Aabb Collider::Bounds() const { return ComputeBounds(GetTransform().LocalToWorldMatrix()); }

void Collider::OnEnable() { PhysicsWorld::Get().Register(*this); }

void Collider::OnDisable() {
    if (Engine* e = Engine::TryCurrent())
        if (auto* w = e->FindModule<PhysicsWorld>()) w->Unregister(*this);
}

}  // namespace engine
