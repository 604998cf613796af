/*
 * Each factory wraps a property in a getter, a setter and a mix function, or waypoints in a
 * PathTween, then hands the core to the manager and returns a handle to it. The start is read in
 * Begin and each step is written in Apply. Factories that write to an object also set its life
 * token as target, which guards the raw pointers they capture; the plain value factories set none.
 */
#include "engine/tween/Tweens.h"

#include <stdexcept>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Progress is not clamped, so a value beyond 1 goes past the end: from 0 to 10 at 1.1 gives 11.
glm::vec3 MixVec3(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * t; }
float MixFloat(const float& a, const float& b, float t) { return a + (b - a) * t; }
Color MixColor(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); }
// Shortest way: flip the end to the start's hemisphere.
glm::quat MixQuat(const glm::quat& a, const glm::quat& b, float t) {
    // q and -q are the same rotation, and a negative dot marks the long way round. From 0 to 270
    // degrees about one axis the dot is cos(135), about -0.71, so the end is negated and the turn
    // runs 90 degrees backwards.
    glm::quat end = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(glm::slerp(a, end, t));
}

// For tweens of a live property. Nothing is read here: `get` runs in Begin, so a change made to
// the property before then becomes part of the start value.
template <class T>
Tween Start(std::function<T()> get, std::function<void(const T&)> set, T to, float duration,
            T (*mix)(const T&, const T&, float), const std::shared_ptr<LifeToken>& target) {
    auto core = std::make_shared<detail::ValueTween<T>>(std::move(get), std::move(set), to, mix);
    // Negative and NaN durations fail the comparison and become 0. With a duration of 0,
    // EffectiveLoops gives 1, so even an endless loop setting plays once.
    core->duration = duration > 0.0f ? duration : 0.0f;
    core->target = target;
    TweenManager::Get().Add(core);
    return Tween(core);
}

template <class T>
Tween StartFrom(T from, T to, float duration, std::function<void(const T&)> set,
                T (*mix)(const T&, const T&, float)) {
    // With no getter, Begin has nothing to read, so SetFrom must supply the start; without it the
    // tween would run from a default T.
    auto core = std::make_shared<detail::ValueTween<T>>(nullptr, std::move(set), to, mix);
    core->SetFrom(from);
    core->duration = duration > 0.0f ? duration : 0.0f;
    TweenManager::Get().Add(core);
    return Tween(core);
}

const std::shared_ptr<LifeToken>& LifeOf(Transform& t) { return t.Owner().Life(); }

// Moves a transform along a path whose first point is known only when the tween begins, which is
// why the waypoints are kept and the Path is built in Begin.
class PathTween final : public detail::TweenCore {
public:
    PathTween(Transform& target, std::vector<glm::vec3> waypoints, PathType type, PathSpace space,
              int resolution)
        : transform_(&target), waypoints_(std::move(waypoints)), type_(type), space_(space),
          resolution_(resolution) {}

protected:
    void Begin() override {
        std::vector<glm::vec3> points;
        // One extra place for the current position, which goes in front of the waypoints: three
        // Bezier waypoints make a path of four points.
        points.reserve(waypoints_.size() + 1);
        points.push_back(space_ == PathSpace::World ? transform_->Position() : transform_->LocalPosition());
        points.insert(points.end(), waypoints_.begin(), waypoints_.end());
        path_ = Path(type_, std::move(points), resolution_);
    }
    void Apply(float eased, int) override {
        // At exactly 1 the last point itself is used, so the move lands on it without sampling
        // error.
        glm::vec3 p = eased == 1.0f ? path_.Points().back() : path_.PointAt(eased);
        if (space_ == PathSpace::World) transform_->SetPosition(p);
        else transform_->SetLocalPosition(p);
    }

private:
    Transform* transform_;  // read only while the target lives
    std::vector<glm::vec3> waypoints_;
    PathType type_;
    PathSpace space_;
    int resolution_;
    Path path_;
};

}  // namespace

Tween TweenMove(Transform& target, const glm::vec3& to, float duration) {
    // The lambdas hold a bare pointer, valid only while the owner lives; passing LifeOf(target) is
    // what stops the tween before they would use a dead transform.
    Transform* t = &target;
    return Start<glm::vec3>([t] { return t->Position(); }, [t](const glm::vec3& v) { t->SetPosition(v); },
                            to, duration, &MixVec3, LifeOf(target));
}

Tween TweenLocalMove(Transform& target, const glm::vec3& to, float duration) {
    Transform* t = &target;
    return Start<glm::vec3>([t] { return t->LocalPosition(); },
                            [t](const glm::vec3& v) { t->SetLocalPosition(v); }, to, duration, &MixVec3,
                            LifeOf(target));
}

Tween TweenScale(Transform& target, float to, float duration) {
    return TweenScale(target, glm::vec3(to), duration);
}

Tween TweenScale(Transform& target, const glm::vec3& to, float duration) {
    Transform* t = &target;
    return Start<glm::vec3>([t] { return t->LocalScale(); }, [t](const glm::vec3& v) { t->SetLocalScale(v); },
                            to, duration, &MixVec3, LifeOf(target));
}

Tween TweenRotate(Transform& target, const glm::quat& to, float duration) {
    Transform* t = &target;
    // The end is normalised here because ValueTween writes it directly at eased progress 1,
    // bypassing the normalisation in MixQuat.
    return Start<glm::quat>([t] { return t->Rotation(); }, [t](const glm::quat& q) { t->SetRotation(q); },
                            glm::normalize(to), duration, &MixQuat, LifeOf(target));
}

Tween TweenRotate(Transform& target, const glm::vec3& eulerDegrees, float duration) {
    // A quaternion keeps no count of full turns, so 450 degrees about one axis ends at, and
    // travels like, 90.
    return TweenRotate(target, EulerToQuat(eulerDegrees), duration);
}

Tween TweenLocalRotate(Transform& target, const glm::quat& to, float duration) {
    Transform* t = &target;
    return Start<glm::quat>([t] { return t->LocalRotation(); },
                            [t](const glm::quat& q) { t->SetLocalRotation(q); }, glm::normalize(to), duration,
                            &MixQuat, LifeOf(target));
}

Tween TweenLocalRotate(Transform& target, const glm::vec3& eulerDegrees, float duration) {
    return TweenLocalRotate(target, EulerToQuat(eulerDegrees), duration);
}

Tween TweenPath(Transform& target, std::vector<glm::vec3> waypoints, float duration, PathType type,
                PathSpace space, int resolution) {
    // Both checks come before the core is made, so a throw leaves nothing in the manager.
    if (waypoints.empty()) throw std::invalid_argument("a path tween needs at least one waypoint");
    // The start position supplies the first segment's opening point, and each segment's end opens
    // the next. Six waypoints therefore make two segments, while four are refused.
    if (type == PathType::CubicBezier && waypoints.size() % 3 != 0)
        throw std::invalid_argument("a cubic Bezier path takes three points per segment");
    auto core = std::make_shared<PathTween>(target, std::move(waypoints), type, space, resolution);
    core->duration = duration > 0.0f ? duration : 0.0f;
    core->target = LifeOf(target);
    TweenManager::Get().Add(core);
    return Tween(core);
}

Tween TweenFloat(float from, float to, float duration, std::function<void(float)> setter) {
    // Calling an empty std::function throws, so the wrapper checks it; a tween without a setter
    // still runs its time and callbacks.
    return StartFrom<float>(from, to, duration,
                            [setter = std::move(setter)](const float& v) { if (setter) setter(v); },
                            &MixFloat);
}

Tween TweenVector3(const glm::vec3& from, const glm::vec3& to, float duration,
                   std::function<void(const glm::vec3&)> setter) {
    return StartFrom<glm::vec3>(from, to, duration,
                                [setter = std::move(setter)](const glm::vec3& v) { if (setter) setter(v); },
                                &MixVec3);
}

// The colour interface carries no life token, so `lifetime` has to be an object that dies no later
// than `target`; the captured pointer relies on it.
Tween TweenColor(ColorTarget& target, const Object& lifetime, const Color& to, float duration) {
    ColorTarget* c = &target;
    return Start<Color>([c] { return c->GetColor(); }, [c](const Color& v) { c->SetColor(v); }, to, duration,
                        &MixColor, lifetime.Life());
}

Tween TweenFade(ColorTarget& target, const Object& lifetime, float alpha, float duration) {
    // Tweens the alpha alone as a float: from 1 to 0, eased progress 0.25 writes 0.75. Reading the
    // colour afresh at each step lets another tween change the other channels meanwhile.
    ColorTarget* c = &target;
    // Only the alpha moves; the other channels stay as they are each step.
    return Start<float>([c] { return c->GetColor().a; },
                        [c](const float& a) { c->SetColor(c->GetColor().WithAlpha(a)); }, alpha, duration,
                        &MixFloat, lifetime.Life());
}

}  // namespace engine
