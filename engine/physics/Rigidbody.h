#pragma once
// A rigid body on a scene object. Its shape is the compound of the colliders on its object and
// its children. While enabled and active it takes part in the physics world; disabled,
// inactive or destroyed, it is out of the world at once.
//
// Each step the body follows its transform when code or a tween moved it (a kinematic body is
// driven there, a dynamic body is teleported and keeps its velocity); after the step a dynamic
// body's pose is written back to its transform (world pose, so bodies may sit under parents).
// The centre of mass is the object's origin.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsProxy.h"

class btRigidBody;
class btCollisionShape;

namespace engine {

class Collider;
class PhysicsWorld;

enum class ForceMode {
    Force,           // continuous force over the next step, mass-dependent
    Acceleration,    // continuous acceleration over the next step, mass-independent
    Impulse,         // instant change of momentum, mass-dependent
    VelocityChange,  // instant change of velocity, mass-independent
};

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return mass_; }
    void SetMass(float mass);
    // A kinematic body is moved only by its transform; forces on it are ignored.
    bool IsKinematic() const { return kinematic_; }
    void SetIsKinematic(bool kinematic);
    // Linear and angular drag per second: velocity shrinks by the factor exp(-drag * dt) a step.
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDrag);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);

    // World-space velocities (angular in radians per second).
    glm::vec3 LinearVelocity() const;
    void SetLinearVelocity(const glm::vec3& v);
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& w);

    // Forces and torques in world space; ignored on kinematic bodies and bodies out of the world.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // A push away from `centre`: magnitude force * (1 - d / radius) at distance d of the body's
    // origin from the centre, nothing at or beyond the radius. The push points from the centre
    // moved down by `upwardsModifier` (world -y) towards the body, which lifts what it pushes.
    void AddExplosionForce(float force, const glm::vec3& centre, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // The colliders that make the body's shape since the last step or query, in creation order.
    std::vector<Collider*> AttachedColliders() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;

    void ApplyMassProps();
    void ApplyDamping();
    void ApplyGravity();

    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCollisionShape> shape_;                   // the compound or a single shape
    std::vector<std::unique_ptr<btCollisionShape>> childShapes_;
    std::vector<Collider*> parts_;   // colliders in shape order (compound child i), null if gone
    std::vector<Collider*> members_; // colliders attached, creation order
    bool compound_ = false;
    PhysicsProxy proxy_;
    bool registered_ = false;
    bool doomed_ = false;  // its object or itself waits for destruction
    bool inWorld_ = false;
    bool shapeDirty_ = true;
    bool justAdded_ = true;
    bool held_ = false;      // held in place by a settling burst (static in Bullet meanwhile)
    bool poseDirty_ = false; // Bullet moved it since its transform was last written
    float calmTime_ = 0.0f;  // seconds at rest speeds during a settling burst
    // Found from its contacts in a burst's step: it touches something, and how deep it lies in
    // whatever it touches (m, 0 when nowhere).
    bool carried_ = false;
    bool moving_ = false;  // something it touches still moves
    float depth_ = 0.0f;
    std::uint64_t stamp_ = 0;
    glm::vec3 scale_{1.0f};
    glm::vec3 localInertia_{1.0f};

    float mass_ = 1.0f;
    bool kinematic_ = false;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
};

}  // namespace engine
