/*
 * Accepts a hex string or an array of three or four numbers, and throws for any other shape,
 * quoting the offending JSON.
 */
#include "engine/render/ColorJson.h"

#include <stdexcept>

namespace engine {

Color ColorFromJson(const nlohmann::json& j) {
    if (j.is_string()) return Color::FromHex(j.get<std::string>());
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1, so [0, 0, 0] is opaque black.
        float v[4] = {1, 1, 1, 1};
        bool numbers = true;
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) numbers = false;
            else v[i] = j[i].get<float>();
        }
        if (numbers) return {v[0], v[1], v[2], v[3]};
    }
    throw std::invalid_argument("colour must be \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)]: " + j.dump());
}

}  // namespace engine
