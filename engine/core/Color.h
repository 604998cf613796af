#pragma once
// Colours (linear 0..1 floats) and the interface of components that have one to tint, which
// tweens and animator tracks drive (alpha fades).
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    // "#RRGGBB" or "#RRGGBBAA"; throws std::invalid_argument on anything else.
    static Color FromHex(std::string_view hex);
    std::string ToHex() const;
    static Color Lerp(const Color& a, const Color& b, float t);
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(const Color& c) = 0;
};

}  // namespace engine
