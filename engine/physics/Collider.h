#pragma once
// The base of every collider. A collider belongs to the nearest enabled Rigidbody on its own
// object or above it (the body's shape is the compound of all its colliders); with none it is
// static. Its layer is its own object's layer, read at every step, so changing an object's
// layer takes effect at the next step or query.
//
// Settings are plain fields; a change takes effect at the next step or query.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/PhysicsProxy.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class Rigidbody;
class PhysicsWorld;

class Collider : public Component {
public:
    // A trigger takes no part in the simulation (nothing collides with it); queries still see it
    // unless the world says otherwise.
    bool isTrigger = false;
    glm::vec3 center{0.0f};  // in the object's local space

    Collider();
    ~Collider() override;

    // The world-space box around the collider, from its transform now (works whether or not the
    // collider takes part in the simulation).
    Aabb Bounds() const;
    // The body this collider moves with, or null for a static (or not yet simulated) collider.
    Rigidbody* AttachedRigidbody() const { return body_; }
    int Layer() const;
    // A new Bullet shape of this collider at its object's scale now, in the collider's own space
    // (placed at `center` by its owner), for a Bullet world built by hand beside ours.
    std::unique_ptr<btCollisionShape> NewBulletShape() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

    // The shape in the collider's own space, centred on `center`, sized for the object's world
    // scale `scale`.
    virtual std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const = 0;
    // The world box for the object's local-to-world matrix.
    virtual Aabb ComputeBounds(const glm::mat4& localToWorld) const = 0;
    // The settings that shape the collider, compared at every step to see whether to rebuild.
    virtual void ShapeKey(std::vector<float>& out) const = 0;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    bool registered_ = false;       // between enable and disable
    bool doomed_ = false;           // its object or itself waits for destruction
    Rigidbody* body_ = nullptr;     // attached body
    std::uint64_t stamp_ = 0;       // hierarchy stamp when last synced
    std::vector<float> builtKey_;   // ShapeKey when the shape was last built
    glm::vec3 builtScale_{1.0f};
    bool builtTrigger_ = false;
    int builtLayer_ = -1;
    // Standalone Bullet object for a static or trigger collider.
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;
    PhysicsProxy proxy_;
    bool inWorld_ = false;
};

}  // namespace engine
