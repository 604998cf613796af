/*
 * Turns the frame's UI draw list into backend quads and issues them from overlay passes registered
 * with the render module. OnRender rebuilds the list and registers the passes; the render module
 * runs them later, and each pass ends in DrawFor, which collects its batches through AppendBatch
 * and draws them in one call. The passes read list_ through the captured this, so the list must
 * stay as built until they have run. Textures are made on demand for whichever backend a pass is
 * handed, and quads_ and rgba_ are scratch buffers reused between calls.
 */
#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <set>

#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

namespace engine {

UiRenderer::UiRenderer() = default;

// The registered passes hold this, so they must not outlive the module. Both lookups allow for the
// engine or the render module being absent.
UiRenderer::~UiRenderer() {
    if (Engine* e = Engine::TryCurrent()) {
        if (RenderModule* rm = e->FindModule<RenderModule>())
            for (int id : passIds_) rm->RemoveOverlayPass(id);
    }
}

UiRenderer& UiRenderer::Get() { return Engine::Current().Module<UiRenderer>(); }

void UiRenderer::OnRender() {
    RenderModule& rm = Engine::Current().Module<RenderModule>();
    // Last frame's passes go before the Enabled check, so turning rendering off leaves none of
    // them registered.
    for (int id : passIds_) rm.RemoveOverlayPass(id);
    passIds_.clear();
    stats_ = {};
    if (!rm.Enabled()) return;
    list_ = BuildDrawList();
    // One pass after each camera that has canvases, and one after every camera for overlays.
    std::set<float> depths;
    // The set merges cameras of equal depth into one pass: enabled cameras at depths 0, 0 and 5
    // give two camera passes, then the overlay pass follows.
    for (const UiDrawBatch& b : list_.batches)
        if (b.camera && b.camera->Enabled()) depths.insert(b.camera->depth);
    for (float d : depths)
        passIds_.push_back(rm.AddOverlayPass([this, d](RenderBackend& be, const FrameInfo&) { DrawFor(be, d, false); }, d));
    passIds_.push_back(rm.AddOverlayPass([this](RenderBackend& be, const FrameInfo&) { DrawFor(be, 0, true); }));
}

void UiRenderer::DrawFor(RenderBackend& backend, float depth, bool overlays) {
    quads_.clear();
    for (const UiDrawBatch& b : list_.batches) {
        // The exact float comparison holds because the pass was given a copy of the camera's own
        // depth. An overlay pass takes just the batches without a camera.
        if (overlays ? b.camera != nullptr : (!b.camera || !b.camera->Enabled() || b.camera->depth != depth)) continue;
        AppendBatch(backend, b, quads_);
        ++stats_.batches;
    }
    if (quads_.empty()) return;
    if (!overlays) {
        ++stats_.cameraPasses;
        backend.SetQuadDepthTest(true);
    }
    backend.DrawQuads(quads_);
    // The depth test is switched back off so that it does not carry over to quads drawn after this
    // pass.
    if (!overlays) backend.SetQuadDepthTest(false);
    stats_.quads += static_cast<int>(quads_.size());
}

void UiRenderer::ForgetTextures() {
    sprites_.Forget();
    if (glyphBackend_)
        for (auto& [atlas, t] : glyphTextures_) glyphBackend_->DestroyTexture(t.handle);
    glyphTextures_.clear();
    glyphBackend_ = nullptr;
}

TextureHandle UiRenderer::GlyphTexture(RenderBackend& backend, const GlyphAtlas& atlas) {
    // Handles belong to the backend that made them, so a change of backend empties the cache and
    // glyph atlases upload again.
    if (glyphBackend_ != &backend) {
        glyphTextures_.clear();
        glyphBackend_ = &backend;
    }
    GlyphTex& t = glyphTextures_[&atlas];
    if (t.handle && t.version == atlas.Version() && t.width == atlas.Width() && t.height == atlas.Height())
        return t.handle;
    // Coverage becomes the alpha of white pixels, so the quad's colour tints the text.
    const auto& cov = atlas.Pixels();
    // Every byte starts at 255, then each fourth one takes the coverage: a coverage of 128 becomes
    // 255, 255, 255, 128.
    rgba_.assign(cov.size() * 4, 255);
    for (std::size_t i = 0; i < cov.size(); ++i) rgba_[i * 4 + 3] = cov[i];
    if (!t.handle) t.handle = backend.CreateTexture(atlas.Width(), atlas.Height(), rgba_.data());
    else backend.UpdateTexture(t.handle, atlas.Width(), atlas.Height(), rgba_.data());
    t.version = atlas.Version();
    t.width = atlas.Width();
    t.height = atlas.Height();
    return t.handle;
}

namespace {

// Draw-list corners go bottom left, top left, top right, bottom right; quads go bottom left,
// bottom right, top right, top left.
constexpr int kCorner[4] = {0, 3, 2, 1};

struct Placer {
    const Camera* camera = nullptr;
    glm::mat4 viewProjection{1.0f};
    // False when the point is behind the camera.
    bool Depth(const glm::vec3& world, float& depth) const {
        if (!camera) return (depth = 0, true);
        glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
        // Rejecting w at or below 1e-6 also keeps the division below away from zero.
        if (clip.w <= 1e-6f) return false;
        // A point past the near or far plane is held at that plane: z 3 over w 2 gives 1.5, stored
        // as 1.
        depth = std::clamp(clip.z / clip.w, -1.0f, 1.0f);
        return true;
    }
};

// uv over the sprite (v up) to the texture's uv (v from the image's top) inside `rect`.
glm::vec2 ToTexture(glm::vec2 uv, const glm::vec4& rect) {
    // With rect (0.25, 0.5, 0.5, 1), uv (0.5, 0) gives (0.375, 1), the bottom edge, and uv (0.5,
    // 1) gives (0.375, 0.5), the top edge.
    return {rect.x + uv.x * (rect.z - rect.x), rect.w + uv.y * (rect.y - rect.w)};
}

// One corner behind the camera rejects the whole quad and leaves `out` partly filled, so callers
// use it only on true.
bool MakeQuad(const UiQuad& q, const Placer& place, const Color& color, TextureHandle tex,
              const glm::vec4& texRect, Quad& out) {
    out = Quad{};
    out.color = color;
    out.texture = tex;
    out.cornerUvs = true;
    for (int k = 0; k < 4; ++k) {
        int i = kCorner[k];
        out.corners[k] = q.screen[i];
        out.cornerUv[k] = ToTexture(q.uv[i], texRect);
        if (!place.Depth(q.world[i], out.depth[k])) return false;
    }
    return true;
}

}  // namespace

void UiRenderer::AppendBatch(RenderBackend& backend, const UiDrawBatch& batch, std::vector<Quad>& out) {
    Placer place;
    place.camera = batch.camera;
    if (batch.camera) place.viewProjection = batch.camera->ProjectionMatrix() * batch.camera->ViewMatrix();
    for (const UiDrawItem& item : batch.items) {
        // Glyph items pass whatever their own alpha, because each glyph carries its own colour and
        // is tested separately below.
        if (item.color.a <= 0.0f && item.kind != UiDrawKind::Glyphs) continue;
        TextureHandle tex = 0;
        glm::vec4 rect{0, 0, 1, 1};
        if (item.kind == UiDrawKind::Sprite && item.sprite) {
            SpriteImages::Texture t = sprites_.Get(backend, *item.sprite);
            tex = t.handle;
            rect = t.uv;
        }
        if (item.kind == UiDrawKind::Glyphs) {
            if (!item.atlas) continue;
            auto& atlas = const_cast<GlyphAtlas&>(*item.atlas);
            // Look the glyphs up again: the atlas may have grown (moving every v) after the
            // first text of this frame was listed.
            std::vector<glm::vec4> uvs;
            uvs.reserve(item.glyphs.size());
            for (const UiGlyphQuad& g : item.glyphs) uvs.push_back(atlas.Glyph(g.codepoint).uv);
            // The upload comes after the lookups, so the texture includes what they changed in the
            // atlas.
            TextureHandle gt = GlyphTexture(backend, atlas);
            for (std::size_t n = 0; n < item.glyphs.size(); ++n) {
                const UiGlyphQuad& g = item.glyphs[n];
                if (g.color.a <= 0.0f) continue;
                UiQuad q = g.quad;
                const glm::vec4& e = uvs[n];
                q.uv = {glm::vec2(e.x, e.y), glm::vec2(e.x, e.w), glm::vec2(e.z, e.w), glm::vec2(e.z, e.y)};
                Quad quad;
                // Atlas v is up from the image's bottom: the whole atlas is the "sprite".
                if (MakeQuad(q, place, g.color, gt, {0, 0, 1, 1}, quad)) out.push_back(quad);
            }
            continue;
        }
        if (!item.fanWorld.empty()) {
            // A radial fill: triangles from the centre, each a quad with its last corners equal.
            std::size_t n = std::min(item.fanWorld.size(), item.fanUv.size());
            glm::vec2 screen[64];
            float depth[64];
            bool ok[64];
            // The count is capped to the size of the stack arrays above.
            n = std::min<std::size_t>(n, 64);
            for (std::size_t i = 0; i < n; ++i) {
                screen[i] = RectTransformUtility::WorldToScreenPoint(batch.camera, item.fanWorld[i]);
                ok[i] = place.Depth(item.fanWorld[i], depth[i]);
            }
            // Five points give triangles 0-1-2, 0-2-3 and 0-3-4, and fewer than three give none.
            // Writing i + 1 < n avoids the unsigned wrap that n - 1 would have at zero.
            for (std::size_t i = 1; i + 1 < n; ++i) {
                if (!ok[0] || !ok[i] || !ok[i + 1]) continue;
                Quad q;
                q.color = item.color;
                q.texture = tex;
                q.cornerUvs = true;
                const std::size_t idx[4] = {0, i, i + 1, i + 1};
                for (int k = 0; k < 4; ++k) {
                    q.corners[k] = screen[idx[k]];
                    q.cornerUv[k] = ToTexture(item.fanUv[idx[k]], rect);
                    q.depth[k] = depth[idx[k]];
                }
                out.push_back(q);
            }
            continue;
        }
        Quad q;
        if (MakeQuad(item.quad, place, item.color, tex, rect, q)) out.push_back(q);
    }
}

}  // namespace engine
