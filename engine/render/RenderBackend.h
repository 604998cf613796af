#pragma once
// What the render module hands a backend each frame, and what a backend offers: one view per
// camera with its draw items, then 2D quads in screen pixels and RGBA textures for whoever
// draws screen-space things (the canvas UI) through an overlay pass.
//
// A frame, as the render module issues it:
//   BeginFrame(screen size)
//   per camera in rising depth: RenderView(view, items, lighting); overlay passes due after it
//   overlay passes after every camera
//   EndFrame()
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/render/Mesh.h"

namespace engine {

class Camera;

// One camera's view of the frame (or, for an overlay pass after every camera, the whole screen
// with `camera` null and identity matrices).
struct FrameInfo {
    const Camera* camera = nullptr;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec4 viewport{0, 0, 0, 0};  // x, y, width, height in pixels from the bottom left
    glm::ivec2 screenSize{0, 0};
    bool clearColor = true;
    bool clearDepth = true;
    Color background{};
    float depth = 0.0f;
    std::uint64_t frame = 0;  // counts the frames the module has issued
};

struct DrawItem {
    glm::mat4 world{1.0f};
    std::shared_ptr<const Mesh> mesh;
    Color color{};  // multiplies the mesh's vertex colours; alpha below 1 draws blended
    bool outline = false;
    Color outlineColor{};
    float outlineWidth = 0.0f;  // pixels
    int layer = 0;
};

// One key light plus ambient.
struct LightSettings {
    glm::vec3 direction{-0.5f, -1.0f, 0.45f};  // the way the light travels, world space
    Color color{1.0f, 0.97f, 0.92f, 1.0f};
    float intensity = 0.75f;
    Color ambient{0.42f, 0.44f, 0.5f, 1.0f};
    // The key light casts shadows: what lies under another part is in its shade (backends
    // that can draw them; the null backend ignores it).
    bool shadows = true;
    float shadowStrength = 0.7f;  // how much of the key light a shadow takes away, 0 to 1
};

using TextureHandle = std::uint32_t;  // 0 is no texture (plain colour)

// A quad in screen pixels from the bottom left. Corners go bottom left, bottom right, top
// right, top left; `uv` is (u0, v0, u1, v1) with (0, 0) at the image's top-left pixel, so a
// sprite's rectangle in its atlas (pixels from the top left) divided by the atlas size maps
// straight onto it. The texture's colour (white without one) is multiplied by `color`.
struct Quad {
    glm::vec2 corners[4]{{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    glm::vec4 uv{0, 0, 1, 1};
    Color color{};
    TextureHandle texture = 0;
    // Optional: one uv per corner (radial fills, triangles as quads with corners 2 and 3 equal)
    // instead of the rectangle `uv`.
    bool cornerUvs = false;
    glm::vec2 cornerUv[4]{{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    // Normalised device depth (-1 near .. 1 far) per corner, used while SetQuadDepthTest is on:
    // a camera's canvas lies at its plane, behind the camera's nearer meshes.
    float depth[4]{0, 0, 0, 0};

    static Quad Rect(glm::vec4 xywh, Color c, TextureHandle t = 0, glm::vec4 uv = {0, 0, 1, 1}) {
        Quad q;
        q.corners[0] = {xywh.x, xywh.y};
        q.corners[1] = {xywh.x + xywh.z, xywh.y};
        q.corners[2] = {xywh.x + xywh.z, xywh.y + xywh.w};
        q.corners[3] = {xywh.x, xywh.y + xywh.w};
        q.color = c;
        q.texture = t;
        q.uv = uv;
        return q;
    }
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual void BeginFrame(glm::ivec2 screenSize) = 0;
    virtual void RenderView(const FrameInfo& view, std::span<const DrawItem> items,
                            const LightSettings& light) = 0;
    virtual void EndFrame() = 0;

    // Screen-space drawing, blended over what is there, in the order given.
    virtual void DrawQuads(std::span<const Quad> quads) = 0;
    // Only inside the clip rectangle (x, y, width, height in pixels) until ClearClip.
    virtual void SetClip(glm::vec4 /*rect*/) {}
    virtual void ClearClip() {}
    // Quads drawn from now on are tested against the depth of the meshes drawn before them
    // (without writing depth) until turned off; the frame starts with it off.
    virtual void SetQuadDepthTest(bool /*on*/) {}

    // RGBA pixels, 4 bytes each, rows from the image's top. Returns 0 when it cannot.
    virtual TextureHandle CreateTexture(int width, int height, const std::uint8_t* rgba) = 0;
    virtual void UpdateTexture(TextureHandle texture, int width, int height,
                               const std::uint8_t* rgba) = 0;
    virtual void DestroyTexture(TextureHandle texture) = 0;
};

}  // namespace engine
