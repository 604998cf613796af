/*
 * Registers enabled canvases with a per-engine module that, after late update, lays out the roots
 * when something changed and refreshes their rectangles. Root canvases in the screen modes get
 * their size, position and scale from the screen or camera through DriveRootRect. The rest answers
 * which canvas governs sorting, which graphics belong to it and in what order canvases draw;
 * nested canvases defer to their nearest sorting canvas and to the outermost enabled one.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/JsonTypes.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

glm::vec2 PlatformScreen();

// The engine's enabled canvases and the pending layout request. After late update every canvas
// is brought up to date, so the renderer and scripted taps see this frame's rectangles.
class CanvasSet : public EngineModule {
public:
    int Order() const override { return 900; }
    void OnLateUpdate() override { Update(false); }

    // Layout runs when forced, requested or after a change of screen size; the refresh of the
    // trees runs each time, after the layout it depends on.
    void Update(bool forceLayout) {
        Prune();
        auto roots = Roots();
        glm::vec2 screen = PlatformScreen();
        if (screen != lastScreen_) {
            lastScreen_ = screen;
            layoutDirty_ = true;
        }
        if (forceLayout || layoutDirty_) {
            // Cleared before the rebuild, so that a request recorded while it runs is kept for the
            // next update.
            layoutDirty_ = false;
            for (Canvas* c : roots) LayoutRebuilder::ForceRebuildLayoutImmediate(*c->GetComponent<RectTransform>());
        }
        for (Canvas* c : roots) c->GetComponent<RectTransform>()->RefreshTree();
    }
    std::vector<Canvas*> Roots() {
        std::vector<Canvas*> out;
        // Nested canvases are left out because their root's tree covers them. The RectTransform
        // test matters: Update dereferences it unchecked.
        for (auto& r : canvases_)
            if (Canvas* c = r.Get(); c && c->IsRootCanvas() && c->GetComponent<RectTransform>()) out.push_back(c);
        return out;
    }
    void Prune() {
        canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(), [](auto& r) { return !r; }),
                        canvases_.end());
    }

    std::vector<Ref<Canvas>> canvases_;
    bool layoutDirty_ = true;
    glm::vec2 lastScreen_{0, 0};
};

// Null when no engine is current, which lets layout requests and queries made then do nothing.
CanvasSet* Set() {
    Engine* e = Engine::TryCurrent();
    return e ? &e->Module<CanvasSet>() : nullptr;
}

glm::vec2 PlatformScreen() {
    Platform& p = Engine::Current().GetPlatform();
    return {static_cast<float>(p.ScreenWidth()), static_cast<float>(p.ScreenHeight())};
}

// A key that is a prefix of another sorts first, so a parent comes before its children: {0, 2}
// before {0, 2, 1}.
bool LessKey(const std::vector<int>& a, const std::vector<int>& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace

// Builds the path from scene to object as sibling indices, collected upwards and then reversed.
// Child 1 of child 2 of root object 0 in the first scene gives {0, 0, 2, 1}, so comparing keys
// follows a depth-first walk of the hierarchy.
std::vector<int> HierarchyOrderKey(const GameObject& object) {
    std::vector<int> key;
    const Transform* t = &object.GetTransform();
    for (; t->Parent(); t = t->Parent()) key.push_back(t->GetSiblingIndex());
    key.push_back(t->GetSiblingIndex());
    int sceneIndex = 0;
    if (Engine* e = Engine::TryCurrent()) {
        auto scenes = e->Scenes().LoadedScenes();
        Scene* s = t->Owner().GetScene();
        // A scene that is not in the list gets the index one past the end and sorts after the
        // loaded ones.
        auto it = std::find(scenes.begin(), scenes.end(), s);
        sceneIndex = static_cast<int>(it - scenes.begin());
    }
    key.push_back(sceneIndex);
    std::reverse(key.begin(), key.end());
    return key;
}

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera_ = camera;
    MarkLayoutDirty();
}

// An enabled scaler overrides the scaleFactor field, except in world space, where the field is
// used as it stands.
float Canvas::ScaleFactor() const {
    if (renderMode != RenderMode::WorldSpace)
        if (auto* s = GetComponent<CanvasScaler>(); s && s->Enabled())
            return s->ComputeScaleFactor(PlatformScreen());
    return scaleFactor;
}

bool Canvas::IsRootCanvas() const {
    // Looks only at ancestors, and disabled canvases do not count, so a nested canvas becomes a
    // root when those above it are disabled.
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (Canvas* c = t->Owner().GetComponent<Canvas>(); c && c->Enabled()) return false;
    return true;
}

Canvas* Canvas::RootCanvas() {
    // Keeps climbing after a match, so the outermost enabled canvas wins.
    Canvas* root = this;
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (Canvas* c = t->Owner().GetComponent<Canvas>(); c && c->Enabled()) root = c;
    return root;
}

// The nearest canvas, from this one upwards, that overrides sorting or is a root; its sortingOrder
// applies to this one too.
Canvas* Canvas::SortingCanvas() {
    if (overrideSorting || IsRootCanvas()) return this;
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (Canvas* c = t->Owner().GetComponent<Canvas>(); c && c->Enabled() && (c->overrideSorting || c->IsRootCanvas()))
            return c;
    return this;
}

int Canvas::EffectiveSortingOrder() { return SortingCanvas()->sortingOrder; }

// Null for an overlay, and also for a root in another mode that has no camera set.
Camera* Canvas::EventCamera() {
    Canvas* root = RootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    return root->WorldCamera();
}

// Sets the rectangle and transform of a root canvas that follows the screen; false means the
// canvas is nested or in world space and nothing was touched. A 1920x1080 screen at scale 2 gives
// a size of 960x540, anchored at (480, 270), with the rectangle starting at (-480, -270).
bool Canvas::DriveRootRect(RectTransform& rt) {
    if (!IsRootCanvas() || renderMode == RenderMode::WorldSpace) return false;
    float sf = ScaleFactor();
    // Written as a negation so that NaN is caught along with zero and negative values; the size is
    // divided by this factor next.
    if (!(sf > 0) || !std::isfinite(sf)) sf = 1.0f;
    glm::vec2 screen = PlatformScreen();
    glm::vec2 size = screen / sf;
    rt.anchorMin_ = rt.anchorMax_ = {0, 0};
    rt.pivot_ = {0.5f, 0.5f};
    rt.sizeDelta_ = size;
    rt.anchoredPosition_ = size * 0.5f;
    rt.rect_ = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    Transform& t = GetTransform();
    Camera* cam = WorldCamera();
    glm::vec3 pos;
    glm::quat rot{1, 0, 0, 0};
    float scale = sf;
    if (renderMode == RenderMode::ScreenSpaceCamera && cam) {
        const Transform& ct = cam->GetTransform();
        rot = ct.Rotation();
        pos = ct.Position() + ct.Forward() * planeDistance;
        glm::vec4 px = cam->PixelRect();
        // World height visible at the plane. At distance 100 with a 60 degree field of view it is
        // 2 * 100 * tan(30), about 115.5; over 1080 pixels that is 0.107 units per pixel, and a
        // scale factor of 2 gives a scale of 0.214.
        float viewHeight = cam->orthographic ? cam->orthographicSize * 2.0f
                                             : 2.0f * planeDistance * std::tan(glm::radians(cam->EffectiveFieldOfView()) * 0.5f);
        float unitsPerPixel = px.w > 0 ? viewHeight / px.w : 1.0f;
        scale = unitsPerPixel * sf;
    } else {
        // Without a camera one unit is one pixel and the canvas is centred on the screen. A
        // camera-mode canvas with no camera set is placed this way too.
        pos = {screen.x * 0.5f, screen.y * 0.5f, 0};
    }
    glm::vec3 parentScale{1};
    if (Transform* p = t.Parent()) parentScale = p->LossyScale();
    // Only the local scale can be set, so the parent's scale is divided out: a wanted 1 under a
    // parent of scale 2 becomes 0.5.
    glm::vec3 wantScale = glm::vec3(scale) / parentScale;
    if (t.Position() != pos) t.SetPosition(pos);
    if (t.Rotation() != rot) t.SetRotation(rot);
    if (t.LocalScale() != wantScale) t.SetLocalScale(wantScale);
    // Has to follow SetPosition, since it records the local position that results from it.
    rt.written_ = glm::vec2(t.LocalPosition());
    rt.hasWritten_ = true;
    return true;
}

// Walks depth first, a parent's graphics before its children's. An inactive object cuts off its
// whole subtree, and so does a nested canvas with its own sorting, which collects its graphics
// itself. `top` exempts the starting object from that second test.
std::vector<Graphic*> Canvas::CollectGraphics() {
    std::vector<Graphic*> out;
    auto walk = [&](auto& self, GameObject& o, bool top) -> void {
        if (!o.ActiveInHierarchy()) return;
        if (!top)
            if (Canvas* c = o.GetComponent<Canvas>(); c && c->Enabled() && c->overrideSorting) return;
        for (Graphic* g : o.GetComponents<Graphic>())
            if (g->Enabled()) out.push_back(g);
        for (Transform* child : o.GetTransform().Children()) self(self, child->Owner(), false);
    };
    walk(walk, Owner(), true);
    return out;
}

void Canvas::ForceUpdateCanvases() {
    if (CanvasSet* s = Set()) s->Update(true);
}

void Canvas::MarkLayoutDirty() {
    // Changes that the layout itself makes would otherwise request another layout, and could keep
    // doing so every frame.
    if (LayoutRebuilder::IsRebuilding()) return;
    if (CanvasSet* s = Set()) s->layoutDirty_ = true;
}

void Canvas::UpdateIfDirty() {
    if (CanvasSet* s = Set()) s->Update(false);
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
    std::vector<Canvas*> out;
    if (CanvasSet* s = Set())
        for (auto& r : s->canvases_)
            if (Canvas* c = r.Get(); c && c->IsActiveAndEnabled()) out.push_back(c);
    return out;
}

std::vector<Canvas*> Canvas::SortingCanvasesInDrawOrder() {
    struct Entry {
        Canvas* canvas;
        int group;  // 0 camera and world canvases, 1 overlays
        float depth;
        int order;
        std::vector<int> key;
    };
    std::vector<Entry> entries;
    for (Canvas* c : ActiveCanvases()) {
        // Canvases that sort with another one are represented by it.
        if (c->SortingCanvas() != c) continue;
        Canvas* root = c->RootCanvas();
        Camera* cam = root->EventCamera();
        // A camera-mode root without a camera counts as an overlay, in line with how DriveRootRect
        // places it.
        bool overlay = root->renderMode == RenderMode::ScreenSpaceOverlay ||
                       (root->renderMode == RenderMode::ScreenSpaceCamera && !cam);
        entries.push_back({c, overlay ? 1 : 0, cam ? cam->depth : 0.0f, c->sortingOrder, HierarchyOrderKey(c->Owner())});
    }
    // Group outranks everything, then camera depth, sorting order and hierarchy: an overlay of
    // order -5 still comes after a camera canvas of order 100.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.group != b.group) return a.group < b.group;
        if (a.depth != b.depth) return a.depth < b.depth;
        if (a.order != b.order) return a.order < b.order;
        return LessKey(a.key, b.key);
    });
    std::vector<Canvas*> out;
    for (auto& e : entries) out.push_back(e.canvas);
    return out;
}

void Canvas::OnCreate() {
    Engine::Current().Module<EventSystem>();
    // Without a RectTransform the canvas would be skipped by Roots and never laid out.
    if (!GetComponent<RectTransform>()) Owner().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    CanvasSet* s = Set();
    // Guards against a second entry, which would lay the canvas out twice per update.
    bool known = false;
    for (auto& r : s->canvases_) known = known || r.Get() == this;
    if (!known) s->canvases_.push_back(this);
    s->layoutDirty_ = true;
}

void Canvas::OnDisable() {
    CanvasSet* s = Set();
    if (!s) return;
    s->canvases_.erase(std::remove_if(s->canvases_.begin(), s->canvases_.end(),
                                      [this](auto& r) { return !r || r.Get() == this; }),
                       s->canvases_.end());
    // Canvases nested below may now be roots and need their rectangles driven from the screen.
    s->layoutDirty_ = true;
}

ENGINE_COMPONENT(Canvas, "Canvas") {
    r.Custom("renderMode", [](Canvas& c, const nlohmann::json& j, FieldContext*) {
        c.renderMode = ReadEnum<RenderMode>(j, {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                                {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                                {"WorldSpace", RenderMode::WorldSpace}});
    });
    r.Field("planeDistance", &Canvas::planeDistance);
    r.Field("sortingOrder", &Canvas::sortingOrder);
    r.Field("overrideSorting", &Canvas::overrideSorting);
    r.Field("scaleFactor", &Canvas::scaleFactor);
}

}  // namespace engine
