/*
 * Implements the non-template helpers for texts, layers, layout, colours, vectors and files.
 * Number texts share one path: the value becomes plain decimal text, and FormatDecimalText rounds
 * and groups that text, so rounding follows the digits a reader would see rather than the binary
 * value. Layout updates go through a replaceable step held in one function-local static, which
 * SetLayoutRebuilder writes and UpdateLayout reads.
 */
#include "game/Utils/Utils.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <system_error>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace game {

bool Utils::IsApplicationQuitting = false;

namespace {

// Returns a reference so that SetLayoutRebuilder can assign through it. The function starts empty,
// which UpdateLayout takes as the sign to use the canvas UI's rebuild.
Utils::LayoutRebuilder& Rebuilder() {
    static Utils::LayoutRebuilder rebuilder;
    return rebuilder;
}

// Pads to at least two digits: 5 gives "05".
std::string TwoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// Inserts "," between groups of three digits of a run of digits.
std::string Group(std::string_view digits) {
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A comma goes in wherever the digits still to come form whole groups: for "1234567" that
        // is before index 1 (six left) and index 4 (three left).
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// Formats the decimal text of a number (digits, an optional '.', an optional leading '-';
// no exponent) with group separators and exactly `decimals` decimals, rounding the dropped
// digits half away from zero.
std::string FormatDecimalText(std::string_view text, int decimals) {
    // The sign is set aside first, so rounding up the digits moves away from zero for negative
    // numbers too.
    bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    auto dot = text.find('.');
    std::string intPart(text.substr(0, dot));
    std::string frac = dot == std::string_view::npos ? std::string() : std::string(text.substr(dot + 1));
    if (intPart.empty()) intPart.push_back('0');
    // All digits, with the decimal point `decimals` places from the right after rounding.
    std::string digits = intPart + frac.substr(0, std::min<std::size_t>(frac.size(), decimals));
    // Pads short fractions with zeros: "1.5" at two decimals becomes the digits "150".
    digits.append(decimals - std::min<std::size_t>(frac.size(), decimals), '0');
    // The first dropped digit alone decides, since 5 or more there means at least half.
    bool roundUp = frac.size() > static_cast<std::size_t>(decimals) && frac[decimals] >= '5';
    if (roundUp) {
        // Carries through trailing nines: "999.5" at no decimals turns "999" into "000", runs off
        // the front and gets a leading 1, giving "1000".
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) ++digits[i];
        else digits.insert(digits.begin(), '1');
    }
    std::string whole = digits.substr(0, digits.size() - decimals);
    std::string fraction = digits.substr(digits.size() - decimals);
    auto firstNonZero = whole.find_first_not_of('0');
    whole = firstNonZero == std::string::npos ? "0" : whole.substr(firstNonZero);
    // Checked after rounding, so "-0.4" at no decimals reads "0" without a sign.
    bool isZero = whole == "0" && fraction.find_first_not_of('0') == std::string::npos;
    std::string out = (negative && !isZero) ? "-" : "";
    out += Group(whole);
    if (decimals > 0) out += "." + fraction;
    return out;
}

// The shortest decimal text that reads back as the same value, without an exponent. A double
// can need several hundred digits written out (1e300, or the smallest fractions), so the text
// grows until it fits; what the formatter could not write is never read.
template <class F>
std::string ShortestText(F value) {
    std::string buf(128, '\0');
    for (;;) {
        auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed);
        if (res.ec == std::errc{}) {
            // to_chars writes no terminator; res.ptr marks the end of the text, and the unused
            // rest of the buffer is cut off.
            buf.resize(static_cast<std::size_t>(res.ptr - buf.data()));
            return buf;
        }
        if (buf.size() >= 4096) return "0";  // no finite value needs this much
        buf.resize(buf.size() * 2);
    }
}

void SetLayerTree(engine::GameObject& obj, int layer) {
    obj.SetLayer(layer);
    for (engine::Transform* child : obj.GetTransform().Children()) SetLayerTree(child->Owner(), layer);
}

}  // namespace

std::string Utils::ToTimeString(int inSeconds) {
    if (inSeconds < 0) throw ArgumentError("Input seconds cannot be negative.", "inSeconds");
    // 65 gives "1:05" and 3725 gives "1:02:05"; the leading field is not padded.
    if (inSeconds < 3600) return std::to_string(inSeconds / 60) + ":" + TwoDigits(inSeconds % 60);
    return std::to_string(inSeconds / 3600) + ":" + TwoDigits(inSeconds % 3600 / 60) + ":" +
           TwoDigits(inSeconds % 60);
}

int Utils::ToMilliseconds(float seconds) {
    // In the default rounding mode 0.0625 s, exactly 62.5 ms, becomes 62.
    const float product = std::nearbyint(seconds * 1000.0f);  // single precision, as the delays are authored
    // A wait longer than an int holds is the longest wait, never a negative one.
    if (std::isnan(product)) return 0;
    // The limit is 2^31 because a float cannot hold the largest int exactly. Converting a float
    // outside int's range is undefined, so both ends are handled before the cast.
    if (product >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (product <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(product);
}

std::string Utils::FormatNumber(int number) {
    return FormatDecimalText(std::to_string(number), 0);
}

std::string Utils::FormatNumber(float number) {
    // Infinity and NaN have no decimal digits, so they must not reach FormatDecimalText.
    if (!std::isfinite(number)) return std::isnan(number) ? "NaN" : (number > 0 ? "∞" : "-∞");
    return FormatDecimalText(ShortestText(number), 0);
}

std::string Utils::ToPriceString(double value) {
    // Infinity and NaN survive the narrowing to float, so the float overload can name them.
    if (!std::isfinite(value)) return FormatNumber(static_cast<float>(value));
    // Decided before rounding: 0.999 is not whole, so it reads "1.00", while 1.0 reads "1".
    bool whole = std::floor(value) == value;
    return FormatDecimalText(ShortestText(value), whole ? 0 : 2);
}

void Utils::ChangeLayerRecursively(engine::GameObject* root, std::string_view layerName) {
    if (!root) return;
    int layer = engine::Layers::NameToLayer(layerName);
    // A negative number marks a name that is no layer; stopping here leaves the tree as it was.
    if (layer < 0) return;
    SetLayerTree(*root, layer);
}

bool Utils::HasLayerMask(const engine::GameObject* target,
                         std::initializer_list<std::string_view> layers) {
    if (!target) return false;
    for (auto name : layers)
        if (engine::Layers::NameToLayer(name) == target->Layer()) return true;
    return false;
}

bool Utils::HasLayerMask(const engine::GameObject* target, const std::vector<std::string>& layers) {
    if (!target) return false;
    for (auto& name : layers)
        if (engine::Layers::NameToLayer(name) == target->Layer()) return true;
    return false;
}

void Utils::UpdateLayout(engine::Transform* inTargetTransform) {
    if (!inTargetTransform) return;
    // An installed step receives the transform before any look for a RectTransform, so it also
    // runs for objects without one.
    if (auto& rebuild = Rebuilder()) {
        rebuild(*inTargetTransform);
        return;
    }
    auto* rect = inTargetTransform->Owner().GetComponent<engine::RectTransform>();
    if (!rect) return;
    engine::Canvas::ForceUpdateCanvases();
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

// Passing an empty function brings back the canvas UI's own rebuild.
void Utils::SetLayoutRebuilder(LayoutRebuilder rebuilder) { Rebuilder() = std::move(rebuilder); }

void Utils::SetAlpha(engine::ColorTarget* target, float alpha) {
    if (!target) return;
    target->SetColor(target->GetColor().WithAlpha(alpha));
}

engine::Color Utils::SetAlpha(engine::Color color, float alpha) { return color.WithAlpha(alpha); }

glm::vec3 Utils::ToXYPlane(glm::vec3 position) { return {position.x, position.y, 0.0f}; }

std::vector<glm::vec2> Utils::DivideCircleIntoVectors(int n) {
    std::vector<glm::vec2> out;
    if (n <= 0) return out;
    out.reserve(n);
    const float step = 360.0f / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        // The offset can reach a whole step either way, so neighbours may swap order or nearly
        // coincide. With n = 4 the vector at index 1 falls anywhere from 0 to 180 degrees.
        float degrees = static_cast<float>(i) * step + engine::Random::Range(-step, step);
        float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        out.emplace_back(std::cos(radians), std::sin(radians));
    }
    return out;
}

std::string Utils::GetFileName(std::string_view filePath) {
    auto slash = filePath.rfind('\\');
    return std::string(slash == std::string_view::npos ? filePath : filePath.substr(slash + 1));
}

void Utils::IterateAllFiles(const std::filesystem::path& directory,
                            const std::function<void(const std::filesystem::path&)>& action) {
    // The listing is completed before any action runs for this directory, so an action that adds
    // or removes files does not disturb the iterator. A directory that cannot be opened throws
    // from the iterator's constructor.
    std::vector<std::filesystem::path> dirs, files;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        if (entry.is_directory()) dirs.push_back(entry.path());
        else files.push_back(entry.path());
    }
    for (auto& d : dirs) IterateAllFiles(d, action);
    for (auto& f : files) action(f);
}

}  // namespace game
