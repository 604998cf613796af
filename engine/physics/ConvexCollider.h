#pragma once
// A convex hull around a cloud of points given relative to `center` in the object's local space.
// A mesh description can feed its vertices through SetHullPoints.
#include "engine/physics/Collider.h"

namespace engine {

class ConvexCollider : public Collider {
public:
    // Replaces the hull's points; fewer than four points make no hull (the collider is skipped).
    void SetHullPoints(std::vector<glm::vec3> points);
    const std::vector<glm::vec3>& HullPoints() const { return points_; }

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    Aabb ComputeBounds(const glm::mat4& localToWorld) const override;
    void ShapeKey(std::vector<float>& out) const override;

private:
    std::vector<glm::vec3> points_;
    unsigned version_ = 0;
};

}  // namespace engine
