#pragma once
// Readers for collider and body settings in templates (vectors as [x, y, z] or {"x":..}).
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Registry.h"

namespace engine::physics_detail {

inline glm::vec3 ReadVec3(const nlohmann::json& j) {
    if (j.is_array() && j.size() == 3)
        return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    if (j.is_object())
        return {j.value("x", 0.0f), j.value("y", 0.0f), j.value("z", 0.0f)};
    if (j.is_number()) return glm::vec3(j.get<float>());
    throw std::invalid_argument("expected a vector [x, y, z]");
}

// The settings every collider type reads: "isTrigger" and "center".
template <class T>
void ColliderFields(TypeRegistrar<T>& r) {
    r.Custom("isTrigger", [](T& c, const nlohmann::json& j, FieldContext*) { c.isTrigger = j.get<bool>(); });
    r.Custom("center", [](T& c, const nlohmann::json& j, FieldContext*) { c.center = ReadVec3(j); });
}

}  // namespace engine::physics_detail
