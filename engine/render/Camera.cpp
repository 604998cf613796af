/*
 * Derives a camera's matrices from its fields and its object's transform, and uses them to convert
 * points between the world, the viewport and screen pixels. Sizes flow from ScreenSize through
 * PixelRect to Aspect and on to the projection. The matrices are worked out afresh on each call,
 * so a changed field or a moved object counts at once. OnEnable and OnDisable enter the camera in
 * the RenderModule and take it out.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/platform/Platform.h"
#include "engine/render/ColorJson.h"
#include "engine/render/RenderModule.h"

namespace engine {

glm::vec2 Camera::ScreenSize() const {
    if (targetSize_.x > 0 && targetSize_.y > 0) return targetSize_;
    Platform& p = Engine::Current().GetPlatform();
    return {static_cast<float>(p.ScreenWidth()), static_cast<float>(p.ScreenHeight())};
}

glm::vec4 Camera::PixelRect() const {
    glm::vec2 s = ScreenSize();
    return {viewport.x * s.x, viewport.y * s.y, viewport.z * s.x, viewport.w * s.y};
}

float Camera::Aspect() const {
    glm::vec4 r = PixelRect();
    return r.w > 0 ? r.z / r.w : 1.0f;
}

// The object's scale is left out. The z flip comes after the inverse, so a point 5 units ahead, at
// local z = +5, lands at view z = -5. It also makes the determinant negative, which GlBackend
// reads as a mirrored view.
glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    glm::mat4 world = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

float Camera::EffectiveFieldOfView() const {
    float aspect = Aspect();
    if (fitWidthAspect <= 0.0f || aspect <= 0.0f || aspect >= fitWidthAspect) return fieldOfView;
    // With a field of view of 90, fitWidthAspect 1 and aspect 0.5, halfWidth is 1 and the result
    // is 2 * atan(2), about 126.9 degrees.
    float halfWidth = std::tan(glm::radians(fieldOfView) * 0.5f) * fitWidthAspect;
    return glm::degrees(2.0f * std::atan(halfWidth / aspect));
}

glm::mat4 Camera::ProjectionMatrix() const {
    float aspect = Aspect();
    if (orthographic) {
        float h = orthographicSize, w = h * aspect;
        return glm::ortho(-w, w, -h, h, nearClip, farClip);
    }
    return glm::perspective(glm::radians(EffectiveFieldOfView()), aspect, nearClip, farClip);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = ProjectionMatrix() * view;
    // A point in the camera's own plane has w = 0 under perspective; it skips the divide.
    glm::vec3 ndc = clip.w != 0 ? glm::vec3(clip) / clip.w : glm::vec3(clip);
    return {(ndc.x + 1) * 0.5f, (ndc.y + 1) * 0.5f, -view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 v = WorldToViewportPoint(world);
    glm::vec4 r = PixelRect();
    return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    Ray ray = ScreenPointToRay(glm::vec2(screen));
    if (orthographic) return ray.origin + ray.direction * (screen.z - nearClip);  // origin on the near plane
    // z is the distance along the camera's forward axis, not along the ray.
    glm::vec3 fwd = GetTransform().Forward();
    // This is the cosine between ray and forward axis: at 0.8, a depth of 10 needs 12.5 units
    // along the ray.
    float along = glm::dot(ray.direction, fwd);
    const Transform& t = GetTransform();
    return t.Position() + ray.direction * (along != 0 ? screen.z / along : screen.z);
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    glm::vec4 r = PixelRect();
    // In a 200 pixel wide rectangle starting at x = 100, x = 150 gives 50 / 200 * 2 - 1 = -0.5. An
    // empty rectangle gives the centre.
    glm::vec2 ndc{r.z > 0 ? (screen.x - r.x) / r.z * 2 - 1 : 0,
                  r.w > 0 ? (screen.y - r.y) / r.w * 2 - 1 : 0};
    glm::mat4 inv = glm::inverse(ProjectionMatrix() * ViewMatrix());
    glm::vec4 nearP = inv * glm::vec4(ndc, -1, 1);
    glm::vec4 farP = inv * glm::vec4(ndc, 1, 1);
    glm::vec3 a = glm::vec3(nearP) / nearP.w;
    glm::vec3 b = glm::vec3(farP) / farP.w;
    Ray ray;
    ray.direction = glm::normalize(b - a);
    // ScreenToWorldPoint relies on this choice: it subtracts nearClip only for orthographic rays.
    ray.origin = orthographic ? a : GetTransform().Position();
    return ray;
}

void Camera::OnEnable() { Engine::Current().Module<RenderModule>().AddCamera(*this); }

void Camera::OnDisable() {
    if (Engine* e = Engine::TryCurrent())
        if (auto* m = e->FindModule<RenderModule>()) m->RemoveCamera(*this);
}

ENGINE_COMPONENT(Camera, "Camera") {
    r.Field("orthographic", &Camera::orthographic);
    r.Field("fieldOfView", &Camera::fieldOfView);
    r.Field("fitWidthAspect", &Camera::fitWidthAspect);
    r.Field("orthographicSize", &Camera::orthographicSize);
    r.Field("nearClip", &Camera::nearClip);
    r.Field("farClip", &Camera::farClip);
    r.Field("depth", &Camera::depth);
    r.Field("cullingMask", &Camera::cullingMask);
    r.Field("clearColor", &Camera::clearColor);
    r.Field("clearDepth", &Camera::clearDepth);
    r.Custom("background", [](Camera& c, const nlohmann::json& j, FieldContext*) {
        c.background = ColorFromJson(j);
    });
    r.Custom("viewport", [](Camera& c, const nlohmann::json& j, FieldContext*) {
        if (!j.is_array() || j.size() != 4)
            throw std::invalid_argument("viewport must be [x, y, width, height] in screen fractions");
        c.viewport = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    });
}

}  // namespace engine
