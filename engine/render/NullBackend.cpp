/*
 * Stands in for a drawing backend by counting the calls it receives and, while recording, copying
 * their data. Totals run on across frames, whereas the copies last until the next BeginFrame.
 */
#include "engine/render/NullBackend.h"

namespace engine {

void NullBackend::BeginFrame(glm::ivec2 screenSize) {
    ++totals_.frames;
    screenSize_ = screenSize;
    views_.clear();
    quads_.clear();
}

void NullBackend::RenderView(const FrameInfo& view, std::span<const DrawItem> items,
                             const LightSettings&) {
    ++totals_.views;
    totals_.items += items.size();
    for (auto& i : items)
        if (i.outline) ++totals_.outlined;
    // Copied because the span is the caller's storage, which RenderModule refills for its next
    // camera.
    if (recording_) views_.push_back({view, std::vector<DrawItem>(items.begin(), items.end())});
}

void NullBackend::DrawQuads(std::span<const Quad> quads) {
    totals_.quads += quads.size();
    if (recording_) quads_.insert(quads_.end(), quads.begin(), quads.end());
}

TextureHandle NullBackend::CreateTexture(int width, int height, const std::uint8_t* rgba) {
    // Refused input uses up no handle and isn't counted; issued handles start at 1, keeping 0 for
    // no texture.
    if (width <= 0 || height <= 0 || !rgba) return 0;
    ++totals_.texturesCreated;
    return nextTexture_++;
}

void NullBackend::DestroyTexture(TextureHandle texture) {
    if (texture != 0) ++totals_.texturesDestroyed;
}

}  // namespace engine
