#pragma once
// A camera: perspective or orthographic projection through a viewport of the screen.
// It looks along its object's +z with +y up. Screen points are pixels from the bottom left;
// a screen point's z is the distance in front of the camera. The conversions work whether or
// not the camera's object is active.
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Ray.h"

namespace engine {

class Camera : public Component {
public:
    bool orthographic = false;
    float fieldOfView = 60.0f;       // vertical, degrees
    // When above 0: on a screen narrower than this aspect (width / height) the vertical field
    // of view widens so the view keeps the width it has at this aspect (portrait phones of
    // every length see the whole board).
    float fitWidthAspect = 0.0f;
    float EffectiveFieldOfView() const;
    float orthographicSize = 5.0f;   // half the view's height in world units
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    glm::vec4 viewport{0, 0, 1, 1};  // x, y, width, height as fractions of the screen
    float depth = 0.0f;              // cameras render in rising depth
    std::uint32_t cullingMask = Layers::kEverything;
    bool clearColor = true;          // clear to `background`, else keep what is below
    bool clearDepth = true;
    Color background{0.19f, 0.3f, 0.47f, 1.0f};

    // The screen the camera renders to; by default the platform's screen.
    glm::vec2 ScreenSize() const;
    void SetTargetSize(glm::vec2 size) { targetSize_ = size; }
    glm::vec4 PixelRect() const;  // x, y, width, height in pixels
    float Aspect() const;

    glm::mat4 ViewMatrix() const;        // world to view (OpenGL view space, looking down -z)
    glm::mat4 ProjectionMatrix() const;  // view to clip (OpenGL clip space)

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    Ray ScreenPointToRay(glm::vec2 screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec2 targetSize_{0, 0};
};

}  // namespace engine
