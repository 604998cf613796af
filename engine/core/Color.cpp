/*
 * Converts colours between hex text and 0..1 floats, one byte per channel, and blends them.
 */
#include "engine/core/Color.h"

#include <cstdio>
#include <stdexcept>

namespace engine {

Color Color::FromHex(std::string_view hex) {
    // The length check keeps byte from reading past the end, as it looks no further than index 8.
    if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9))
        throw std::invalid_argument("colour must be #RRGGBB or #RRGGBBAA: " + std::string(hex));
    auto byte = [&](std::size_t i) {
        int v = 0;
        for (std::size_t k = i; k < i + 2; ++k) {
            char c = hex[k];
            v *= 16;
            if (c >= '0' && c <= '9') v += c - '0';
            else if (c >= 'a' && c <= 'f') v += c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') v += c - 'A' + 10;
            else throw std::invalid_argument("bad hex digit in colour: " + std::string(hex));
        }
        return v / 255.0f;
    };
    // Each index skips '#' and the earlier pairs: "80" at 3 is 8 * 16 + 0 = 128, about 0.502.
    Color c{byte(1), byte(3), byte(5), 1.0f};
    if (hex.size() == 9) c.a = byte(7);
    return c;
}

std::string Color::ToHex() const {
    auto to = [](float v) {
        // Adding 0.5 rounds to the nearest step: 0.5 becomes 128, written as 80.
        int i = static_cast<int>(v * 255.0f + 0.5f);
        return i < 0 ? 0 : (i > 255 ? 255 : i);
    };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", to(r), to(g), to(b), to(a));
    return buf;
}

Color Color::Lerp(const Color& a, const Color& b, float t) {
    // t is not clamped, so 1.5 goes past b.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace engine
