#pragma once
// Template readers for the maths and colour types the UI settings use:
//   vectors as arrays ([x, y], [x, y, z], [x, y, z, w]) or objects ({"x":..,"y":..});
//   colours as "#RRGGBB" / "#RRGGBBAA", or arrays / objects of 0..1 floats.
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Color.h"

namespace glm {
namespace detail_json {
inline float At(const nlohmann::json& j, int i, const char* key, float fallback) {
    if (j.is_array()) return i < static_cast<int>(j.size()) ? j[i].get<float>() : fallback;
    if (j.is_object()) return j.contains(key) ? j[key].get<float>() : fallback;
    if (j.is_number() && i == 0) return j.get<float>();
    throw std::invalid_argument("expected a vector (array or object), got " + j.dump());
}
}  // namespace detail_json
inline void from_json(const nlohmann::json& j, vec2& v) {
    v = {detail_json::At(j, 0, "x", 0), detail_json::At(j, 1, "y", 0)};
}
inline void from_json(const nlohmann::json& j, vec3& v) {
    v = {detail_json::At(j, 0, "x", 0), detail_json::At(j, 1, "y", 0), detail_json::At(j, 2, "z", 0)};
}
inline void from_json(const nlohmann::json& j, vec4& v) {
    v = {detail_json::At(j, 0, "x", 0), detail_json::At(j, 1, "y", 0), detail_json::At(j, 2, "z", 0),
         detail_json::At(j, 3, "w", 0)};
}
inline void to_json(nlohmann::json& j, const vec2& v) { j = {v.x, v.y}; }
inline void to_json(nlohmann::json& j, const vec3& v) { j = {v.x, v.y, v.z}; }
inline void to_json(nlohmann::json& j, const vec4& v) { j = {v.x, v.y, v.z, v.w}; }
}  // namespace glm

namespace engine {
inline void from_json(const nlohmann::json& j, Color& c) {
    if (j.is_string()) {
        c = Color::FromHex(j.get<std::string>());
    } else if (j.is_array()) {
        c = {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(),
             j.size() > 3 ? j[3].get<float>() : 1.0f};
    } else if (j.is_object()) {
        c = {j.value("r", 1.0f), j.value("g", 1.0f), j.value("b", 1.0f), j.value("a", 1.0f)};
    } else {
        throw std::invalid_argument("expected a colour, got " + j.dump());
    }
}
inline void to_json(nlohmann::json& j, const Color& c) { j = c.ToHex(); }

// An enumeration setting by name (or by its number); an unknown name throws with the choices.
template <class E>
E ReadEnum(const nlohmann::json& j, std::initializer_list<std::pair<const char*, E>> names) {
    if (j.is_number_integer()) {
        int v = j.get<int>();
        for (auto& [n, e] : names)
            if (static_cast<int>(e) == v) return e;
    } else if (j.is_string()) {
        std::string s = j.get<std::string>();
        for (auto& [n, e] : names)
            if (s == n) return e;
    }
    std::string choices;
    for (auto& [n, e] : names) choices += std::string(choices.empty() ? "" : ", ") + n;
    throw std::invalid_argument("unknown value " + j.dump() + " (expected one of " + choices + ")");
}
}  // namespace engine
