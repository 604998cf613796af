#pragma once
// Chooses a root canvas's scale factor from the screen size.
//   ConstantPixelSize    scaleFactor as given;
//   ScaleWithScreenSize  against referenceResolution: MatchWidthOrHeight blends the width and
//                        height ratios in log space by matchWidthOrHeight (0 width, 1 height);
//                        Expand takes the smaller ratio, Shrink the larger.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    glm::vec2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;

    float ComputeScaleFactor(glm::vec2 screenSize) const;
    // Sets the match and asks the canvases for a new layout.
    void SetMatchWidthOrHeight(float match);
};

}  // namespace engine
