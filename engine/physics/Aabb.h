#pragma once
// An axis-aligned box in world space, as centre and half-size.
#include <glm/glm.hpp>

namespace engine {

struct Aabb {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};  // half the size along each axis

    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    glm::vec3 Size() const { return extents * 2.0f; }
    bool Contains(const glm::vec3& p) const {
        glm::vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    static Aabb FromMinMax(const glm::vec3& mn, const glm::vec3& mx) {
        return Aabb{(mn + mx) * 0.5f, (mx - mn) * 0.5f};
    }
};

}  // namespace engine
