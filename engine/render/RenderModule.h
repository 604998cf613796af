#pragma once
// The renderer: each frame, after everything else, it takes the enabled cameras in rising
// depth and hands the backend one view per camera with the meshes that camera sees (enabled,
// active mesh renderers whose object's layer is in the camera's culling mask). Overlay passes
// (the canvas UI) draw screen-space quads between or after the cameras.
//
// The default backend is the headless NullBackend; a desktop host sets a GlBackend.
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class MeshRenderer;
class OutlineHighlight;

class RenderModule : public EngineModule {
public:
    using OverlayPass = std::function<void(RenderBackend&, const FrameInfo&)>;
    static constexpr float kAfterAllCameras = std::numeric_limits<float>::infinity();

    RenderModule();
    ~RenderModule() override;
    int Order() const override { return 1000; }
    void OnRender() override;

    RenderBackend& Backend() { return *backend_; }
    // The backend as its own type, or null when it is another.
    template <class B>
    B* BackendAs() {
        return dynamic_cast<B*>(backend_.get());
    }
    // Replaces the backend (null brings back a NullBackend). Textures of the old one are gone.
    void SetBackend(std::unique_ptr<RenderBackend> backend);

    // Frames go on but nothing is gathered or issued while disabled.
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Enabled() const { return enabled_; }

    LightSettings& Lighting() { return light_; }

    // An overlay pass runs after every camera of depth up to `afterDepth` and before cameras
    // of greater depth; passes due at the same point run in the order added. The view it gets
    // is the whole screen (no camera). Returns an id for RemoveOverlayPass.
    int AddOverlayPass(OverlayPass pass, float afterDepth = kAfterAllCameras);
    void RemoveOverlayPass(int id);

    // What the last frame issued.
    struct Stats {
        int cameras = 0;
        int renderers = 0;  // registered and drawable (with a mesh)
        int items = 0;      // draw items over every view
        int outlined = 0;
    };
    const Stats& LastFrame() const { return stats_; }

    // Renders one frame now (OnRender does this each engine frame).
    void RenderFrame();

private:
    friend class MeshRenderer;
    friend class OutlineHighlight;
    friend class Camera;
    void Add(MeshRenderer& r);
    void Remove(MeshRenderer& r);
    void AddHighlight(OutlineHighlight& h);
    void RemoveHighlight(OutlineHighlight& h);
    void AddCamera(Camera& c);
    void RemoveCamera(Camera& c);
    void Compact();

    struct Pass {
        int id;
        float afterDepth;
        OverlayPass run;
    };

    std::unique_ptr<RenderBackend> backend_;
    std::vector<MeshRenderer*> renderers_;  // null where one left since the last frame
    bool holes_ = false;
    std::vector<OutlineHighlight*> highlights_;
    std::vector<Camera*> cameras_;  // enabled and active
    std::vector<Pass> passes_;
    int nextPassId_ = 1;
    LightSettings light_;
    bool enabled_ = true;
    Stats stats_;
    std::uint64_t frame_ = 0;
    // Reused each frame.
    std::vector<DrawItem> all_;
    std::vector<DrawItem> view_;
};

}  // namespace engine
