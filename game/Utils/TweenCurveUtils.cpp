/*
 * Builds tweens that move or scale a transform by running a float from 0 to 1 and passing it
 * through an animation curve before applying it. The move and scale builders read the start pose
 * at the call, so a delayed tween still begins from there. Each setter lambda holds copies of the
 * curve and the goal but just a pointer to the transform, and SetTarget names the transform's
 * owner as the tween's target. The path builder turns the curve's value into a position through
 * PathPoint.
 */
#include "game/Utils/TweenCurveUtils.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace game {

glm::vec3 TweenCurveUtils::PathPoint(const std::vector<glm::vec3>& points, float t) {
    if (points.empty()) return glm::vec3(0.0f);
    if (t <= 0) return points.front();
    if (t >= 1) return points.back();
    // Five points make four segments: t = 0.6 gives s = 2.4, which is 0.4 of the way from
    // points[2] to points[3].
    float s = static_cast<float>(points.size() - 1) * t;
    std::size_t i = static_cast<std::size_t>(std::floor(s));
    // Guards points[i + 1]: a single point has no segment, and rounding can lift s to the last
    // index when t is just below 1.
    if (i >= points.size() - 1) return points.back();
    float f = std::clamp(s - static_cast<float>(i), 0.0f, 1.0f);
    return points[i] + (points[i + 1] - points[i]) * f;
}

engine::Tween TweenCurveUtils::DoLocalMoveWithAnimCurve(engine::Transform& inTarget, glm::vec3 inTargetPosition,
                                                        float inDuration, engine::AnimationCurve inAnimCurve) {
    glm::vec3 start = inTarget.LocalPosition();
    // A [=] capture of the reference would copy the Transform itself; the pointer makes the lambda
    // write to the caller's object.
    engine::Transform* target = &inTarget;
    engine::Tween t = engine::TweenFloat(0, 1, inDuration, [=](float v) {
        float c = std::clamp(inAnimCurve.Evaluate(v), 0.0f, 1.0f);
        target->SetLocalPosition(start + (inTargetPosition - start) * c);
    });
    t.SetTarget(inTarget.Owner());
    return t;
}

engine::Tween TweenCurveUtils::DoScaleMoveWithAnimCurve(engine::Transform& inTarget, glm::vec3 inTargetScale,
                                                        float inDuration, engine::AnimationCurve inAnimCurve) {
    glm::vec3 start = inTarget.LocalScale();
    engine::Transform* target = &inTarget;
    engine::Tween t = engine::TweenFloat(0, 1, inDuration, [=](float v) {
        target->SetLocalScale(start + (inTargetScale - start) * inAnimCurve.Evaluate(v));
    });
    t.SetTarget(inTarget.Owner());
    return t;
}

engine::Tween TweenCurveUtils::DoLocalPathWithAnimCurve(engine::Transform& inTarget, std::vector<glm::vec3> inPath,
                                                        float inDuration, engine::AnimationCurve inAnimCurve,
                                                        engine::PathType) {
    engine::Transform* target = &inTarget;
    engine::Tween t = engine::TweenFloat(0, 1, inDuration, [=](float v) {
        target->SetLocalPosition(PathPoint(inPath, inAnimCurve.Evaluate(v)));
    });
    t.SetTarget(inTarget.Owner());
    return t;
}

}  // namespace game
