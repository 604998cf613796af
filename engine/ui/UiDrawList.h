#pragma once
// What the renderer draws of the UI: per sorting canvas, bottom first, the visible graphics in
// draw order with their quads in world space (the canvas's render space: screen pixels for
// overlays) and on the screen, colours, sprites, fills and text glyphs.
// Corners go bottom left, top left, top right, bottom right; uv 0..1 over the sprite's rect
// (or the glyph atlas), v up.
#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Sprite.h"

namespace engine {

class Canvas;
class Camera;
class Graphic;
class GlyphAtlas;

enum class UiDrawKind { Rect, Sprite, Glyphs };

struct UiQuad {
    std::array<glm::vec3, 4> world{};
    std::array<glm::vec2, 4> screen{};
    std::array<glm::vec2, 4> uv{glm::vec2(0, 0), glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0)};
};

struct UiGlyphQuad {
    UiQuad quad;  // uv in atlas pixels divided by the atlas size
    Color color;
    char32_t codepoint = 0;
};

struct UiDrawItem {
    UiDrawKind kind = UiDrawKind::Rect;
    const Graphic* source = nullptr;
    Color color;
    std::shared_ptr<const Sprite> sprite;
    // Rect and Sprite: the quad (already cut for horizontal and vertical fills).
    UiQuad quad;
    // Radial fills: a triangle fan (first vertex the centre) covering the filled part.
    std::vector<glm::vec3> fanWorld;
    std::vector<glm::vec2> fanUv;
    // Glyphs: quads into `atlas` (single channel coverage).
    std::vector<UiGlyphQuad> glyphs;
    const GlyphAtlas* atlas = nullptr;
};

struct UiDrawBatch {
    Canvas* canvas = nullptr;
    int sortingOrder = 0;
    Camera* camera = nullptr;  // null for overlays
    std::vector<UiDrawItem> items;
};

struct UiDrawList {
    std::vector<UiDrawBatch> batches;
};

// Brings the canvases up to date and lists what they draw.
UiDrawList BuildDrawList();

// Fills a quad's world and screen corners from a rect in `rt`'s local units.
class RectTransform;
UiQuad MakeQuad(RectTransform& rt, glm::vec2 min, glm::vec2 max, const Camera* camera);

}  // namespace engine
