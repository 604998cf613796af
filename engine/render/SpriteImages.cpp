/*
 * Gives every sprite a picture: a region of its atlas image file, an image handed in, or a small
 * painting made from a shape name and a colour. Get is the centre of it; it uploads a texture the
 * first time a sprite is asked for and answers from the texture cache after that, for one backend
 * at a time. Paintings come from a stored description or, without one, from a guess at the
 * sprite's name, and PaintShape draws them by stacking filled areas on a float canvas. The same
 * painter feeds PackSpriteAtlas, which lays many sprites into one image, and stands in for
 * RenderIcon when there is no GlBackend or no mesh to draw.
 */
#include "engine/render/SpriteImages.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/GlBackend.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/tables/JsonParse.h"
#include "engine/platform/Platform.h"

#ifdef PILEPLATE_HAS_STB_WRITE
// The one place the image reader is compiled; static, so no other copy can clash with it.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#endif

namespace engine {

// Pixels lie row by row, four bytes each: in an image 10 wide, (3, 2) starts at byte (2 * 10 + 3)
// * 4 = 92. Coordinates outside the image read as transparent black, so callers may step over the
// edge.
glm::u8vec4 RgbaImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// ---- descriptions ----------------------------------------------------------------------------

std::vector<SpriteDescription> ReadSpriteDescriptions(const nlohmann::json& list) {
    // Bad input is thrown, never skipped, and the message carries the index of the entry. A field
    // of the wrong JSON type throws from the JSON library instead, without that index;
    // LoadDescriptionsFile catches both kinds. Two entries of one name pass here.
    if (!list.is_array()) throw std::runtime_error("sprite descriptions: expected an array");
    std::vector<SpriteDescription> out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& e = list[i];
        std::string where = "sprite descriptions: /" + std::to_string(i);
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || e["name"].get<std::string>().empty())
            throw std::runtime_error(where + ": expected an object with a \"name\"");
        SpriteDescription d;
        d.name = e["name"].get<std::string>();
        if (e.contains("shape")) d.shape = e["shape"].get<std::string>();
        if (e.contains("colour")) d.colour = Color::FromHex(e["colour"].get<std::string>());
        if (e.contains("size")) {
            const auto& s = e["size"];
            // One number makes a square, so 64 means 64 by 64; a fraction is cut off by the
            // conversion to int.
            if (s.is_number()) d.size = {s.get<int>(), s.get<int>()};
            else if (s.is_array() && s.size() == 2) d.size = {s[0].get<int>(), s[1].get<int>()};
            else throw std::runtime_error(where + "/size: expected a number or [width, height]");
            // Checked after the conversion, so 0.5 has become 0 by now and is refused.
            if (d.size.x <= 0 || d.size.y <= 0 || d.size.x > 2048 || d.size.y > 2048)
                throw std::runtime_error(where + "/size: expected 1..2048 pixels");
        }
        out.push_back(std::move(d));
    }
    return out;
}

namespace {

// 32-bit FNV-1a. The product wraps on purpose, and unsigned char keeps bytes above 127 from being
// sign-extended. The result depends on the bytes alone, so a name gets the same guessed colour in
// every run.
std::uint32_t HashName(const std::string& s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// Substring test that ignores case: "coin" is found in "GoldCOIN_2".
bool Has(const std::string& name, const char* word) {
    std::string a = name, b = word;
    std::transform(a.begin(), a.end(), a.begin(), ::tolower);
    std::transform(b.begin(), b.end(), b.begin(), ::tolower);
    return a.find(b) != std::string::npos;
}

// The digits at the end of a name: "Avatar_12" gives 12, and a name that ends otherwise gives 0.
int TrailingNumber(const std::string& name) {
    std::size_t end = name.size(), start = end;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(name[start - 1]))) --start;
    // At most the first six of those digits are read, which keeps std::stoi within int:
    // "x12345678" gives 123456.
    return start < end ? std::stoi(name.substr(start, std::min<std::size_t>(end - start, 6))) : 0;
}

}  // namespace

// Builds a description from nothing but the name: a colour from its hash, then a shape from the
// first rule whose word it contains. Sides below 8 pixels are raised to 8.
SpriteDescription GuessSpriteDescription(const std::string& name, glm::ivec2 size) {
    SpriteDescription d;
    d.name = name;
    d.size = glm::max(size, glm::ivec2(8));
    std::uint32_t h = HashName(name);
    // A pleasant colour from the name: hue from the hash, fixed saturation and value.
    float hue = static_cast<float>(h % 360u) / 60.0f, s = 0.55f, v = 0.9f;
    // The usual HSV to RGB conversion. With h % 360 = 90 the hue is 1.5, c is 0.495, x is 0.2475
    // and m is 0.405; the second sector then gives (0.6525, 0.9, 0.405). Each channel stays
    // between 0.405 and 0.9.
    float c = v * s, x = c * (1 - std::abs(std::fmod(hue, 2.0f) - 1)), m = v - c;
    glm::vec3 rgb = hue < 1 ? glm::vec3(c, x, 0) : hue < 2 ? glm::vec3(x, c, 0) : hue < 3 ? glm::vec3(0, c, x)
                  : hue < 4 ? glm::vec3(0, x, c) : hue < 5 ? glm::vec3(x, 0, c) : glm::vec3(c, 0, x);
    d.colour = {rgb.r + m, rgb.g + m, rgb.b + m, 1};
    struct Rule {
        const char* word;
        const char* shape;
        const char* colour;
    };
    // Order decides, since the first match ends the search: "CloseButton" becomes a red cross
    // because "close" stands before "button". Put specific words above general ones such as
    // "icon". A null colour keeps the one from the hash.
    static const Rule rules[] = {
        {"heart", "heart", "#E8485A"},   {"coin", "coin", "#F2B72E"},     {"gold", "coin", "#F2B72E"},
        {"clock", "clock", "#4A90D9"},   {"time", "clock", "#4A90D9"},    {"flipper", "flipper", "#8C6A4F"},
        {"spatula", "flipper", "#8C6A4F"}, {"cover", "dishcover", "#B8C2CC"}, {"avatar", "avatar", nullptr},
        {"ad", "ad", "#F2994A"},         {"star", "star", "#F5C542"},     {"check", "check", "#3FB950"},
        {"close", "cross", "#E05252"},   {"plate", "plate", "#F4F4F0"},   {"button", "button", nullptr},
        {"circle", "circle", nullptr},   {"dot", "circle", nullptr},      {"ring", "ring", nullptr},
        {"icon", "circle", nullptr},
    };
    d.shape = "panel";
    for (const Rule& r : rules) {
        // "ad" only as a word of its own: Ad, Ad_Badge, Icon_Ad, not "Loading".
        if (std::string(r.word) == "ad") {
            // A rfind that may only start at 0 is a prefix test, so "Ad_Badge" passes by its
            // beginning and "Icon_Ad" by the "_ad" inside it.
            bool word = name == "Ad" || name == "AD" || Has(name, "_ad") || name.rfind("Ad_", 0) == 0 ||
                        name.rfind("AD_", 0) == 0;
            if (!word) continue;
        } else if (!Has(name, r.word)) {
            continue;
        }
        d.shape = r.shape;
        if (r.colour) d.colour = Color::FromHex(r.colour);
        break;
    }
    return d;
}

// ---- painting --------------------------------------------------------------------------------

namespace {

// Local coordinates: the shorter side spans -1..1, y up; the longer one reaches beyond.
struct Canvas2D {
    // Colours are kept as floats with straight (not premultiplied) alpha, row 0 at the top, and
    // start out transparent. A canvas of 200 by 100 has ax = 2 and ay = 1.
    int w, h;
    float ax, ay;  // half extents in local units
    std::vector<glm::vec4> px;
    Canvas2D(int width, int height) : w(width), h(height), px(static_cast<std::size_t>(width) * height, glm::vec4(0)) {
        float m = static_cast<float>(std::min(w, h));
        ax = w / m;
        ay = h / m;
    }
    // Blends colour `c` where `inside` holds, 4x4 samples a pixel.
    void Fill(const std::function<bool(glm::vec2)>& inside, glm::vec4 c) {
        // Half the shorter side, the number of pixels in one local unit. On a 200 by 100 canvas it
        // is 50, so x runs from -2 to 2.
        float m = static_cast<float>(std::min(w, h)) * 0.5f;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx) {
                        // Samples sit at the centres of a 4x4 grid inside the pixel. Subtracting
                        // from ay turns the downward rows into upward y.
                        glm::vec2 p{(x + (sx + 0.5f) / 4.0f) / m - ax, ay - (y + (sy + 0.5f) / 4.0f) / m};
                        // The test runs 16 times a pixel, so one Fill of a 128 by 128 canvas calls
                        // it 262144 times; keep the shapes cheap.
                        hits += inside(p) ? 1 : 0;
                    }
                if (!hits) continue;
                // Coverage scales the alpha: 8 of 16 samples with an alpha of 0.5 give 0.25. This
                // is what smooths the edges.
                float a = c.a * hits / 16.0f;
                glm::vec4& d = px[static_cast<std::size_t>(y) * w + x];
                float outA = a + d.a * (1 - a);
                // Source over destination. The colours are weighted by their alphas and divided by
                // the result, as the canvas holds straight alpha; the test avoids 0 / 0 when a
                // fully transparent colour lands on an empty pixel.
                glm::vec3 rgb = outA > 0 ? (glm::vec3(c) * a + glm::vec3(d) * d.a * (1 - a)) / outA : glm::vec3(0);
                d = {rgb, outA};
            }
    }
    RgbaImage Image() const {
        RgbaImage img{w, h, std::vector<std::uint8_t>(px.size() * 4)};
        for (std::size_t i = 0; i < px.size(); ++i)
            for (int k = 0; k < 4; ++k)
                img.pixels[i * 4 + k] = static_cast<std::uint8_t>(std::lround(std::clamp(px[i][k], 0.0f, 1.0f) * 255));
        return img;
    }
};

// Scales the colour by `k`, above 1 for highlights, and clamps it; `k` leaves alpha alone, which
// only `a` scales.
glm::vec4 Shade(const Color& c, float k, float a = 1) {
    return {std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f), std::clamp(c.b * k, 0.0f, 1.0f), c.a * a};
}
glm::vec4 Rgb(const char* hex) {
    Color c = Color::FromHex(hex);
    return {c.r, c.g, c.b, c.a};
}

// Signed distance to a rounded box, inside where it is not above 0. `half` is the outer half size
// with the corners included: for half (1, 1) and r 0.28, (0.95, 0) is inside, but (0.95, 0.95) is
// about 0.33 from the corner's centre and falls outside. Captures are by value, so the result
// outlives the arguments.
auto RoundRect(glm::vec2 half, float r, glm::vec2 centre = {0, 0}) {
    return [=](glm::vec2 p) {
        glm::vec2 q = glm::abs(p - centre) - (half - glm::vec2(r));
        return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r <= 0;
    };
}
auto Disk(glm::vec2 c, float r) {
    return [=](glm::vec2 p) { return glm::length(p - c) <= r; };
}
auto Ring(glm::vec2 c, float r0, float r1) {
    return [=](glm::vec2 p) {
        float d = glm::length(p - c);
        return d >= r0 && d <= r1;
    };
}
// A thick segment from a to b.
auto Segment(glm::vec2 a, glm::vec2 b, float r) {
    // Projects the point on the line and clamps to the ends, which makes them round. The two ends
    // must differ, because the squared length divides.
    return [=](glm::vec2 p) {
        glm::vec2 ab = b - a;
        float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        return glm::length(p - (a + ab * t)) <= r;
    };
}

// Each Fill covers the ones before it, so every shape is written back to front. Shapes built on
// `half` stretch with the canvas; those with fixed coordinates, such as the disks, stay in the
// middle square and leave the rest of a long canvas transparent.
void PaintShape(Canvas2D& cv, const SpriteDescription& d) {
    const Color& c = d.colour;
    const glm::vec2 half{cv.ax, cv.ay};
    const std::string& s = d.shape;
    if (s == "rect") {
        cv.Fill([](glm::vec2) { return true; }, Shade(c, 1));
    } else if (s == "panel") {
        float r = 0.28f;
        cv.Fill(RoundRect(half - 0.02f, r), Shade(c, 0.72f));
        cv.Fill(RoundRect(half - 0.09f, r - 0.06f), Shade(c, 1));
    } else if (s == "button") {
        float r = 0.45f;
        // The dark rim shows as a lip at the bottom: with half.y = 1 it spans -0.98 to 0.98, while
        // the raised face spans -0.74 to 0.98.
        cv.Fill(RoundRect(half - 0.02f, r), Shade(c, 0.62f));
        // The face keeps the rim's corner radius, so it never pokes past the rounded corners.
        cv.Fill(RoundRect({half.x - 0.02f, half.y - 0.14f}, r, {0, 0.12f}), Shade(c, 1));
        cv.Fill(RoundRect({half.x - 0.2f, 0.12f}, 0.1f, {0, half.y - 0.36f}), Shade(c, 1.25f, 0.55f));
    } else if (s == "circle") {
        cv.Fill(Disk({0, 0}, 0.98f), Shade(c, 1));
    } else if (s == "ring") {
        cv.Fill(Ring({0, 0}, 0.72f, 0.98f), Shade(c, 1));
    } else if (s == "heart") {
        // The curve reaches from y -1 (the tip) to about 1.25 (the lobes); centred on 0.125 it
        // fits the square with room for both lobes.
        auto heart = [](float scale) {
            // A greater scale gives a smaller heart, as it multiplies the point and not the curve.
            // At 1.2 the tip and the lobes lie at about -0.94 and 0.94; the second heart at 1.36
            // leaves the darker first one visible as a rim.
            return [scale](glm::vec2 p) {
                glm::vec2 q = p * scale + glm::vec2(0, 0.125f);
                float a = q.x * q.x + q.y * q.y - 1;
                return a * a * a - q.x * q.x * q.y * q.y * q.y <= 0;
            };
        };
        cv.Fill(heart(1.2f), Shade(c, 0.8f));
        cv.Fill(heart(1.36f), Shade(c, 1));
        cv.Fill(Disk({-0.36f, 0.4f}, 0.12f), Rgb("#FFFFFFA0"));
    } else if (s == "coin") {
        cv.Fill(Disk({0, 0}, 0.98f), Shade(c, 0.7f));
        cv.Fill(Disk({0, 0}, 0.84f), Shade(c, 1));
        cv.Fill(Ring({0, 0}, 0.6f, 0.68f), Shade(c, 0.8f));
        cv.Fill(RoundRect({0.1f, 0.36f}, 0.08f), Shade(c, 0.7f));
    } else if (s == "clock") {
        cv.Fill(Disk({0, 0}, 0.98f), Shade(c, 1));
        cv.Fill(Disk({0, 0}, 0.78f), Rgb("#FAFAF5"));
        cv.Fill(Segment({0, 0}, {0, 0.55f}, 0.07f), Rgb("#303438"));
        cv.Fill(Segment({0, 0}, {0.38f, -0.12f}, 0.07f), Rgb("#303438"));
        cv.Fill(Disk({0, 0}, 0.1f), Shade(c, 0.8f));
    } else if (s == "flipper") {
        cv.Fill(Segment({-0.7f, -0.7f}, {0.0f, 0.0f}, 0.1f), Shade(c, 0.7f));
        cv.Fill([](glm::vec2 p) {
            // The blade: a rounded square turned 45 degrees, up and right of the handle.
            glm::vec2 q = p - glm::vec2(0.35f, 0.35f);
            glm::vec2 r{(q.x + q.y) * 0.7071f, (q.y - q.x) * 0.7071f};
            // The same rounded box distance as in RoundRect, with half size (0.42, 0.36) and
            // radius 0.12, applied to the turned point.
            glm::vec2 e = glm::abs(r) - glm::vec2(0.42f, 0.36f) + glm::vec2(0.12f);
            return glm::length(glm::max(e, glm::vec2(0))) + std::min(std::max(e.x, e.y), 0.0f) - 0.12f <= 0;
        }, Rgb("#C8CED4"));
        // Three slots along the blade's diagonal. `k` is added to x and taken from y, which shifts
        // a slot sideways without changing its direction.
        for (float k : {-0.14f, 0.0f, 0.14f})
            cv.Fill(Segment({0.2f + k + 0.1f, 0.2f - k + 0.1f}, {0.46f + k, 0.46f - k}, 0.035f), Rgb("#8A939C"));
        cv.Fill(Segment({-0.85f, -0.85f}, {-0.5f, -0.5f}, 0.13f), Shade(c, 1));
    } else if (s == "dishcover") {
        cv.Fill([](glm::vec2 p) { return p.y >= -0.35f && glm::length(p - glm::vec2(0, -0.35f)) <= 0.8f; }, Shade(c, 1));
        cv.Fill([](glm::vec2 p) {
            return p.y >= -0.2f && glm::length(p - glm::vec2(-0.25f, -0.35f)) <= 0.5f &&
                   glm::length(p - glm::vec2(-0.25f, -0.35f)) >= 0.4f && p.x < -0.2f;
        }, Rgb("#FFFFFF90"));
        // The knob reaches down to 0.40 and the dome up to 0.45, so they join. The base plate,
        // drawn next, covers the dome's flat edge at -0.35 in the same way.
        cv.Fill(Disk({0, 0.52f}, 0.12f), Shade(c, 0.75f));
        cv.Fill(RoundRect({0.95f, 0.08f}, 0.06f, {0, -0.42f}), Shade(c, 0.7f));
    } else if (s == "avatar") {
        static const char* backs[] = {"#7FB3E8", "#F29E8E", "#A5D6A7", "#CE93D8", "#FFD54F", "#80CBC4"};
        static const char* skins[] = {"#F5D0B0", "#E8B896", "#C68E6A", "#F1C9A5", "#A8744F", "#FBDCC4"};
        static const char* hairs[] = {"#4A3426", "#1E1E1E", "#C9782E", "#E2C16B", "#6B3A2A", "#8A8A8A"};
        // A name without a number counts as 1; a 0 would give the index -1 below. "Avatar_8" takes
        // index 1, the same look as "Avatar_2". The three tables must each keep six entries to
        // match the modulo.
        int n = std::max(1, TrailingNumber(d.name));
        int i = (n - 1) % 6;
        cv.Fill(Disk({0, 0}, 0.98f), Rgb(backs[i]));
        // Hair goes down before the face, which then hides all of it but the part round the top.
        cv.Fill([](glm::vec2 p) { return glm::length(p - glm::vec2(0, 0.12f)) <= 0.62f && p.y > -0.05f; },
                Rgb(hairs[i]));
        cv.Fill(Disk({0, -0.02f}, 0.52f), Rgb(skins[i]));
        if (i % 2 == 1)  // a fringe
            cv.Fill([](glm::vec2 p) { return glm::length(p - glm::vec2(0, 0.3f)) <= 0.38f && p.y > 0.26f; },
                    Rgb(hairs[i]));
        cv.Fill(Disk({-0.19f, 0.06f}, 0.07f), Rgb("#2B2B2B"));
        cv.Fill(Disk({0.19f, 0.06f}, 0.07f), Rgb("#2B2B2B"));
        // The mouth is a thin ring cut off above y = -0.2, leaving its lower arc as a smile.
        cv.Fill([](glm::vec2 p) {
            float dd = glm::length(p - glm::vec2(0, -0.08f));
            return dd >= 0.22f && dd <= 0.29f && p.y < -0.2f;
        }, Rgb("#A0453A"));
        if (i == 2 || i == 5) {  // cheeks
            cv.Fill(Disk({-0.32f, -0.16f}, 0.08f), Rgb("#F08080A0"));
            cv.Fill(Disk({0.32f, -0.16f}, 0.08f), Rgb("#F08080A0"));
        }
    } else if (s == "ad") {
        cv.Fill(RoundRect(half - 0.02f, 0.3f), Shade(c, 0.75f));
        cv.Fill(RoundRect(half - 0.1f, 0.24f), Shade(c, 1));
        glm::vec4 ink = Rgb("#FFFFFF");
        // "A": two legs and a bar; "D": a stem and a half ring.
        cv.Fill(Segment({-0.75f, -0.45f}, {-0.45f, 0.45f}, 0.09f), ink);
        cv.Fill(Segment({-0.15f, -0.45f}, {-0.45f, 0.45f}, 0.09f), ink);
        cv.Fill(Segment({-0.62f, -0.12f}, {-0.28f, -0.12f}, 0.07f), ink);
        cv.Fill(Segment({0.18f, -0.45f}, {0.18f, 0.45f}, 0.09f), ink);
        cv.Fill([](glm::vec2 p) {
            // Dividing by the half axes turns the ellipse into a unit circle. The bowl thus
            // reaches 0.55 right of the stem, to x = 0.73, and 0.45 up and down like the ends of
            // the stem's centre line.
            glm::vec2 q = (p - glm::vec2(0.18f, 0)) / glm::vec2(0.55f, 0.45f);
            float dd = glm::length(q);
            return p.x >= 0.18f && dd <= 1.0f && dd >= 0.7f;
        }, ink);
    } else if (s == "star") {
        cv.Fill([](glm::vec2 p) {
            // Five points: inside the ten-sided outline (even-odd crossing test).
            glm::vec2 v[10];
            for (int i = 0; i < 10; ++i) {
                // Steps of 36 degrees from straight up, by turns a tip at 0.98 and a notch at
                // 0.42. The first tip ends at y = 0.92 after the shift down.
                float a = 1.5708f + i * 0.6283f, r = i % 2 ? 0.42f : 0.98f;
                v[i] = {std::cos(a) * r, std::sin(a) * r - 0.06f};
            }
            bool in = false;
            // `j` trails `i` and starts at 9, which closes the outline. An edge counts only when
            // its ends lie on different sides of p.y, so the division never meets a zero height
            // and a corner shared by two edges isn't counted twice.
            for (int i = 0, j = 9; i < 10; j = i++)
                if ((v[i].y > p.y) != (v[j].y > p.y) &&
                    p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                    in = !in;
            return in;
        }, Shade(c, 1));
    } else if (s == "check") {
        cv.Fill(Disk({0, 0}, 0.98f), Shade(c, 1));
        cv.Fill(Segment({-0.45f, 0.0f}, {-0.12f, -0.35f}, 0.11f), Rgb("#FFFFFF"));
        cv.Fill(Segment({-0.12f, -0.35f}, {0.48f, 0.38f}, 0.11f), Rgb("#FFFFFF"));
    } else if (s == "badge") {
        // A rosette: a scalloped rim, a raised face and a white check with a soft shadow.
        cv.Fill([](glm::vec2 p) {
            // Twelve waves round the edge; the radius swings between 0.80 and 0.96.
            float a = std::atan2(p.y, p.x);
            return glm::length(p) <= 0.88f + 0.08f * std::cos(12 * a);
        }, Shade(c, 0.72f));
        cv.Fill(Disk({0, 0}, 0.74f), Shade(c, 1));
        // A disk minus the same disk moved down leaves a thin crescent of light along the top of
        // the face.
        cv.Fill([](glm::vec2 p) { return glm::length(p) <= 0.7f && glm::length(p - glm::vec2(0, -0.12f)) > 0.7f; },
                Shade(c, 1.25f, 0.7f));
        // The check is drawn twice, first the shadow with its small offset and then the white one
        // over it.
        for (auto [off, ink] : {std::pair{glm::vec2(0.03f, -0.05f), Shade(c, 0.55f, 0.8f)},
                                std::pair{glm::vec2(0, 0), Rgb("#FFFFFF")}}) {
            cv.Fill(Segment(glm::vec2(-0.36f, 0.02f) + off, glm::vec2(-0.1f, -0.26f) + off, 0.1f), ink);
            cv.Fill(Segment(glm::vec2(-0.1f, -0.26f) + off, glm::vec2(0.38f, 0.3f) + off, 0.1f), ink);
        }
    } else if (s == "switch-on" || s == "switch-off") {
        // A slide switch: a rounded track in the colour, a white knob at the right when on and
        // at the left when off, and beside the knob a bar (on) or a ring (off).
        const bool on = s == "switch-on";
        const float r = half.y;
        cv.Fill(RoundRect(half - 0.02f, r - 0.02f), Shade(c, 0.78f));
        cv.Fill(RoundRect(half - 0.1f, r - 0.1f), Shade(c, 1));
        cv.Fill(RoundRect({half.x - 0.3f, 0.12f}, 0.12f, {0, half.y - 0.32f}), Shade(c, 1.2f, 0.5f));
        const float side = on ? 1.0f : -1.0f;
        // The knob's centre lies one track radius in from the end. The canvas must be wider than
        // high for it to leave the middle: at 80 by 40, half is (2, 1), so the knob sits at x = 1
        // when on and the bar at -0.62.
        const glm::vec2 knob{side * (half.x - r), 0};
        if (on)
            cv.Fill(RoundRect({0.07f, 0.34f}, 0.07f, {-knob.x * 0.62f, 0}), Rgb("#FFFFFF"));
        else
            cv.Fill(Ring({-knob.x * 0.62f, 0}, 0.2f, 0.32f), Shade(c, 0.6f));
        // A faint black disk, slightly larger and lower than the knob, so that its edge shows as a
        // shadow.
        cv.Fill(Disk(knob + glm::vec2(0, -0.07f), 0.8f), Rgb("#00000038"));
        cv.Fill(Disk(knob, 0.76f), Rgb("#FFFFFF"));
        cv.Fill(Ring(knob, 0.66f, 0.76f), Rgb("#E4E6EA"));
    } else if (s == "cross") {
        cv.Fill(Disk({0, 0}, 0.98f), Shade(c, 1));
        cv.Fill(Segment({-0.4f, -0.4f}, {0.4f, 0.4f}, 0.12f), Rgb("#FFFFFF"));
        cv.Fill(Segment({-0.4f, 0.4f}, {0.4f, -0.4f}, 0.12f), Rgb("#FFFFFF"));
    } else if (s == "plate") {
        // A soft shade under the plate, the rim with its darker edge, the flat well and a
        // glint on the rim's upper left.
        cv.Fill(Disk({0, -0.05f}, 0.93f), glm::vec4(0, 0, 0, 0.18f));
        cv.Fill(Disk({0, 0.03f}, 0.94f), Shade(c, 0.78f));
        cv.Fill(Disk({0, 0.04f}, 0.9f), Shade(c, 1));
        cv.Fill(Disk({0, 0.04f}, 0.62f), Shade(c, 0.86f));
        cv.Fill(Disk({0, 0.02f}, 0.58f), Shade(c, 0.95f));
        cv.Fill([](glm::vec2 p) {
            glm::vec2 q = p - glm::vec2(0, 0.04f);
            float d = glm::length(q);
            return d >= 0.7f && d <= 0.8f && q.x < -0.15f && q.y > 0.15f;
        }, Rgb("#FFFFFFB0"));
    } else {
        Log::Warning("sprite painter: unknown shape \"" + s + "\" for " + d.name + "; painting a panel");
        // Only the shape changes in the copy; the colour stays. "panel" has a branch of its own,
        // so the recursion ends after one step.
        SpriteDescription p = d;
        p.shape = "panel";
        PaintShape(cv, p);
    }
}

}  // namespace

// At least one pixel a side, as Canvas2D divides by the shorter one.
RgbaImage PaintSprite(const SpriteDescription& description) {
    Canvas2D cv(std::max(1, description.size.x), std::max(1, description.size.y));
    PaintShape(cv, description);
    return cv.Image();
}

// Returns an empty image when the file can't be read or decoded, and in builds without the image
// reader; Get then paints instead. Only PNG is compiled in.
RgbaImage LoadImageFile(const std::filesystem::path& path) {
#ifdef PILEPLATE_HAS_STB_WRITE
    int w = 0, h = 0, n = 0;
    // The 4 asks for RGBA whatever the file holds, so `n`, the file's own channel count, isn't
    // needed. The buffer belongs to the reader and is copied before it is freed.
    stbi_uc* data = stbi_load(path.string().c_str(), &w, &h, &n, 4);
    if (!data) return {};
    RgbaImage img{w, h, std::vector<std::uint8_t>(data, data + static_cast<std::size_t>(w) * h * 4)};
    stbi_image_free(data);
    return img;
#else
    (void)path;
    return {};
#endif
}

// Fills rows from left to right in the order given, without sorting. With width 128, sprites of
// 60x60, 60x40 and 30x30 land at (2, 2), (64, 2) and (2, 64). Names must be unique, and each
// sprite must fit the width with a gap on both sides; otherwise it throws.
PackedAtlas PackSpriteAtlas(const std::vector<SpriteDescription>& descriptions, int width) {
    // Transparent pixels between neighbours and along the border, so that filtered sampling at a
    // sprite's edge doesn't pick up the next one.
    constexpr int kGap = 2;
    PackedAtlas atlas;
    std::vector<RgbaImage> painted;
    int x = kGap, y = kGap, rowH = 0;
    for (const auto& d : descriptions) {
        for (const auto& e : atlas.sprites)
            if (e.name == d.name) throw std::runtime_error("sprite atlas: '" + d.name + "' described twice");
        painted.push_back(PaintSprite(d));
        const RgbaImage& img = painted.back();
        if (img.width + 2 * kGap > width) throw std::runtime_error("sprite atlas: '" + d.name + "' is wider than the atlas");
        // The row is full: the next starts below its tallest sprite. The width check above
        // guarantees that the sprite fits the new row.
        if (x + img.width + kGap > width) {
            x = kGap;
            y += rowH + kGap;
            rowH = 0;
        }
        atlas.sprites.push_back({d.name, {x, y, img.width, img.height}});
        x += img.width + kGap;
        rowH = std::max(rowH, img.height);
    }
    // The height is rounded up to a power of two; the width stays as given. The example above
    // needs 64 + 30 + 2 = 96 rows and gets 128. An empty list gives 4.
    int height = 1;
    while (height < y + rowH + kGap) height *= 2;
    atlas.image = {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 0)};
    // Copying waits until now because the height is known only after all are placed. `painted` and
    // `atlas.sprites` were filled in step, so one index serves both.
    for (std::size_t i = 0; i < painted.size(); ++i) {
        const RgbaImage& img = painted[i];
        const glm::ivec4& r = atlas.sprites[i].rect;
        for (int row = 0; row < img.height; ++row)
            std::copy_n(&img.pixels[static_cast<std::size_t>(row) * img.width * 4], img.width * 4,
                        &atlas.image.pixels[(static_cast<std::size_t>(r.y + row) * width + r.x) * 4]);
    }
    return atlas;
}

// Each rect is written as [x, y, width, height] in pixels, the order Sprite::rect uses.
nlohmann::json PackedAtlas::Document(const std::string& imageName) const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& e : sprites) list.push_back({{"name", e.name}, {"rect", {e.rect.x, e.rect.y, e.rect.z, e.rect.w}}});
    return {{"image", imageName}, {"sprites", list}};
}

// ---- icons -----------------------------------------------------------------------------------

std::vector<IconMesh> CollectIconMeshes(const GameObject& root) {
    std::vector<IconMesh> out;
    auto& r = const_cast<GameObject&>(root);
    // Undoes the root's own placement, so the icon doesn't depend on where the object stands or
    // how it is turned.
    glm::mat4 toRoot = glm::inverse(r.GetTransform().LocalToWorldMatrix());
    for (MeshRenderer* m : r.GetComponentsInChildren<MeshRenderer>(true)) {
        if (!m->GetMesh() || m->GetMesh()->Empty()) continue;
        out.push_back({toRoot * m->GetTransform().LocalToWorldMatrix(), m->GetMesh(), m->color});
    }
    return out;
}

// Draws the meshes from a fixed angle into a square and reads the pixels back. Without a
// GlBackend, or with no meshes, it paints a circle in the first mesh's colour, or in grey when
// there is none.
RgbaImage RenderIcon(RenderBackend& backend, const std::vector<IconMesh>& meshes, int size) {
    size = std::clamp(size, 8, 1024);
    GlBackend* gl = dynamic_cast<GlBackend*>(&backend);
    if (!gl || meshes.empty()) {
        SpriteDescription d{"Icon", "circle", meshes.empty() ? Color{0.7f, 0.7f, 0.7f, 1} : meshes.front().color, {size, size}};
        return PaintSprite(d);
    }
    // Bounds of every vertex, in the root's space.
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const IconMesh& m : meshes)
        for (const glm::vec3& p : m.mesh->positions) {
            glm::vec3 w = glm::vec3(m.world * glm::vec4(p, 1));
            lo = glm::min(lo, w);
            hi = glm::max(hi, w);
        }
    glm::vec3 centre = (lo + hi) * 0.5f;
    // The floor keeps a part without extent from giving an empty depth range.
    float radius = std::max(glm::length(hi - lo) * 0.5f, 1e-3f);
    // From above, in front and to the left; the engine's cameras look along +z.
    glm::vec3 forward = glm::normalize(glm::vec3(0.45f, -0.6f, 1.0f));
    // Four radii back puts the bounding sphere between 3 and 5 radii deep, well within the clip
    // range of 0.5 to 8 set below. The projection is orthographic, so this distance has no effect
    // on the size in the icon.
    glm::vec3 eye = centre - forward * (radius * 4);
    glm::quat rot = glm::quatLookAtLH(forward, glm::vec3(0, 1, 0));
    glm::mat4 camWorld = glm::translate(glm::mat4(1.0f), eye) * glm::mat4_cast(rot);
    FrameInfo view;
    // The camera looks along +z but glm::ortho expects the view along -z, hence the flip of z
    // after the inverse.
    view.view = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(camWorld);
    // Framed on what the camera sees of the part (its outline from this view, a little margin
    // round it), so flat and long parts fill their icon as round ones do.
    glm::vec2 vlo(1e30f), vhi(-1e30f);
    for (const IconMesh& m : meshes)
        for (const glm::vec3& p : m.mesh->positions) {
            glm::vec2 v = glm::vec2(view.view * m.world * glm::vec4(p, 1));
            vlo = glm::min(vlo, v);
            vhi = glm::max(vhi, v);
        }
    glm::vec2 mid = (vlo + vhi) * 0.5f;
    // The larger half extent serves both axes, so the part isn't distorted. An outline 2 wide and
    // 0.5 high gives h = 1.08, and the part fills about 118 of 128 pixels across.
    float h = std::max(std::max(vhi.x - vlo.x, vhi.y - vlo.y) * 0.5f, 1e-3f) * 1.08f;
    view.projection = glm::ortho(mid.x - h, mid.x + h, mid.y - h, mid.y + h, radius * 0.5f, radius * 8);
    view.viewProjection = view.projection * view.view;
    view.cameraPosition = eye;
    view.viewport = {0, 0, size, size};
    view.screenSize = {size, size};
    view.background = {0, 0, 0, 0};
    std::vector<DrawItem> items;
    for (const IconMesh& m : meshes) {
        DrawItem it;
        it.world = m.world;
        it.mesh = m.mesh;
        it.color = m.color;
        items.push_back(std::move(it));
    }
    // Default lighting: the scene's own settings have no influence on icons.
    LightSettings light;
    gl->BeginFrame({size, size});
    gl->RenderView(view, items, light);
    // Not ended as a frame: nothing of it goes to the window.
    return RgbaImage{size, size, gl->ReadPixels()};
}

RgbaImage RenderTemplateIcon(RenderBackend& backend, const Template& part, int size) {
    return RenderIcon(backend, CollectIconMeshes(part.Prototype()), size);
}

// An image already set under this name wins, and the test comes first to spare the rendering.
// Calling again after the template changed therefore keeps the old icon.
void SpriteImages::SetTemplateIcon(const std::string& spriteName, RenderBackend& backend, const Template& part, int size) {
    if (HasImage(spriteName)) return;
    SetImage(spriteName, RenderTemplateIcon(backend, part, size));
}

// ---- textures --------------------------------------------------------------------------------

void SpriteImages::AddDescriptions(const std::vector<SpriteDescription>& descriptions) {
    // A later description replaces an earlier one of the same name. Textures already made stay as
    // they are, so add descriptions before the first Get of their sprites.
    for (const auto& d : descriptions) descriptions_[d.name] = d;
}

// All or nothing: the whole list is read before any entry is added, so one bad entry leaves the
// descriptions untouched. A file that can't be read returns false without a log line; malformed
// content logs a warning too.
bool SpriteImages::LoadDescriptionsFile(const std::filesystem::path& file) {
    auto text = ReadFile(file);
    if (!text) return false;
    JsonSyntaxError error;
    auto doc = ParseJsonValue<nlohmann::json>(*text, &error);
    if (!doc) {
        Log::Warning("sprites: " + file.string() + ": malformed JSON at " + error.Describe());
        return false;
    }
    try {
        AddDescriptions(ReadSpriteDescriptions(*doc));
    } catch (const std::exception& e) {
        Log::Warning(std::string("sprites: ") + file.string() + ": " + e.what());
        return false;
    }
    return true;
}

// Images are keyed by sprite name alone, so this one serves the name in every atlas. Matching
// textures are destroyed, and handles that Get returned for them must be fetched again.
void SpriteImages::SetImage(const std::string& spriteName, RgbaImage image) {
    images_[spriteName] = std::move(image);
    // A texture made before from a painting is stale now.
    for (auto it = textures_.begin(); it != textures_.end();) {
        // Keys read "sprite:" + atlas + "/" + name, and the atlas may hold slashes itself, so the
        // name is matched at the end with a '/' before it. For "Coin", "sprite:sprites/UI/Coin"
        // matches and "sprite:UI/GoldCoin" doesn't. The size test comes first to keep the
        // subtractions from wrapping.
        bool match = it->first.rfind("sprite:", 0) == 0 && it->first.size() > spriteName.size() &&
                     it->first.compare(it->first.size() - spriteName.size(), spriteName.size(), spriteName) == 0 &&
                     it->first[it->first.size() - spriteName.size() - 1] == '/';
        if (match) {
            if (backend_) backend_->DestroyTexture(it->second.handle);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// An absolute path is taken as it is. A relative "ui.png" of atlas "sprites/UI" is looked for as
// content/sprites/ui.png, then taken as content/ui.png without a check that it exists. With no
// current engine both are relative to the working directory.
std::filesystem::path SpriteImages::ImageFile(const Sprite& sprite) {
    if (sprite.imagePath.empty()) return {};
    std::filesystem::path image(sprite.imagePath);
    if (image.is_absolute()) return image;
    std::filesystem::path content;
    if (Engine* e = Engine::TryCurrent()) content = e->GetPlatform().ContentPath();
    // Beside the atlas document (atlas "sprites/UI" lives in content/sprites/UI.json).
    std::filesystem::path beside = content / std::filesystem::path(sprite.atlas).parent_path() / image;
    // With an error code the test reports failure as "not a file" instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(beside, ec)) return beside;
    return content / image;
}

// Must run while the backend still lives, since it destroys textures through it. Images and
// descriptions stay, so the next Get can build everything again on any backend.
void SpriteImages::Forget() {
    if (backend_)
        for (auto& [key, e] : textures_) backend_->DestroyTexture(e.handle);
    textures_.clear();
    backend_ = nullptr;
}

// Returns a texture handle and the part of it to draw as left, top, right, bottom from 0 to 1.
// Sources are tried in order: an image from SetImage, the atlas image file, then a painting.
SpriteImages::Texture SpriteImages::Get(RenderBackend& backend, const Sprite& sprite) {
    if (backend_ != &backend) {
        // The old backend took its textures with it.
        textures_.clear();
        backend_ = &backend;
    }
    if (images_.count(sprite.name) == 0 && !sprite.imagePath.empty()) {
        // One entry per atlas and image file, so all sprites cut from an image share its texture.
        std::string key = "image:" + sprite.atlas + ":" + sprite.imagePath;
        auto it = textures_.find(key);
        if (it == textures_.end()) {
            Entry e;
            RgbaImage img = LoadImageFile(ImageFile(sprite));
            if (!img.Empty()) {
                e.handle = backend.CreateTexture(img.width, img.height, img.pixels.data());
                e.size = {img.width, img.height};
            } else {
                Log::Warning("sprites: no image " + ImageFile(sprite).string() + " for atlas " + sprite.atlas +
                             "; painting its sprites");
            }
            // Stored even when loading failed, so the file isn't tried again and the warning isn't
            // repeated on each call.
            it = textures_.emplace(key, e).first;
        }
        const Entry& e = it->second;
        if (e.handle && sprite.rect.z > 0 && sprite.rect.w > 0) {
            glm::vec2 s(e.size);
            // Pixels to fractions of the image: the rect (64, 0, 32, 32) in a 256 by 128 image
            // gives (0.25, 0, 0.5, 0.25).
            return {e.handle, {sprite.rect.x / s.x, sprite.rect.y / s.y, (sprite.rect.x + sprite.rect.z) / s.x,
                               (sprite.rect.y + sprite.rect.w) / s.y}};
        }
        // Without a width the sprite is the whole image. A rect with a width but no height passes
        // both tests and is painted below.
        if (e.handle && sprite.rect.z <= 0) return {e.handle, {0, 0, 1, 1}};
    }
    // Painted (or given) per sprite.
    std::string key = "sprite:" + sprite.atlas + "/" + sprite.name;
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        Entry e;
        RgbaImage img;
        if (auto given = images_.find(sprite.name); given != images_.end()) {
            img = given->second;
        } else {
            // Painted at the rect's size with each side cut to 256, so 512 by 100 becomes 256 by
            // 100; without a usable rect it is 128 square.
            glm::ivec2 size = sprite.rect.z > 0 && sprite.rect.w > 0
                                  ? glm::ivec2(glm::min(glm::vec2(sprite.rect.z, sprite.rect.w), glm::vec2(256)))
                                  : glm::ivec2(128);
            auto d = descriptions_.find(sprite.name);
            SpriteDescription desc = d != descriptions_.end() ? d->second : GuessSpriteDescription(sprite.name, size);
            // Described sizes may go up to 2048, but here they are capped to keep painting on
            // demand short. Only the copy changes; PackSpriteAtlas paints the full size.
            if (d != descriptions_.end()) desc.size = glm::min(desc.size, glm::ivec2(256));
            img = PaintSprite(desc);
        }
        e.handle = backend.CreateTexture(img.width, img.height, img.pixels.data());
        e.size = {img.width, img.height};
        it = textures_.emplace(key, e).first;
    }
    return {it->second.handle, {0, 0, 1, 1}};
}

}  // namespace engine
