#pragma once
// Layer masks as templates and scenes write them: a list of layer names (["Part", "UI"]) or a
// plain bit mask.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Layers.h"

namespace game {

inline std::uint32_t ReadLayerMask(const nlohmann::json& j) {
    if (j.is_number_unsigned() || j.is_number_integer()) return j.get<std::uint32_t>();
    if (!j.is_array()) throw std::invalid_argument("a layer mask is a list of layer names or a number");
    std::uint32_t mask = 0;
    for (const auto& name : j) {
        int layer = engine::Layers::NameToLayer(name.get<std::string>());
        if (layer < 0) throw std::invalid_argument("no layer named '" + name.get<std::string>() + "'");
        mask |= 1u << layer;
    }
    return mask;
}

}  // namespace game
