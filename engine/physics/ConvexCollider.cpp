#include "engine/physics/ConvexCollider.h"

#include <btBulletCollisionCommon.h>
#include <limits>

#include "engine/core/Registry.h"
#include "engine/physics/ColliderJson.h"

namespace engine {

void ConvexCollider::SetHullPoints(std::vector<glm::vec3> points) {
    points_ = std::move(points);
    ++version_;
}

std::unique_ptr<btCollisionShape> ConvexCollider::MakeShape(const glm::vec3& scale) const {
    if (points_.size() < 4) return nullptr;
    auto hull = std::make_unique<btConvexHullShape>();
    for (const glm::vec3& p : points_) {
        glm::vec3 q = p * scale;  // points are relative to `center`, which the body adds
        hull->addPoint(btVector3(q.x, q.y, q.z), false);
    }
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    return hull;
}

Aabb ConvexCollider::ComputeBounds(const glm::mat4& m) const {
    if (points_.empty()) return Aabb{glm::vec3(m * glm::vec4(center, 1.0f)), glm::vec3(0.0f)};
    glm::vec3 mn(std::numeric_limits<float>::max()), mx(-std::numeric_limits<float>::max());
    for (const glm::vec3& p : points_) {
        glm::vec3 w = glm::vec3(m * glm::vec4(center + p, 1.0f));
        mn = glm::min(mn, w);
        mx = glm::max(mx, w);
    }
    return Aabb::FromMinMax(mn, mx);
}

void ConvexCollider::ShapeKey(std::vector<float>& out) const {
    out.assign({center.x, center.y, center.z, static_cast<float>(version_)});
}

ENGINE_COMPONENT(ConvexCollider, "ConvexCollider") {
    physics_detail::ColliderFields(r);
    r.Custom("points", [](ConvexCollider& c, const nlohmann::json& j, FieldContext*) {
        std::vector<glm::vec3> pts;
        for (const auto& p : j) pts.push_back(physics_detail::ReadVec3(p));
        c.SetHullPoints(std::move(pts));
    });
}

}  // namespace engine
