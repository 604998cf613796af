#pragma once
// A curve of keyframes (time, value, in and out tangents) evaluated by cubic Hermite
// interpolation. Tweens use one as an ease (time and value both 0..1 for a plain ease, values
// outside 0..1 overshoot); animator clips use them for their property tracks.
//
// JSON: a list of keys, or an object {"keys": [...]}. A key is {"time", "value", "inTangent",
// "outTangent"} (short names "t", "v", "in", "out" too) or an array [time, value] /
// [time, value, inTangent, outTangent]. A key without tangents gets the slopes to its
// neighbours, so a curve of bare keys is a polyline.
#include <nlohmann/json.hpp>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // An S-curve from (t0, v0) to (t1, v1) with flat ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    // Keys are kept sorted by time.
    void AddKey(const Keyframe& key);
    const std::vector<Keyframe>& Keys() const { return keys_; }
    bool Empty() const { return keys_.empty(); }
    // Time of the first and the last key (0 for an empty curve).
    float StartTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    // Hermite value at `t`; before the first key and after the last the end values hold.
    // An empty curve gives 0.
    float Evaluate(float t) const;
    // The value of the last key at or before `t` (for on/off tracks).
    float EvaluateStep(float t) const;

    // Fills missing tangents of bare keys with the slopes to the neighbours.
    static AnimationCurve FromJson(const nlohmann::json& j);

private:
    std::vector<Keyframe> keys_;
};

void from_json(const nlohmann::json& j, AnimationCurve& curve);
void to_json(nlohmann::json& j, const AnimationCurve& curve);

}  // namespace engine
