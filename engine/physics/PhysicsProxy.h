#pragma once
// What the physics world knows about each object it puts into Bullet: whose it is and how it
// filters against others. Bullet objects carry a pointer to one of these.
#include <cstdint>

namespace engine {

class Rigidbody;
class Collider;

struct PhysicsProxy {
    Rigidbody* body = nullptr;      // set for a rigid body's object
    Collider* collider = nullptr;   // set for a static or trigger collider's own object
    std::uint32_t layerBits = 0;    // layers of the colliders it carries
    std::uint32_t collidesWith = 0; // layers those layers collide with (the matrix rows, or-ed)
    bool dynamic = false;
    bool trigger = false;
};

}  // namespace engine
