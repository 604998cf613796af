/*
 * Turns an image into at most one draw item, made of a quad with matching UVs and, for radial
 * fills, a fan of points. Populate looks the sprite up through GetSprite, then cuts the geometry
 * only when the type is Filled; the other types put out the whole rectangle. All images share one
 * resolver function, which GetSprite calls lazily, so measuring an image can trigger the lookup
 * just as drawing it can.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicFields.h"
#include "engine/ui/JsonTypes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
namespace {

// A function-local static is built on first use, so the resolver can be set or read even during
// static initialisation.
Image::SpriteResolver& Resolver() {
    static Image::SpriteResolver r;
    return r;
}

// Where a ray from `c` (inside the unit square) in direction `angle` (degrees) leaves the square.
glm::vec2 SquareExit(glm::vec2 c, float angleDeg) {
    float a = glm::radians(angleDeg);
    glm::vec2 d{std::cos(a), std::sin(a)};
    float t = INFINITY;
    for (int i = 0; i < 2; ++i) {
        // The cosine of 90 degrees comes out as a tiny float rather than 0. Without this skip, a
        // ray going straight up from corner (0, 0) would seem to hit the left side at distance 0
        // and never leave the corner.
        if (std::abs(d[i]) < 1e-6f) continue;
        float edge = d[i] > 0 ? 1.0f - c[i] : -c[i];
        // The nearest side wins. From (0.5, 0.5) at 45 degrees both axes give 0.5 / 0.707 = 0.707,
        // so the ray ends at corner (1, 1).
        t = std::min(t, edge / d[i]);
    }
    glm::vec2 p = c + d * t;
    return glm::clamp(p, glm::vec2(0), glm::vec2(1));
}

// The filled part of a radial fill as a fan in unit-square coordinates (centre first).
std::vector<glm::vec2> RadialFan(FillMethod method, int origin, bool clockwise, float amount) {
    glm::vec2 centre;
    float start, span;
    // Wraps any integer into 0..3, so -1 reads as 3; a single % would keep the minus sign and
    // index before the tables.
    origin = ((origin % 4) + 4) % 4;
    if (method == FillMethod::Radial90) {
        static const glm::vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static const float diag[4] = {45, -45, -135, 135};
        centre = corners[origin];
        // diag points from the corner into the square, and the sweep starts 45 degrees to one side
        // of it. For origin 0, a clockwise fill starts at 90 (up) and ends at 0 (right).
        start = clockwise ? diag[origin] + 45 : diag[origin] - 45;
        span = 90;
    } else if (method == FillMethod::Radial180) {
        static const glm::vec2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static const float normal[4] = {90, 0, -90, 180};
        centre = edges[origin];
        start = clockwise ? normal[origin] + 90 : normal[origin] - 90;
        span = 180;
    } else {
        static const float starts[4] = {-90, 0, 90, 180};
        centre = {0.5f, 0.5f};
        start = starts[origin];
        span = 360;
    }
    // Angles grow counterclockwise, so a clockwise sweep is negative.
    float sweep = amount * span * (clockwise ? -1.0f : 1.0f);
    std::vector<glm::vec2> fan{centre, SquareExit(centre, start)};
    struct Corner {
        float rel;
        glm::vec2 p;
    };
    std::vector<Corner> between;
    // Corners of the square that lie inside the sweep become fan points; otherwise the outline
    // would cut straight across them. Radial360 from the bottom, clockwise at 0.25, gives the
    // centre, (0.5, 0), the corner (0, 0) and (0, 0.5).
    for (glm::vec2 p : {glm::vec2(0, 0), glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0)}) {
        glm::vec2 d = p - centre;
        // In a Radial90 fill the centre is itself a corner and has no direction.
        if (glm::length(d) < 1e-6f) continue;
        float ang = glm::degrees(std::atan2(d.y, d.x));
        float rel = (ang - start) * (clockwise ? -1.0f : 1.0f);
        rel = std::fmod(std::fmod(rel, 360.0f) + 360.0f, 360.0f);
        // The margins drop corners that coincide with the first or last ray, since those points
        // are added separately.
        if (rel > 1e-4f && rel < std::abs(sweep) - 1e-4f) between.push_back({rel, p});
    }
    std::sort(between.begin(), between.end(), [](auto& a, auto& b) { return a.rel < b.rel; });
    for (auto& c : between) fan.push_back(c.p);
    fan.push_back(SquareExit(centre, start + sweep));
    return fan;
}

}  // namespace

// Corners run bottom left, top left, top right, bottom right in the rectangle's own space; the UVs
// set in Populate must keep this order.
UiQuad MakeQuad(RectTransform& rt, glm::vec2 mn, glm::vec2 mx, const Camera* camera) {
    UiQuad q;
    const Transform& t = rt.GetTransform();
    glm::vec2 local[4] = {{mn.x, mn.y}, {mn.x, mx.y}, {mx.x, mx.y}, {mx.x, mn.y}};
    for (int i = 0; i < 4; ++i) {
        q.world[i] = t.TransformPoint({local[i], 0});
        q.screen[i] = RectTransformUtility::WorldToScreenPoint(camera, q.world[i]);
    }
    return q;
}

void Image::SetSpriteResolver(SpriteResolver resolver) { Resolver() = std::move(resolver); }

// Looks an address up at most once, even if the lookup finds nothing; setting a new address allows
// another try. While no resolver is set the try is not used up, so one installed later still
// serves. Only the first slash splits: "A/b/c" asks atlas "A" for "b/c", and an address without a
// slash resolves to nothing.
std::shared_ptr<const Sprite> Image::GetSprite() const {
    if (!sprite_ && !spriteAddress_.empty() && !resolveTried_ && Resolver()) {
        resolveTried_ = true;
        auto slash = spriteAddress_.find('/');
        if (slash != std::string::npos)
            sprite_ = Resolver()(spriteAddress_.substr(0, slash), spriteAddress_.substr(slash + 1));
    }
    return sprite_;
}

void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
    sprite_ = std::move(sprite);
    spriteAddress_ = sprite_ ? sprite_->atlas + "/" + sprite_->name : std::string();
    resolveTried_ = true;
    Canvas::MarkLayoutDirty();
}

void Image::SetSpriteAddress(std::string address) {
    spriteAddress_ = std::move(address);
    sprite_.reset();
    resolveTried_ = false;
}

void Image::SetFillAmount(float amount) {
    // NaN needs its own test because std::clamp would hand it back unchanged.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    auto s = GetSprite();
    RectTransform* rt = GetRectTransform();
    if (!s || !rt) return;
    rt->SetSizeWithCurrentAnchors(0, s->rect.z);
    rt->SetSizeWithCurrentAnchors(1, s->rect.w);
}

// Without a sprite this asks for 0, not for the base class's "no preference".
float Image::PreferredSize(int axis) const {
    auto s = GetSprite();
    if (!s) return 0.0f;
    return axis == 0 ? s->rect.z : s->rect.w;
}

void Image::Populate(std::vector<UiDrawItem>& out) const {
    auto sprite = GetSprite();
    if (!sprite && hideWithoutSprite) return;
    RectTransform* rt = GetRectTransform();
    Canvas* canvas = GetCanvas();
    if (!rt || !canvas) return;
    Camera* cam = canvas->EventCamera();
    UiRect r = rt->Rect();
    UiDrawItem item;
    item.kind = sprite ? UiDrawKind::Sprite : UiDrawKind::Rect;
    item.source = this;
    item.color = DrawColor();
    item.sprite = sprite;
    glm::vec2 mn = r.Min(), mx = r.Max(), u0{0, 0}, u1{1, 1};
    if (type == ImageType::Filled) {
        if (fillAmount_ <= 0) return;
        if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
            int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
            float len = (mx[axis] - mn[axis]) * fillAmount_;
            if (fillOrigin == 1) {
                // Position and UV move together, so the picture is cropped, not squeezed. A width
                // of 200 filled to 0.25 from the right starts at 150 with u from 0.75.
                mn[axis] = mx[axis] - len;
                u0[axis] = 1 - fillAmount_;
            } else {
                mx[axis] = mn[axis] + len;
                u1[axis] = fillAmount_;
            }
        } else {
            const Transform& t = rt->GetTransform();
            for (glm::vec2 n : RadialFan(fillMethod, fillOrigin, fillClockwise, fillAmount_)) {
                item.fanWorld.push_back(t.TransformPoint({r.Min() + n * r.Size(), 0}));
                // Fan points are in unit-square coordinates, so they serve directly as UVs.
                item.fanUv.push_back(n);
            }
        }
    }
    // For radial fills mn and mx are untouched, so the quad still covers the full rectangle.
    item.quad = MakeQuad(*rt, mn, mx, cam);
    item.quad.uv = {glm::vec2(u0.x, u0.y), glm::vec2(u0.x, u1.y), glm::vec2(u1.x, u1.y), glm::vec2(u1.x, u0.y)};
    out.push_back(std::move(item));
}

ENGINE_COMPONENT(Image, "Image") {
    RegisterGraphicFields(r);
    r.Custom("sprite", [](Image& i, const nlohmann::json& j, FieldContext*) {
        i.SetSpriteAddress(j.is_null() ? std::string() : j.get<std::string>());
    });
    r.Custom("type", [](Image& i, const nlohmann::json& j, FieldContext*) {
        i.type = ReadEnum<ImageType>(j, {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced},
                                         {"Tiled", ImageType::Tiled}, {"Filled", ImageType::Filled}});
    });
    r.Custom("fillMethod", [](Image& i, const nlohmann::json& j, FieldContext*) {
        i.fillMethod = ReadEnum<FillMethod>(j, {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical},
                                                {"Radial90", FillMethod::Radial90}, {"Radial180", FillMethod::Radial180},
                                                {"Radial360", FillMethod::Radial360}});
    });
    r.Field("fillOrigin", &Image::fillOrigin);
    r.Field("fillClockwise", &Image::fillClockwise);
    r.Custom("fillAmount", [](Image& i, const nlohmann::json& j, FieldContext*) { i.SetFillAmount(j.get<float>()); });
    r.Field("hideWithoutSprite", &Image::hideWithoutSprite);
}

}  // namespace engine
