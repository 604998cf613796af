#pragma once
// A colour ramp over 0..1: keys (time, colour) blended linearly (or held, in Fixed mode).
// Evaluate clamps t to 0..1 (NaN reads as 0); before the first key and after the last the end
// keys' colours hold; no keys give white.
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

enum class GradientMode { Blend = 0, Fixed = 1 };

struct GradientKey {
    float time = 0;
    Color color;
};

class Gradient {
public:
    GradientMode mode = GradientMode::Blend;

    Gradient() = default;
    Gradient(std::vector<GradientKey> keys, GradientMode m = GradientMode::Blend);
    void SetKeys(std::vector<GradientKey> keys);
    const std::vector<GradientKey>& Keys() const { return keys_; }
    Color Evaluate(float t) const;

private:
    std::vector<GradientKey> keys_;  // by time
};

// {"mode": "Blend", "keys": [{"time": 0, "color": "#FF0000"}, ...]} or just the key array.
void from_json(const nlohmann::json& j, Gradient& g);

}  // namespace engine
