#pragma once
// Colours as content writes them: "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1.
#include <nlohmann/json.hpp>

#include "engine/core/Color.h"

namespace engine {

// Throws std::invalid_argument on anything else.
Color ColorFromJson(const nlohmann::json& j);

}  // namespace engine
