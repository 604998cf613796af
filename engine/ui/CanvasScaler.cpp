/*
 * Turns a screen size into a canvas scale factor and registers the scaler's fields so that they
 * can be read from JSON. The result depends only on the fields and the size passed in, so a
 * changed field counts from the next computation on.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/JsonTypes.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor(glm::vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    // A zero or negative size would divide by zero or feed log2 a value it has no finite result
    // for, so the scale falls back to 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    float rw = screen.x / referenceResolution.x;
    float rh = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(rw, rh);
        case ScreenMatchMode::Shrink: return std::max(rw, rh);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            // Blending logarithms lets opposite ratios cancel: rw = 2 and rh = 0.5 at m = 0.5 give
            // 2^0 = 1, where a plain average would give 1.25.
            float logBlend = std::log2(rw) * (1 - m) + std::log2(rh) * m;
            return std::pow(2.0f, logBlend);
        }
    }
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    // Stored as given; the clamp to 0..1 happens when the factor is computed.
    matchWidthOrHeight = match;
    Canvas::MarkLayoutDirty();
}

ENGINE_COMPONENT(CanvasScaler, "CanvasScaler") {
    r.Custom("uiScaleMode", [](CanvasScaler& s, const nlohmann::json& j, FieldContext*) {
        s.uiScaleMode = ReadEnum<ScaleMode>(j, {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                                               {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}});
    });
    r.Field("scaleFactor", &CanvasScaler::scaleFactor);
    r.Field("referenceResolution", &CanvasScaler::referenceResolution);
    r.Custom("screenMatchMode", [](CanvasScaler& s, const nlohmann::json& j, FieldContext*) {
        s.screenMatchMode = ReadEnum<ScreenMatchMode>(j, {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                                          {"Expand", ScreenMatchMode::Expand},
                                                          {"Shrink", ScreenMatchMode::Shrink}});
    });
    r.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

}  // namespace engine
