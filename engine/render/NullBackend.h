#pragma once
// The headless backend: draws nothing, counts everything, and keeps the last frame's views and
// quads for tests.
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class NullBackend : public RenderBackend {
public:
    struct RecordedView {
        FrameInfo info;
        std::vector<DrawItem> items;
    };
    struct Counters {
        std::uint64_t frames = 0;
        std::uint64_t views = 0;
        std::uint64_t items = 0;
        std::uint64_t outlined = 0;
        std::uint64_t quads = 0;
        std::uint64_t texturesCreated = 0;
        std::uint64_t texturesDestroyed = 0;
    };

    void BeginFrame(glm::ivec2 screenSize) override;
    void RenderView(const FrameInfo& view, std::span<const DrawItem> items,
                    const LightSettings& light) override;
    void EndFrame() override {}
    void DrawQuads(std::span<const Quad> quads) override;
    TextureHandle CreateTexture(int width, int height, const std::uint8_t* rgba) override;
    void UpdateTexture(TextureHandle, int, int, const std::uint8_t*) override {}
    void DestroyTexture(TextureHandle texture) override;

    const Counters& Totals() const { return totals_; }
    glm::ivec2 ScreenSize() const { return screenSize_; }
    // The last frame (cleared at each BeginFrame).
    const std::vector<RecordedView>& Views() const { return views_; }
    const std::vector<Quad>& Quads() const { return quads_; }
    int LiveTextures() const { return static_cast<int>(totals_.texturesCreated - totals_.texturesDestroyed); }
    // Keep copies of the last frame's views and quads (on by default; counting goes on either way).
    void SetRecording(bool on) { recording_ = on; }

private:
    Counters totals_;
    glm::ivec2 screenSize_{0, 0};
    std::vector<RecordedView> views_;
    std::vector<Quad> quads_;
    bool recording_ = true;
    TextureHandle nextTexture_ = 1;
};

}  // namespace engine
