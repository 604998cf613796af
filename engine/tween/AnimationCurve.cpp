/*
 * Turns a list of keyframes into a value over time, either smoothly between keys or in steps. The
 * constructor and AddKey() both leave keys_ sorted by time, and both evaluators rely on that order
 * for their binary searches. The factories and FromJson() prepare their keys first and hand them
 * to the sorting constructor. JSON keys pass through RawKey, which remembers which tangents were
 * given, so that the missing ones can be worked out once the neighbours are known.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Stable, so keys that share a time keep the order they were given in; such a pair makes a
    // jump in the curve.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so the slope falls back to 0. End points given in reverse
    // yield the same slope, and the constructor puts them in order.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    // With flat tangents the Hermite form reduces to v0 + (v1 - v0) * (3s^2 - 2s^3): going from 0
    // to 1, a quarter of the way gives 0.15625.
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}});
}

void AnimationCurve::AddKey(const Keyframe& key) {
    // Lands after existing keys of the same time, which matches the stable sort in the
    // constructor.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(it, key);
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    // Once t lies strictly between the first and last time, the search below finds a key that has
    // another before it, so both *it and it - 1 are valid.
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // First key strictly after t.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), t,
                               [](float x, const Keyframe& k) { return x < k.time; });
    const Keyframe& k1 = *it;
    const Keyframe& k0 = *(it - 1);
    float dt = k1.time - k0.time;
    if (dt <= 0.0f) return k1.value;
    // A key with an infinite tangent holds its value to the next key (a step).
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    float s = (t - k0.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs 0..1 over the segment, hence the factor
    // dt. For Linear(0, 0, 2, 4) at t = 0.5: s = 0.25, dt = 2, and 0.5625 + 0.625 - 0.1875 gives
    // 1.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

float AnimationCurve::EvaluateStep(float t) const {
    if (keys_.empty()) return 0.0f;
    // Strictly less: at the first key's own time the search still runs, so among several keys at
    // that time the last one wins, whereas Evaluate() returns the first.
    if (t < keys_.front().time) return keys_.front().value;
    auto it = std::upper_bound(keys_.begin(), keys_.end(), t,
                               [](float x, const Keyframe& k) { return x < k.time; });
    return (it - 1)->value;
}

namespace {
struct RawKey {
    float time = 0, value = 0;
    // Empty means the key gave no tangent, which is not the same as an explicit 0 (flat).
    std::optional<float> in, out;
};

float Number(const nlohmann::json& j, const char* what) {
    if (!j.is_number()) throw std::invalid_argument(std::string("curve key: ") + what + " must be a number");
    return j.get<float>();
}

// Looks a member up under two names; when both are present, `a` wins.
const nlohmann::json* Member(const nlohmann::json& o, const char* a, const char* b) {
    if (auto it = o.find(a); it != o.end()) return &*it;
    if (auto it = o.find(b); it != o.end()) return &*it;
    return nullptr;
}

RawKey ReadKey(const nlohmann::json& k) {
    RawKey r;
    if (k.is_array()) {
        if (k.size() != 2 && k.size() != 4)
            throw std::invalid_argument("curve key: an array key is [time, value] or [time, value, in, out]");
        r.time = Number(k[0], "time");
        r.value = Number(k[1], "value");
        if (k.size() == 4) {
            r.in = Number(k[2], "inTangent");
            r.out = Number(k[3], "outTangent");
        }
        return r;
    }
    if (!k.is_object()) throw std::invalid_argument("curve key: expected an object or an array");
    auto* t = Member(k, "time", "t");
    auto* v = Member(k, "value", "v");
    if (!t || !v) throw std::invalid_argument("curve key: needs a time and a value");
    r.time = Number(*t, "time");
    r.value = Number(*v, "value");
    if (auto* i = Member(k, "inTangent", "in")) r.in = Number(*i, "inTangent");
    if (auto* o = Member(k, "outTangent", "out")) r.out = Number(*o, "outTangent");
    return r;
}
}  // namespace

AnimationCurve AnimationCurve::FromJson(const nlohmann::json& j) {
    const nlohmann::json* list = &j;
    if (j.is_object()) {
        auto it = j.find("keys");
        if (it == j.end()) throw std::invalid_argument("curve: expected \"keys\"");
        list = &*it;
    }
    if (!list->is_array()) throw std::invalid_argument("curve: expected a list of keys");
    std::vector<RawKey> raw;
    raw.reserve(list->size());
    for (auto& k : *list) raw.push_back(ReadKey(k));
    // The slopes below are taken between index neighbours, so the keys must be in time order
    // first.
    std::stable_sort(raw.begin(), raw.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::vector<Keyframe> keys;
    keys.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        auto slope = [&](std::size_t a, std::size_t b) {
            float dt = raw[b].time - raw[a].time;
            return dt > 0.0f ? (raw[b].value - raw[a].value) / dt : 0.0f;
        };
        // Each side takes the slope of its own segment. The first key borrows the segment after
        // it, the last key the one before it, and a lone key gets 0. Bare keys (0, 0), (1, 2), (3,
        // 2) give the middle key in = 2 and out = 0.
        float in = raw[i].in ? *raw[i].in : (i > 0 ? slope(i - 1, i) : (i + 1 < raw.size() ? slope(i, i + 1) : 0.0f));
        float out = raw[i].out ? *raw[i].out
                               : (i + 1 < raw.size() ? slope(i, i + 1) : (i > 0 ? slope(i - 1, i) : 0.0f));
        keys.push_back({raw[i].time, raw[i].value, in, out});
    }
    return AnimationCurve(std::move(keys));
}

// FromJson() throws before the assignment, so bad input leaves `curve` as it was.
void from_json(const nlohmann::json& j, AnimationCurve& curve) { curve = AnimationCurve::FromJson(j); }

void to_json(nlohmann::json& j, const AnimationCurve& curve) {
    j = nlohmann::json::array();
    // Tangents are written even when they are 0, because a key without them would get its
    // neighbours' slopes on reading.
    for (auto& k : curve.Keys())
        j.push_back({{"time", k.time}, {"value", k.value}, {"inTangent", k.inTangent}, {"outTangent", k.outTangent}});
}

}  // namespace engine
