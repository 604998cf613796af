/*
 * Evaluates a colour over the range 0 to 1 from keys sorted by time, either blended or in steps.
 * Evaluate's scan depends on that order, so keys are set through SetKeys.
 */
#include "engine/ui/Gradient.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/JsonTypes.h"

namespace engine {

Gradient::Gradient(std::vector<GradientKey> keys, GradientMode m) : mode(m) { SetKeys(std::move(keys)); }

void Gradient::SetKeys(std::vector<GradientKey> keys) {
    keys_ = std::move(keys);
    // Stable, so keys with equal times keep their given order and form a hard edge: the first
    // colour applies at that time, the last just after it.
    std::stable_sort(keys_.begin(), keys_.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float t) const {
    if (keys_.empty()) return {};
    if (std::isnan(t)) t = 0;
    t = std::clamp(t, 0.0f, 1.0f);
    if (t <= keys_.front().time) return keys_.front().color;
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        const GradientKey& a = keys_[i - 1];
        const GradientKey& b = keys_[i];
        if (t <= b.time) {
            // Fixed takes the key ahead: with keys at 0.25 and 0.75, t = 0.5 gives the second
            // colour, where Blend gives the midpoint.
            if (mode == GradientMode::Fixed) return b.color;
            float span = b.time - a.time;
            return Color::Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1.0f);
        }
    }
    return keys_.back().color;
}

void from_json(const nlohmann::json& j, Gradient& g) {
    const nlohmann::json& keys = j.is_array() ? j : j.at("keys");
    std::vector<GradientKey> out;
    for (const auto& k : keys) out.push_back({k.at("time").get<float>(), k.at("color").get<Color>()});
    g.mode = GradientMode::Blend;
    if (j.is_object() && j.contains("mode"))
        g.mode = ReadEnum<GradientMode>(j["mode"], {{"Blend", GradientMode::Blend}, {"Fixed", GradientMode::Fixed}});
    g.SetKeys(std::move(out));
}

}  // namespace engine
