/*
 * Wraps one Bullet body: settings are kept in members and pushed into Bullet by the Apply methods,
 * while velocities, forces and sleep state are read from and written to Bullet directly. A body
 * counts as simulated only after OnEnable has registered it with PhysicsWorld, and the force
 * methods do nothing before that. Mass, inertia and gravity depend on each other, so
 * ApplyMassProps ends by calling ApplyGravity. PhysicsWorld is looked up through
 * Engine::TryCurrent where the engine may be absent.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
using namespace physics_detail;

namespace {
// Exact comparison on purpose: even a tiny non-zero vector counts as a push and wakes the body.
bool IsZero(const glm::vec3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }
// Drag per second to Bullet's damping, which scales velocity by (1 - d)^dt each step.
float ToDamping(float drag) { return drag <= 0.0f ? 0.0f : 1.0f - std::exp(-drag); }
}  // namespace

Rigidbody::Rigidbody() {
    // No motion state and no shape yet. The unit inertia matches the defaults of localInertia_ and
    // mass_ (1 * 1).
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, nullptr, btVector3(1, 1, 1));
    body_ = std::make_unique<btRigidBody>(info);
    // Bullet keeps this raw address, which leads from a Bullet object back to its component, so
    // proxy_ must stay where it is for as long as body_ lives.
    body_->setUserPointer(&proxy_);
    proxy_.body = this;
    // Needed at construction because angularDrag_ starts above zero while Bullet's own damping
    // starts at zero.
    ApplyDamping();
}

Rigidbody::~Rigidbody() {
    // A body still registered must leave the world before body_ is freed, or the world would keep
    // a dangling pointer. At shutdown the engine or its module may already be gone.
    if (registered_)
        if (Engine* e = Engine::TryCurrent())
            if (auto* w = e->FindModule<PhysicsWorld>()) w->Unregister(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().Register(*this); }

void Rigidbody::OnDisable() {
    if (Engine* e = Engine::TryCurrent())
        if (auto* w = e->FindModule<PhysicsWorld>()) w->Unregister(*this);
}

void Rigidbody::SetMass(float mass) {
    // Bullet reads a mass of zero as immovable, so zero and negative values become 0.0001.
    mass_ = std::max(mass, 1e-4f);
    ApplyMassProps();
}

void Rigidbody::ApplyMassProps() {
    if (kinematic_) {
        // Zero mass gives zero inverse mass, so no force or contact can push the body. mass_ keeps
        // its value for when the body turns dynamic again. Bullet also marks a massless body
        // static here, hence the flag change after it.
        body_->setMassProps(0.0f, btVector3(0, 0, 0));
        // Kinematic, not static: Bullet must keep deriving its velocity from its motion.
        body_->setCollisionFlags((body_->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                 btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        btVector3 inertia(localInertia_.x, localInertia_.y, localInertia_.z);
        // localInertia_ is held per unit of mass: 0.4 on an axis with mass 5 gives 2. A mass
        // change therefore needs no new shape computation.
        body_->setMassProps(mass_, inertia * mass_);
        body_->setCollisionFlags(body_->getCollisionFlags() &
                                 ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
    }
    // Bullet caches the inverse inertia in world axes; without this the next torque would use the
    // old value.
    body_->updateInertiaTensor();
    ApplyGravity();
}

// Drag 1 becomes damping 1 - exp(-1), about 0.632, so after one second 0.368 of the speed is left,
// which is exp(-1) whatever the step length.
void Rigidbody::ApplyDamping() { body_->setDamping(ToDamping(drag_), ToDamping(angularDrag_)); }

void Rigidbody::ApplyGravity() {
    PhysicsWorld* w = nullptr;
    if (Engine* e = Engine::TryCurrent()) w = e->FindModule<PhysicsWorld>();
    // Without a physics world the body still gets a usable default gravity.
    glm::vec3 g = w ? w->Gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
    if (useGravity_) {
        body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(ToBt(g));
    } else {
        // Without this flag Bullet's world would put its own gravity on the body when the body is
        // added or the world's gravity changes, undoing the zero below.
        body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(btVector3(0, 0, 0));
    }
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    // Besides saving work, this keeps a repeated false from zeroing the velocity of a moving body.
    if (kinematic == kinematic_) return;
    PhysicsWorld* w = nullptr;
    if (Engine* e = Engine::TryCurrent()) w = e->FindModule<PhysicsWorld>();
    // For a body in the world the whole switch is left to PhysicsWorld; the steps below serve only
    // a body outside it.
    if (w && inWorld_) {
        w->SetKinematicInWorld(*this, kinematic);
        return;
    }
    kinematic_ = kinematic;
    // A kinematic body's velocity came from its transform's motion; a freed body starts still.
    if (!kinematic) {
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
    }
    ApplyMassProps();
}

void Rigidbody::SetDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
    ApplyDamping();
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    angularDrag_ = std::max(angularDrag, 0.0f);
    ApplyDamping();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    ApplyGravity();
}

glm::vec3 Rigidbody::LinearVelocity() const { return ToGlm(body_->getLinearVelocity()); }
glm::vec3 Rigidbody::AngularVelocity() const { return ToGlm(body_->getAngularVelocity()); }

void Rigidbody::SetLinearVelocity(const glm::vec3& v) {
    body_->setLinearVelocity(ToBt(v));
    // Stopping a sleeping body need not wake it, but Bullet would not move a sleeping body that
    // was given a speed.
    if (!IsZero(v)) body_->activate();
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    body_->setAngularVelocity(ToBt(w));
    if (!IsZero(w)) body_->activate();
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    // A zero force returns before activate(), so calling this every frame with nothing to apply
    // lets the body fall asleep.
    if (kinematic_ || !registered_ || doomed_ || IsZero(force)) return;
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: body_->applyCentralForce(f); break;
        // Bullet divides forces by mass, so multiplying first cancels it: acceleration 2 on mass 5
        // is force 10.
        case ForceMode::Acceleration: body_->applyCentralForce(f * mass_); break;
        case ForceMode::Impulse: body_->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange:
            // The linear factor is applied by hand because setting a velocity bypasses it; a
            // locked axis has factor 0 and stays locked.
            body_->setLinearVelocity(body_->getLinearVelocity() + f * body_->getLinearFactor());
            break;
    }
    body_->activate();
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (kinematic_ || !registered_ || doomed_ || IsZero(torque)) return;
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: body_->applyTorque(t); break;
        case ForceMode::Acceleration: {
            // Torque = inertia * angular acceleration, in the body's principal frame.
            const btMatrix3x3& basis = body_->getWorldTransform().getBasis();
            // The transpose of a rotation matrix is its inverse, so this turns the world vector
            // into body axes.
            btVector3 local = basis.transpose() * t;
            btVector3 inv = body_->getInvInertiaDiagLocal();
            // Dividing by the inverse inertia multiplies by the inertia: 3 with inverse 0.5 gives
            // torque 6. An inverse of 0 marks an axis that cannot turn, and it gets no torque.
            for (int i = 0; i < 3; ++i) local[i] = inv[i] != 0 ? local[i] / inv[i] : 0;
            body_->applyTorque(basis * local);
            break;
        }
        case ForceMode::Impulse: body_->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange:
            body_->setAngularVelocity(body_->getAngularVelocity() + t * body_->getAngularFactor());
            break;
    }
    body_->activate();
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& centre, float radius,
                                  float upwardsModifier, ForceMode mode) {
    // Written as a negated comparison so that a NaN radius is refused too.
    if (kinematic_ || !registered_ || doomed_ || !(radius > 0.0f)) return;
    glm::vec3 p = GetTransform().Position();
    float d = glm::length(p - centre);
    if (d >= radius) return;
    // Force 100 with radius 10 at distance 4 gives 60. The distance is taken from the real centre,
    // so upwardsModifier changes only the direction.
    float magnitude = force * (1.0f - d / radius);
    glm::vec3 dir = p - (centre - glm::vec3(0.0f, upwardsModifier, 0.0f));
    float len = glm::length(dir);
    // A body right on the shifted centre has no direction to normalise, so it is pushed straight
    // up.
    dir = len > 1e-6f ? dir / len : glm::vec3(0.0f, 1.0f, 0.0f);
    AddForce(dir * magnitude, mode);
}

void Rigidbody::Sleep() {
    if (kinematic_) return;
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    // Forces gathered since the last step would otherwise act once the body wakes.
    body_->clearForces();
    // The forced form takes effect even where setActivationState would refuse, as on a body with
    // deactivation disabled.
    body_->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    // Forced, since a plain activate() skips objects that Bullet has flagged static, as a held
    // body is for a while.
    if (!kinematic_) body_->activate(true);
}

bool Rigidbody::IsSleeping() const {
    return !kinematic_ && body_->getActivationState() == ISLAND_SLEEPING;
}

std::vector<Collider*> Rigidbody::AttachedColliders() const { return members_; }

ENGINE_COMPONENT(Rigidbody, "Rigidbody") {
    // Loading goes through the setters, so values from JSON get the same limits and reach Bullet
    // at once; a mass of -3 loads as 0.0001.
    r.Custom("mass", [](Rigidbody& b, const nlohmann::json& j, FieldContext*) {
        b.SetMass(j.get<float>());
    });
    r.Custom("isKinematic", [](Rigidbody& b, const nlohmann::json& j, FieldContext*) {
        b.SetIsKinematic(j.get<bool>());
    });
    r.Custom("drag", [](Rigidbody& b, const nlohmann::json& j, FieldContext*) {
        b.SetDrag(j.get<float>());
    });
    r.Custom("angularDrag", [](Rigidbody& b, const nlohmann::json& j, FieldContext*) {
        b.SetAngularDrag(j.get<float>());
    });
    r.Custom("useGravity", [](Rigidbody& b, const nlohmann::json& j, FieldContext*) {
        b.SetUseGravity(j.get<bool>());
    });
    r.Method("Sleep", &Rigidbody::Sleep);
    r.Method("WakeUp", &Rigidbody::WakeUp);
}

}  // namespace engine
