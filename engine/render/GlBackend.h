#pragma once
// The desktop backend: an SDL2 window with an OpenGL 3.3 core context. Every frame is drawn
// into an offscreen target of the screen's size, then (for a shown window) copied to the
// window and swapped, so ReadPixels and SavePng see the same pixels whether the window is
// shown, hidden, or the machine has no display server beyond Xvfb.
//
// Meshes are lit by one key light plus ambient: vertex colour times the item's colour. The key
// light casts shadows (a depth map from the light, fitted round the opaque meshes) in the first
// camera of a frame that draws meshes, the board's; later cameras (the bar's) draw unshadowed.
// Outlined meshes get a ring of `outlineWidth` pixels round their silhouette (a hull pushed out
// along smoothed normals in screen space, kept off the mesh itself by the stencil).
// Quads are blended in screen pixels over everything drawn before them.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

struct SDL_Window;

namespace engine {

struct GlBackendOptions {
    int width = 540;
    int height = 960;
    std::string title = "Pile & Plate";
    bool hidden = false;     // an offscreen window: screenshots and tests
    bool vsync = true;
    bool resizable = true;
};

class GlBackend : public RenderBackend {
public:
    // Null, with the reason in `error`, when no window or GL 3.3 core context can be had
    // (no display, no GL driver, or a build without SDL2).
    static std::unique_ptr<GlBackend> Create(const GlBackendOptions& options, std::string* error = nullptr);
    ~GlBackend() override;
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    void BeginFrame(glm::ivec2 screenSize) override;
    void RenderView(const FrameInfo& view, std::span<const DrawItem> items,
                    const LightSettings& light) override;
    void EndFrame() override;
    void DrawQuads(std::span<const Quad> quads) override;
    void SetClip(glm::vec4 rect) override;
    void ClearClip() override;
    void SetQuadDepthTest(bool on) override;
    TextureHandle CreateTexture(int width, int height, const std::uint8_t* rgba) override;
    void UpdateTexture(TextureHandle texture, int width, int height, const std::uint8_t* rgba) override;
    void DestroyTexture(TextureHandle texture) override;

    SDL_Window* Window() const;
    // The window's size in pixels now (the host keeps the platform's screen size equal to it).
    glm::ivec2 DrawableSize() const;
    std::string RendererName() const;  // the GL driver's own name, e.g. "llvmpipe ..."
    // Copy frames to the window at EndFrame (on by default for a shown window).
    void SetPresent(bool present);
    // Where in a drawable of `drawableSize` the frame is shown (x, y, width, height in pixels
    // from the bottom left), the rest black. Until set, the frame fills the drawable.
    void SetPresentRect(glm::ivec4 rect, glm::ivec2 drawableSize);

    // The last frame's size and pixels: RGBA, rows from the top.
    glm::ivec2 FrameSize() const;
    std::vector<std::uint8_t> ReadPixels() const;
    // One pixel of the last frame, (x, y) from the bottom left like screen points.
    Color PixelAt(int x, int y) const;
    // What the window shows: the last frame, on black at its present rectangle when one is set
    // (the image then has the drawable's size).
    bool SavePng(const std::filesystem::path& path) const;

    int UploadedMeshCount() const;
    // GL errors seen at the ends of frames so far (the first one is also logged).
    int ErrorCount() const;

private:
    struct Impl;
    explicit GlBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
