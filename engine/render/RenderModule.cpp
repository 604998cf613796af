/*
 * Collects renderers, highlights, cameras and overlay passes, and issues one frame from them to
 * the backend. RenderFrame first builds a list of draw items shared by the cameras, then filters
 * it by layer for each camera and runs overlay passes between the views. Registered objects are
 * held by raw pointer, so they must remove themselves before they die. A renderer also stores its
 * own index in the list, which makes removal quick but needs Compact before the list is walked.
 */
#include "engine/render/RenderModule.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/OutlineHighlight.h"

namespace engine {

RenderModule::RenderModule() : backend_(std::make_unique<NullBackend>()) {}

RenderModule::~RenderModule() {
    // Renderers may outlive the module; a slot of -1 marks them unregistered, so they can be added
    // again elsewhere.
    for (MeshRenderer* r : renderers_)
        if (r) r->slot_ = -1;
}

void RenderModule::SetBackend(std::unique_ptr<RenderBackend> backend) {
    // Null falls back to the null backend, so RenderFrame can use backend_ without a check.
    backend_ = backend ? std::move(backend) : std::make_unique<NullBackend>();
}

void RenderModule::Add(MeshRenderer& r) {
    if (r.slot_ >= 0) return;
    r.slot_ = static_cast<int>(renderers_.size());
    renderers_.push_back(&r);
}

void RenderModule::Remove(MeshRenderer& r) {
    // The slot must point back at this very renderer, so a second removal does nothing.
    if (r.slot_ < 0 || r.slot_ >= static_cast<int>(renderers_.size()) || renderers_[r.slot_] != &r)
        return;
    // Leaves a hole instead of shifting the list, which would make the slots of later renderers
    // wrong.
    renderers_[r.slot_] = nullptr;
    r.slot_ = -1;
    holes_ = true;
}

void RenderModule::AddHighlight(OutlineHighlight& h) {
    if (std::find(highlights_.begin(), highlights_.end(), &h) == highlights_.end())
        highlights_.push_back(&h);
}

void RenderModule::RemoveHighlight(OutlineHighlight& h) { std::erase(highlights_, &h); }

void RenderModule::AddCamera(Camera& c) {
    if (std::find(cameras_.begin(), cameras_.end(), &c) == cameras_.end()) cameras_.push_back(&c);
}

void RenderModule::RemoveCamera(Camera& c) { std::erase(cameras_, &c); }

void RenderModule::Compact() {
    if (!holes_) return;
    std::erase(renderers_, nullptr);
    // Erasing moved the survivors down, so slots are renumbered: with slot 1 of 0, 1, 2 removed,
    // the renderer at 2 becomes 1.
    for (std::size_t i = 0; i < renderers_.size(); ++i) renderers_[i]->slot_ = static_cast<int>(i);
    holes_ = false;
}

int RenderModule::AddOverlayPass(OverlayPass pass, float afterDepth) {
    int id = nextPassId_++;
    Pass p{id, afterDepth, std::move(pass)};
    // Stable by depth: a pass joins after every pass due at the same point or earlier.
    auto at = std::upper_bound(passes_.begin(), passes_.end(), afterDepth,
                               [](float d, const Pass& q) { return d < q.afterDepth; });
    passes_.insert(at, std::move(p));
    return id;
}

void RenderModule::RemoveOverlayPass(int id) {
    std::erase_if(passes_, [id](const Pass& p) { return p.id == id; });
}

void RenderModule::OnRender() {
    if (enabled_) RenderFrame();
}

void RenderModule::RenderFrame() {
    // Must come first, as the loop over renderers_ below dereferences its entries without a null
    // check.
    Compact();
    ++frame_;
    stats_ = {};
    Platform& platform = Engine::Current().GetPlatform();
    glm::ivec2 screen{platform.ScreenWidth(), platform.ScreenHeight()};

    // Cameras that are enabled and active, in rising depth (ties keep the order their objects
    // were made in, which is scene order).
    std::vector<Camera*> cameras = cameras_;
    // Works on a copy, so cameras on their way out are skipped this frame but stay registered
    // until RemoveCamera.
    std::erase_if(cameras, [](Camera* c) { return c->IsDestroying() || c->Owner().IsDestroying(); });
    std::sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        if (a->Owner().InstanceId() != b->Owner().InstanceId()) return a->Owner().InstanceId() < b->Owner().InstanceId();
        return a->InstanceId() < b->InstanceId();
    });

    // Every drawable renderer once, with its world matrix; each camera then filters by layer.
    all_.clear();
    for (MeshRenderer* r : renderers_) {
        // A mesh still pending from its description is built here, on the renderer's first frame.
        const std::shared_ptr<const Mesh>& mesh = r->GetMesh();
        if (!mesh || mesh->Empty()) continue;
        DrawItem item;
        item.world = r->GetTransform().LocalToWorldMatrix();
        item.mesh = mesh;
        item.color = r->color;
        item.outline = r->outline;
        item.outlineColor = r->outlineColor;
        item.outlineWidth = r->outlineWidth;
        item.layer = r->Owner().Layer();
        // The first highlight registered above the renderer wins and replaces the renderer's own
        // outline settings.
        for (OutlineHighlight* h : highlights_) {
            if (r->GetTransform().IsChildOf(h->GetTransform())) {
                item.outline = true;
                item.outlineColor = h->color;
                item.outlineWidth = h->width;
                break;
            }
        }
        all_.push_back(std::move(item));
    }
    stats_.renderers = static_cast<int>(all_.size());

    FrameInfo screenView;
    screenView.viewport = {0, 0, screen.x, screen.y};
    screenView.screenSize = screen;
    // Overlay passes draw over the finished views, so their frame info asks for no clearing.
    screenView.clearColor = screenView.clearDepth = false;
    screenView.depth = kAfterAllCameras;
    screenView.frame = frame_;

    // A pass may add or remove passes; this frame runs the ones there were at its start.
    std::vector<Pass> passes = passes_;
    std::size_t nextPass = 0;
    auto runPassesUpTo = [&](float depth, bool inclusive) {
        while (nextPass < passes.size() &&
               (inclusive ? passes[nextPass].afterDepth <= depth : passes[nextPass].afterDepth < depth)) {
            // Advanced before the run, so a pass that throws is logged and not tried again this
            // frame.
            const Pass& pass = passes[nextPass++];
            try {
                pass.run(*backend_, screenView);
            } catch (...) {
                Log::Exception("overlay pass");
            }
        }
    };

    backend_->BeginFrame(screen);
    for (Camera* cam : cameras) {
        // Exclusive, so a pass due after depth 0 waits for every camera at 0 and runs just before
        // the first deeper one, or after the loop if there is none.
        runPassesUpTo(cam->depth, false);
        FrameInfo info;
        info.camera = cam;
        info.view = cam->ViewMatrix();
        info.projection = cam->ProjectionMatrix();
        info.viewProjection = info.projection * info.view;
        info.cameraPosition = cam->GetTransform().Position();
        info.viewport = cam->PixelRect();
        info.screenSize = screen;
        info.clearColor = cam->clearColor;
        info.clearDepth = cam->clearDepth;
        info.background = cam->background;
        info.depth = cam->depth;
        info.frame = frame_;
        view_.clear();
        for (const DrawItem& item : all_) {
            // Shifting a 32-bit value by a negative amount or by 32 or more is undefined, so such
            // layers are drawn by no camera. Layer 3 tests mask bit 8.
            if (item.layer < 0 || item.layer >= 32) continue;
            if (cam->cullingMask & (1u << item.layer)) view_.push_back(item);
        }
        for (auto& i : view_)
            if (i.outline) ++stats_.outlined;
        // Counted per view: a renderer seen by two cameras adds 2 here but 1 to stats_.renderers.
        stats_.items += static_cast<int>(view_.size());
        ++stats_.cameras;
        backend_->RenderView(info, view_, light_);
    }
    // Inclusive, so passes registered at exactly kAfterAllCameras run too.
    runPassesUpTo(kAfterAllCameras, true);
    backend_->EndFrame();
}

}  // namespace engine
