#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};  // full size along the object's local axes

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    Aabb ComputeBounds(const glm::mat4& localToWorld) const override;
    void ShapeKey(std::vector<float>& out) const override;
};

}  // namespace engine
