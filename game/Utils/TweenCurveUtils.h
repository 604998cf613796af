#pragma once
// Tweens that run a value from 0 to 1 and move a transform along an animation curve. The
// caller may configure the returned tween further (ease, callbacks, delays).
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Path.h"
#include "engine/tween/Tween.h"

namespace game {

class TweenCurveUtils {
public:
    // Local position from its value at the call towards `inTargetPosition` by the curve's
    // value, limited to 0..1.
    static engine::Tween DoLocalMoveWithAnimCurve(engine::Transform& inTarget, glm::vec3 inTargetPosition,
                                                  float inDuration, engine::AnimationCurve inAnimCurve);
    // Local scale the same way, with the curve's value unlimited (it may overshoot).
    static engine::Tween DoScaleMoveWithAnimCurve(engine::Transform& inTarget, glm::vec3 inTargetScale,
                                                  float inDuration, engine::AnimationCurve inAnimCurve);
    // Local position on the polyline through the points at the curve's value; every segment
    // gets the same share whatever its length. `pathType` has no effect.
    static engine::Tween DoLocalPathWithAnimCurve(engine::Transform& inTarget, std::vector<glm::vec3> inPath,
                                                  float inDuration, engine::AnimationCurve inAnimCurve,
                                                  engine::PathType pathType = engine::PathType::Linear);
    // The point of the polyline at parameter t (see above); the zero vector for no points.
    static glm::vec3 PathPoint(const std::vector<glm::vec3>& points, float t);
};

}  // namespace game
