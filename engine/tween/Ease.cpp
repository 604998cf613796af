/*
 * Maps progress in 0..1 to eased progress with closed formulas, and converts eases to and from
 * integers, names and JSON. The enum value ties these together: it selects the formula in
 * EvaluateEase() and indexes kNames, so the enum and the name table must stay in the same order.
 * The two integer readers differ on bad input: EaseFromInt() falls back to Unset, while
 * from_json() throws. No state is kept between calls.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;
// InOutBack halves its result, which would halve the overshoot as well; the larger constant keeps
// its dip at about 0.1, the same as InBack's.
constexpr float kBackInOut = kBack * 1.525f;

constexpr std::string_view kNames[] = {
    "Unset",     "Linear",     "InSine",      "OutSine",    "InOutSine",   "InQuad",
    "OutQuad",   "InOutQuad",  "InCubic",     "OutCubic",   "InOutCubic",  "InQuart",
    "OutQuart",  "InOutQuart", "InQuint",     "OutQuint",   "InOutQuint",  "InExpo",
    "OutExpo",   "InOutExpo",  "InCirc",      "OutCirc",    "InOutCirc",   "InElastic",
    "OutElastic", "InOutElastic", "InBack",   "OutBack",    "InOutBack",   "InBounce",
    "OutBounce", "InOutBounce"};
// Catches a missing or an extra name, but not two names in swapped order.
static_assert(std::size(kNames) == static_cast<std::size_t>(Ease::Count));

// Four parabolas of the same steepness, each shifted to its own centre and raised so that
// neighbours meet at 1. At t = 1 / 2.75 the first gives 1, and the second gives 7.5625 * (0.5 /
// 2.75)^2 + 0.75 = 1 too.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
    // Makes the ends exact where a formula is not: InExpo would give 2^-10 at 0, and OutExpo 1 -
    // 2^-10 at 1. A t beyond 1 would also have InCirc take the root of a negative number.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine: return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad: return t * t;
        case Ease::Unset:
        case Ease::Count:
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        // The InOut polynomials squeeze the In form into the first half and mirror it in the
        // second. Here 0.25 gives 2 * 0.0625 = 0.125, and 0.75 gives 1 - 0.5^2 / 2 = 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) / 2.0f;
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: return 1.0f - std::pow(1.0f - t, 5.0f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16.0f * t * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 5.0f) / 2.0f;
        case Ease::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
        case Ease::InElastic: {
            constexpr float c = 2.0f * kPi / 3.0f;
            // The phase offset makes the sine -1 at t = 1, where the power of two is 1, so the
            // curve arrives at 1 without a jump.
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c);
        }
        case Ease::OutElastic: {
            constexpr float c = 2.0f * kPi / 3.0f;
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c) + 1.0f;
        }
        case Ease::InOutElastic: {
            constexpr float c = 2.0f * kPi / 4.5f;
            // Both halves give 0.5 at t = 0.5: the angle there is -1.125 * c = -pi / 2, so the
            // sine is -1 and the power of two is 1.
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)) / 2.0f
                            : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c)) / 2.0f + 1.0f;
        }
        // Goes below 0 first; the lowest value is about -0.1, near t = 0.42.
        case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5f
                       ? (std::pow(2.0f * t, 2.0f) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) / 2.0f
                       : (std::pow(2.0f * t - 2.0f, 2.0f) * ((kBackInOut + 1.0f) * (t * 2.0f - 2.0f) + kBackInOut) + 2.0f) / 2.0f;
        // The In and InOut bounces reuse the Out bounce, flipped in both time and value.
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by an integer cast to Ease that matches no enumerator; such a value plays
    // linearly.
    return t;
}

Ease EaseFromInt(int value) {
    if (value <= 0 || value >= static_cast<int>(Ease::Count)) return Ease::Unset;
    return static_cast<Ease>(value);
}

std::string_view EaseName(Ease ease) {
    // A negative value turns into a huge index in the unsigned cast, so a single bounds check
    // covers both sides.
    auto i = static_cast<std::size_t>(ease);
    return i < std::size(kNames) ? kNames[i] : std::string_view("Unset");
}

// The match is exact and case-sensitive, and "Unset" counts as a name.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kNames); ++i)
        if (kNames[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

void from_json(const nlohmann::json& j, Ease& ease) {
    // A float such as 6.0 is not an integer to the JSON library, so it reaches the final throw. 0
    // is accepted and means Unset.
    if (j.is_number_integer()) {
        int v = j.get<int>();
        if (v < 0 || v >= static_cast<int>(Ease::Count))
            throw std::invalid_argument("no ease with selector " + std::to_string(v));
        ease = static_cast<Ease>(v);
        return;
    }
    if (j.is_string()) {
        auto e = EaseFromName(j.get_ref<const std::string&>());
        if (!e) throw std::invalid_argument("no ease named " + j.get<std::string>());
        ease = *e;
        return;
    }
    throw std::invalid_argument("an ease is a selector number or a name");
}

// A value outside the name table is written as "Unset".
void to_json(nlohmann::json& j, Ease ease) { j = std::string(EaseName(ease)); }

}  // namespace engine
