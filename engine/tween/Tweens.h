#pragma once
// The tween factories: each starts a tween at once (it takes its first step in the next frame
// update, or in this one when made before the tween pass) and returns its handle.
//
//   engine::Sequence s = engine::Sequence::Create();
//   s.Append(engine::TweenPath(part, {a, b, seat}, 0.5f, engine::PathType::CatmullRom,
//                              engine::PathSpace::Local, 100).SetEase(ease))
//    .Join(engine::TweenScale(part, 1.0f, 0.5f))
//    .OnComplete([this] { Complete(); });
//
// Transform tweens are tied to the transform's object: once it is destroyed they stop silently.
// Start values are read at the end of the delay.
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <type_traits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/tween/Path.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// Position, world or local.
Tween TweenMove(Transform& target, const glm::vec3& to, float duration);
Tween TweenLocalMove(Transform& target, const glm::vec3& to, float duration);
// Local scale, uniform or per axis.
Tween TweenScale(Transform& target, float to, float duration);
Tween TweenScale(Transform& target, const glm::vec3& to, float duration);
// World rotation the shortest way, to a rotation or to Euler angles (degrees).
Tween TweenRotate(Transform& target, const glm::quat& to, float duration);
Tween TweenRotate(Transform& target, const glm::vec3& eulerDegrees, float duration);
// Local rotation the shortest way (never a full turn), to Euler angles (degrees) or a rotation.
Tween TweenLocalRotate(Transform& target, const glm::vec3& eulerDegrees, float duration);
Tween TweenLocalRotate(Transform& target, const glm::quat& to, float duration);
// Along a path that starts at the target's position (world or local) and goes through
// `waypoints` (the last is the end; for a cubic Bezier, three points per segment: control 1,
// control 2, end). Progress is by arc length, so the speed is constant before easing.
// `resolution` is the number of samples per segment. Throws std::invalid_argument for a Bezier
// point count that is not a multiple of three, or no waypoints.
Tween TweenPath(Transform& target, std::vector<glm::vec3> waypoints, float duration,
                PathType type = PathType::CatmullRom, PathSpace space = PathSpace::World,
                int resolution = 10);

// A value from `from` to `to` through `setter`. Tie it to an object with SetTarget.
Tween TweenFloat(float from, float to, float duration, std::function<void(float)> setter);
Tween TweenVector3(const glm::vec3& from, const glm::vec3& to, float duration,
                   std::function<void(const glm::vec3&)> setter);

// Colour and alpha of a component that has a colour (an image, a text, a test target).
Tween TweenColor(ColorTarget& target, const Object& lifetime, const Color& to, float duration);
Tween TweenFade(ColorTarget& target, const Object& lifetime, float alpha, float duration);
template <class T>
    requires(std::is_base_of_v<Component, T> && std::is_base_of_v<ColorTarget, T>)
Tween TweenFade(T& target, float alpha, float duration) {
    return TweenFade(static_cast<ColorTarget&>(target), static_cast<const Object&>(target), alpha, duration);
}
template <class T>
    requires(std::is_base_of_v<Component, T> && std::is_base_of_v<ColorTarget, T>)
Tween TweenColor(T& target, const Color& to, float duration) {
    return TweenColor(static_cast<ColorTarget&>(target), static_cast<const Object&>(target), to, duration);
}

}  // namespace engine
