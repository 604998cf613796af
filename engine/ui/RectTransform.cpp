/*
 * Lays UI rects out against their parents, writes the result to each object's Transform, converts
 * between screen points and rects, and finds UI objects by name. Place does the arithmetic;
 * Refresh brings the ancestors up to date before placing this rect, and RefreshTree goes on down
 * through the children. Setters other than SetLayout refresh before they change a setting, so that
 * a Transform moved by hand is first taken into anchoredPosition_ under the old settings, and
 * finish with AfterChange, which places the subtree again. rect_ is in pivot-relative units, so a
 * parent's rect_ can be used directly as its children's frame.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/JsonTypes.h"

namespace engine {

RectTransform* RectTransform::ParentRect() const {
    Transform* p = GetTransform().Parent();
    return p ? p->Owner().GetComponent<RectTransform>() : nullptr;
}

// The point of the parent's anchor box at this rect's own pivot fraction. With a parent from x =
// -100 to 100, anchors 0 to 1 and pivot 0.25, a is 0.25 and the reference x is -100 + 200 * 0.25 =
// -50.
glm::vec2 RectTransform::AnchorReference(const UiRect& parent) const {
    glm::vec2 a = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return parent.Min() + parent.Size() * a;
}

// True means the canvas has taken over this rect, so callers must not run Place on it and
// overwrite what the canvas set.
bool RectTransform::DrivenByCanvas() {
    Canvas* c = GetComponent<Canvas>();
    return c && c->DriveRootRect(*this);
}

void RectTransform::Refresh() {
    if (DrivenByCanvas()) return;
    // Without a parent rect the frame is empty at the origin: the size is then sizeDelta_ alone
    // and the position anchoredPosition_ alone.
    UiRect parent{};
    if (RectTransform* p = ParentRect()) {
        // Ancestors go first because Place needs the parent's final rect. The climb ends at a rect
        // without a parent rect or at one its canvas drives.
        p->Refresh();
        parent = p->rect_;
    }
    Place(parent);
}

void RectTransform::Place(const UiRect& parent) {
    // Example on one axis: parent size 200, anchors 0.25 to 0.75 and sizeDelta 10 give 200 * 0.5 +
    // 10 = 110; with pivot 0.5 the rect then starts at -55.
    glm::vec2 size = parent.Size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    glm::vec2 ref = AnchorReference(parent);
    Transform& t = GetTransform();
    glm::vec3 lp = t.LocalPosition();
    // Someone moved the Transform since we last placed it: the move wins.
    if (hasWritten_ && (lp.x != written_.x || lp.y != written_.y)) anchoredPosition_ = glm::vec2(lp) - ref;
    glm::vec2 want = ref + anchoredPosition_;
    // After a hand move, want comes back to about the position the Transform already has, so the
    // move is kept. The write is skipped when x and y already match, and z is passed through
    // untouched.
    if (want.x != lp.x || want.y != lp.y) t.SetLocalPosition({want.x, want.y, lp.z});
    // Remembered so that the next Place can tell a move made by someone else from its own write.
    written_ = want;
    hasWritten_ = true;
}

void RectTransform::RefreshTree() {
    Refresh();
    RefreshChildren();
}

void RectTransform::RefreshChildren() {
    // Each child is placed in this rect as it now stands: a subtree costs one placing per node.
    for (Transform* child : GetTransform().Children()) {
        RectTransform* rt = child->Owner().GetComponent<RectTransform>();
        // The walk stops at a child without a RectTransform. This matches ParentRect, which looks
        // at the direct parent only, so a rect below such a child does not depend on this one.
        if (!rt) continue;
        // Place rather than Refresh: the parent is already current, and Refresh would climb to the
        // top again for each node.
        if (!rt->DrivenByCanvas()) rt->Place(rect_);
        rt->RefreshChildren();
    }
}

// Positions are updated at once; a layout pass is requested only when the caller says that the
// size may have changed.
void RectTransform::AfterChange(bool sizeChanged) {
    RefreshTree();
    if (sizeChanged) Canvas::MarkLayoutDirty();
}

glm::vec2 RectTransform::AnchoredPosition() {
    Refresh();
    return anchoredPosition_;
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
    // Needed before the anchors change: otherwise Place would measure a pending hand move from the
    // new anchor reference and store a different anchoredPosition_.
    Refresh();
    anchorMin_ = v;
    AfterChange(true);
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
    Refresh();
    anchorMax_ = v;
    AfterChange(true);
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    Refresh();
    anchorMin_ = min;
    anchorMax_ = max;
    AfterChange(true);
}
// anchoredPosition_ is kept, so the rectangle shifts around its pivot. With both anchors at one
// point, size 100 and pivot going from 0.5 to 0, the pivot stays put and the rect goes from
// -50..50 to 0..100.
void RectTransform::SetPivot(glm::vec2 v) {
    Refresh();
    pivot_ = v;
    AfterChange(true);
}
void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    Refresh();
    anchoredPosition_ = v;
    AfterChange(false);
}
void RectTransform::SetSizeDelta(glm::vec2 v) {
    Refresh();
    // Setting the same size again asks for no layout pass.
    bool changed = v != sizeDelta_;
    sizeDelta_ = v;
    AfterChange(changed);
}

void RectTransform::SetLayout(const RectLayout& l) {
    anchorMin_ = l.anchorMin;
    anchorMax_ = l.anchorMax;
    pivot_ = l.pivot;
    anchoredPosition_ = l.anchoredPosition;
    sizeDelta_ = l.sizeDelta;
    // Makes the next Place skip the hand-move check, so the Transform's old position cannot
    // replace the anchoredPosition just given. rect_ keeps its old value until that refresh.
    hasWritten_ = false;
    Canvas::MarkLayoutDirty();
}

// offsetMin = anchoredPosition - sizeDelta * pivot; offsetMax = anchoredPosition + sizeDelta * (1 - pivot)
glm::vec2 RectTransform::OffsetMin() {
    Refresh();
    return anchoredPosition_ - sizeDelta_ * pivot_;
}
glm::vec2 RectTransform::OffsetMax() {
    Refresh();
    return anchoredPosition_ + sizeDelta_ * (glm::vec2(1) - pivot_);
}
void RectTransform::SetOffsetMin(glm::vec2 v) {
    // Moves the lower left edges and leaves the upper right ones where they are. With size 100,
    // pivot 0.5 and position 0, OffsetMin is -50; setting -30 gives offset 20, size 80 and
    // position 10, and OffsetMax is still 10 + 40 = 50.
    glm::vec2 offset = v - OffsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += offset * (glm::vec2(1) - pivot_);
    AfterChange(true);
}
void RectTransform::SetOffsetMax(glm::vec2 v) {
    // The mirror case, with the lower left fixed. From the same start, setting 70 gives offset 20,
    // size 120 and position 10, so OffsetMin stays at 10 - 60 = -50.
    glm::vec2 offset = v - OffsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += offset * pivot_;
    AfterChange(true);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Refresh();
    UiRect parent{};
    if (RectTransform* p = ParentRect()) parent = p->rect_;
    float parentSize = axis == 0 ? parent.width : parent.height;
    // Solves Place's size formula for sizeDelta. With a parent of 400, anchors 0 to 1 and a wanted
    // size of 300, sizeDelta becomes -100.
    sizeDelta_[axis] = size - parentSize * (anchorMax_[axis] - anchorMin_[axis]);
    AfterChange(true);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    Refresh();
    int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
    // y grows upwards, so Top and Right are the edges at anchor 1.
    bool end = edge == RectEdge::Top || edge == RectEdge::Right;
    float anchor = end ? 1.0f : 0.0f;
    anchorMin_[axis] = anchor;
    anchorMax_[axis] = anchor;
    sizeDelta_[axis] = size;
    // The position is that of the pivot, so the pivot's share of the size is added to the inset.
    // With inset 10, size 50 and pivot 0.5, Left gives 10 + 25 = 35 and Right gives -10 - 25 =
    // -35, which puts the right edge 10 inside the parent's.
    anchoredPosition_[axis] = end ? -inset - size * (1 - pivot_[axis]) : inset + size * pivot_[axis];
    AfterChange(true);
}

UiRect RectTransform::Rect() {
    Refresh();
    return rect_;
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() {
    // Has to precede TransformPoint, as it may move the Transform that the corners go through.
    Refresh();
    const Transform& t = GetTransform();
    glm::vec2 mn = rect_.Min(), mx = rect_.Max();
    return {t.TransformPoint({mn.x, mn.y, 0}), t.TransformPoint({mn.x, mx.y, 0}),
            t.TransformPoint({mx.x, mx.y, 0}), t.TransformPoint({mx.x, mn.y, 0})};
}

Canvas* RectTransform::GetCanvas() const {
    for (Transform* t = &GetTransform(); t; t = t->Parent())
        if (Canvas* c = t->Owner().GetComponent<Canvas>(); c && c->Enabled()) return c;
    return nullptr;
}

UiRect RectTransform::ScreenRect() {
    Canvas* c = GetCanvas();
    if (!c) return {};
    Camera* cam = c->EventCamera();
    auto corners = GetWorldCorners();
    // Starts inverted, so that the first corner sets both bounds. A rotated rect gives the box
    // around its corners, which is larger than the rect itself.
    glm::vec2 mn{INFINITY, INFINITY}, mx{-INFINITY, -INFINITY};
    for (auto& w : corners) {
        glm::vec2 s = RectTransformUtility::WorldToScreenPoint(cam, w);
        mn = glm::min(mn, s);
        mx = glm::max(mx, s);
    }
    return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

void RectTransform::OnCreate() { Refresh(); }
void RectTransform::OnEnable() { Canvas::MarkLayoutDirty(); }
void RectTransform::OnDisable() { Canvas::MarkLayoutDirty(); }

namespace RectTransformUtility {

glm::vec2 WorldToScreenPoint(const Camera* camera, const glm::vec3& world) {
    if (!camera) return {world.x, world.y};
    return glm::vec2(camera->WorldToScreenPoint(world));
}

// Intersects a ray with the plane of the rect, not with the rect itself, so points beyond its
// edges succeed too. On false, outWorld is left unchanged.
bool ScreenPointToWorldPointInRectangle(RectTransform& rect, glm::vec2 screen, const Camera* camera,
                                        glm::vec3& outWorld) {
    rect.Refresh();
    const Transform& t = rect.GetTransform();
    glm::vec3 origin, dir;
    if (camera) {
        Ray ray = camera->ScreenPointToRay(screen);
        origin = ray.origin;
        dir = ray.direction;
    } else {
        // Without a camera the ray runs along z through the screen point, since world x and y are
        // then pixels.
        origin = {screen.x, screen.y, -1e6f};
        dir = {0, 0, 1};
    }
    glm::vec3 normal = t.Rotation() * glm::vec3(0, 0, 1);
    float denom = glm::dot(dir, normal);
    // The ray runs (almost) parallel to the plane, and the division below would blow up.
    if (std::abs(denom) < 1e-8f) return false;
    float dist = glm::dot(t.Position() - origin, normal) / denom;
    // With a camera a negative distance lies behind the ray's start and is no hit. Without one the
    // start is only a reference point, so either direction counts.
    if (camera && dist < 0) return false;
    outWorld = origin + dir * dist;
    return true;
}

bool ScreenPointToLocalPointInRectangle(RectTransform& rect, glm::vec2 screen, const Camera* camera,
                                        glm::vec2& outLocal) {
    glm::vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    outLocal = glm::vec2(rect.GetTransform().InverseTransformPoint(world));
    return true;
}

bool RectangleContainsScreenPoint(RectTransform& rect, glm::vec2 screen, const Camera* camera) {
    glm::vec2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local)) return false;
    // Both the point and the rect are pivot-relative, and points exactly on an edge count as
    // inside.
    return rect.Rect().Contains(local);
}

bool TryGetScreenCenter(GameObject& object, glm::vec2& outScreen) {
    auto* rt = object.GetComponent<RectTransform>();
    if (!rt || !rt->GetCanvas()) return false;
    // Goes before the rect is read, so that the centre reflects pending layout changes.
    Canvas::UpdateIfDirty();
    Canvas* c = rt->GetCanvas();
    UiRect r = rt->Rect();
    glm::vec3 world = rt->GetTransform().TransformPoint({r.Center().x, r.Center().y, 0});
    outScreen = WorldToScreenPoint(c->EventCamera(), world);
    return true;
}

namespace {
// The first active object named `name` below `t` (depth first, `t` itself excluded).
Transform* FindActiveDescendant(Transform& t, std::string_view name) {
    for (Transform* child : t.Children()) {
        // An inactive object hides its whole subtree from the search.
        if (!child->Owner().ActiveInHierarchy()) continue;
        if (child->Owner().Name() == name) return child;
        if (Transform* deeper = FindActiveDescendant(*child, name)) return deeper;
    }
    return nullptr;
}
// Follows a path whose every name is a descendant of the one before.
Transform* FindActiveDescendants(Transform& t, std::string_view path) {
    Transform* cur = &t;
    while (cur && !path.empty()) {
        auto slash = path.find('/');
        // With no slash left, substr(0, npos) takes the entire remainder. An empty path skips the
        // loop and returns the starting object.
        cur = FindActiveDescendant(*cur, path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return cur;
}
}  // namespace

GameObject* FindUiObject(std::string_view path) {
    if (path.empty()) return nullptr;
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Depth first below each root canvas, canvases in draw order from the top.
    auto canvases = Canvas::SortingCanvasesInDrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* c = *it;
        // Nested canvases are reached by walking down from their root.
        if (!c->IsRootCanvas()) continue;
        GameObject* found = nullptr;
        // The lambda is passed to itself because it cannot name itself for recursion.
        auto walk = [&](auto& self, Transform& t) -> void {
            if (found || !t.Owner().ActiveInHierarchy()) return;
            if (t.Owner().Name() == head) {
                Transform* target = FindActiveDescendants(t, rest);
                // When the rest of the path is not found below this match, the walk goes on, so a
                // later object of the same name can still satisfy the path.
                if (target && target->Owner().ActiveInHierarchy()) {
                    found = &target->Owner();
                    return;
                }
            }
            for (Transform* child : t.Children()) self(self, *child);
        };
        walk(walk, c->GetTransform());
        if (found) return found;
    }
    return nullptr;
}

}  // namespace RectTransformUtility

namespace {
// Wraps a change to one setting as a field reader: copy all settings, change one, store them all.
// Going through SetLayout lets loaded values win over the Transform's position.
template <class F>
auto LayoutField(F apply) {
    return [apply](RectTransform& t, const nlohmann::json& j, FieldContext*) {
        RectLayout l = t.Layout();
        apply(l, j);
        t.SetLayout(l);
    };
}
}  // namespace

ENGINE_COMPONENT(RectTransform, "RectTransform") {
    r.Custom("anchorMin", LayoutField([](RectLayout& l, const nlohmann::json& j) { l.anchorMin = j.get<glm::vec2>(); }));
    r.Custom("anchorMax", LayoutField([](RectLayout& l, const nlohmann::json& j) { l.anchorMax = j.get<glm::vec2>(); }));
    r.Custom("pivot", LayoutField([](RectLayout& l, const nlohmann::json& j) { l.pivot = j.get<glm::vec2>(); }));
    r.Custom("anchoredPosition",
             LayoutField([](RectLayout& l, const nlohmann::json& j) { l.anchoredPosition = j.get<glm::vec2>(); }));
    r.Custom("sizeDelta", LayoutField([](RectLayout& l, const nlohmann::json& j) { l.sizeDelta = j.get<glm::vec2>(); }));
    // Edges from the anchor box (use after "pivot"): they set sizeDelta and anchoredPosition.
    r.Custom("offsetMin", LayoutField([](RectLayout& l, const nlohmann::json& j) {
                 // Same arithmetic as SetOffsetMin, on the copied settings. From the defaults
                 // (size 100, pivot 0.5), offsetMin 0 gives size 50 and position 25; offsetMax 0
                 // then gives size 0 and position 0, so the rect fills its anchor box exactly.
                 glm::vec2 offset = j.get<glm::vec2>() - (l.anchoredPosition - l.sizeDelta * l.pivot);
                 l.sizeDelta -= offset;
                 l.anchoredPosition += offset * (glm::vec2(1) - l.pivot);
             }));
    r.Custom("offsetMax", LayoutField([](RectLayout& l, const nlohmann::json& j) {
                 glm::vec2 offset = j.get<glm::vec2>() - (l.anchoredPosition + l.sizeDelta * (glm::vec2(1) - l.pivot));
                 l.sizeDelta += offset;
                 l.anchoredPosition += offset * l.pivot;
             }));
}

}  // namespace engine
