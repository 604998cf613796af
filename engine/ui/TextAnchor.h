#pragma once
// Nine-way alignment of text in its rect and of children in a layout group.
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace engine {

enum class TextAnchor {
    UpperLeft = 0, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

// x: 0 left, 0.5 centre, 1 right; y: 0 bottom, 0.5 middle, 1 top.
inline glm::vec2 AnchorFraction(TextAnchor a) {
    int i = static_cast<int>(a);
    return {(i % 3) * 0.5f, 1.0f - (i / 3) * 0.5f};
}

TextAnchor ReadTextAnchor(const nlohmann::json& j);

}  // namespace engine
