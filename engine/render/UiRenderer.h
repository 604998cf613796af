#pragma once
// Draws the canvas UI through the render module's backend: every frame it lists what the
// canvases draw (engine::BuildDrawList) and turns it into screen quads, in draw order.
//   - Overlay canvases draw after every camera.
//   - A canvas on a camera (screen-space camera or world space) draws right after that camera's
//     view, before cameras of greater depth, tested against the depth of that camera's meshes:
//     meshes nearer the camera than the canvas's plane (parts seated on the bar's plates, seen
//     by the "UI" layer's camera) stay in front of it.
// Images draw their sprite's pixels (SpriteImages: atlas images uploaded once, painted sprites
// where an atlas has no image), tinted by their colour; filled images draw their cut quad or
// their radial fan; text draws glyph quads from the font's glyph atlases (uploaded as a texture,
// again whenever the atlas grows).
//
// The module is made on first use: a host calls UiRenderer::Get() once after making its engine.
// It works with any backend (the NullBackend records the quads).
#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SpriteImages.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class GlyphAtlas;

class UiRenderer : public EngineModule {
public:
    UiRenderer();
    ~UiRenderer() override;
    static UiRenderer& Get();
    // Just before the render module (1000): the draw list is built, then the frame renders.
    int Order() const override { return 990; }
    void OnRender() override;

    SpriteImages& Sprites() { return sprites_; }
    // Drops every texture made on the current backend (call before the backend goes away).
    void ForgetTextures();

    // The quads of the batches drawn for `camera` (null: the overlays), as they were last issued.
    struct Stats {
        int batches = 0;
        int quads = 0;
        int cameraPasses = 0;
    };
    const Stats& LastFrame() const { return stats_; }

    // Turns one batch into backend quads (appended to `out`); `viewProjection` places camera
    // canvases in depth. Public for tests and tools.
    void AppendBatch(RenderBackend& backend, const UiDrawBatch& batch, std::vector<Quad>& out);

private:
    void DrawFor(RenderBackend& backend, float depth, bool overlays);
    TextureHandle GlyphTexture(RenderBackend& backend, const GlyphAtlas& atlas);

    struct GlyphTex {
        TextureHandle handle = 0;
        unsigned version = 0;
        int width = 0, height = 0;
    };
    SpriteImages sprites_;
    std::map<const GlyphAtlas*, GlyphTex> glyphTextures_;
    RenderBackend* glyphBackend_ = nullptr;
    UiDrawList list_;
    std::vector<int> passIds_;
    std::vector<Quad> quads_;
    std::vector<std::uint8_t> rgba_;
    Stats stats_;
};

}  // namespace engine
