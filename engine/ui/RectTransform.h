#pragma once
// The rectangle of a UI object, laid out against its parent's rectangle:
//   size            = parentSize * (anchorMax - anchorMin) + sizeDelta
//   pivot position  = lerp(parent anchor box corners, pivot) + anchoredPosition
// The object's Transform carries the result: its local x, y are the pivot's position relative
// to the parent's pivot, in the parent's rect units. Moving the Transform by hand (a tween)
// moves anchoredPosition with it, and rotation, scale and z of the Transform stay the caller's.
// A root canvas in a screen-space mode drives its own rectangle (see Canvas).
#include <array>
#include <glm/glm.hpp>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class Camera;
class Canvas;

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool operator==(const UiRect&) const = default;
};

enum class RectEdge { Left, Right, Top, Bottom };

// The settings that place a rect against its parent.
struct RectLayout {
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0, 0};
    glm::vec2 sizeDelta{100, 100};
};

class RectTransform : public Component {
public:
    glm::vec2 AnchorMin() const { return anchorMin_; }
    glm::vec2 AnchorMax() const { return anchorMax_; }
    glm::vec2 Pivot() const { return pivot_; }
    glm::vec2 AnchoredPosition();
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 v);
    void SetAnchoredPosition(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);
    // Edges relative to the anchor box corners: offsetMin = lower left, offsetMax = upper right.
    glm::vec2 OffsetMin();
    glm::vec2 OffsetMax();
    void SetOffsetMin(glm::vec2 v);
    void SetOffsetMax(glm::vec2 v);
    // Sizes one axis (0 x, 1 y) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Anchors one axis to a parent edge at `inset` from it with `size`.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // The rectangle in local units, relative to the pivot.
    UiRect Rect();
    // World corners: bottom left, top left, top right, bottom right.
    std::array<glm::vec3, 4> GetWorldCorners();
    // The rectangle on the screen in pixels (bounding box of the projected corners) through the
    // canvas this object is drawn on; nothing drawn (no canvas) gives an empty rect at 0.
    UiRect ScreenRect();
    // The canvas this rect is drawn through (nearest enabled canvas up the hierarchy), or null.
    Canvas* GetCanvas() const;

    // Recomputes this rect and writes the Transform; RefreshTree does the whole subtree.
    void Refresh();
    void RefreshTree();

    // Every setting at once, as a template gives them: anchoredPosition wins over the
    // Transform's current local position at the next refresh.
    RectLayout Layout() const { return {anchorMin_, anchorMax_, pivot_, anchoredPosition_, sizeDelta_}; }
    void SetLayout(const RectLayout& layout);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Canvas;
    RectTransform* ParentRect() const;
    void AfterChange(bool sizeChanged);
    bool DrivenByCanvas();  // a root canvas sets this rect from the screen (and just did)
    void Place(const UiRect& parent);  // this rect in its parent's, written to the Transform
    void RefreshChildren();
    glm::vec2 AnchorReference(const UiRect& parent) const;

    glm::vec2 anchorMin_{0.5f, 0.5f};
    glm::vec2 anchorMax_{0.5f, 0.5f};
    glm::vec2 pivot_{0.5f, 0.5f};
    glm::vec2 anchoredPosition_{0, 0};
    glm::vec2 sizeDelta_{100, 100};
    UiRect rect_{-50, -50, 100, 100};
    glm::vec2 written_{0, 0};
    bool hasWritten_ = false;
};

// Screen conversions of UI rectangles. A null camera means a screen-space overlay canvas,
// whose world units are screen pixels.
namespace RectTransformUtility {
// The point on the rect's plane under a screen point, in the rect's local units.
bool ScreenPointToLocalPointInRectangle(RectTransform& rect, glm::vec2 screen, const Camera* camera,
                                        glm::vec2& outLocal);
bool ScreenPointToWorldPointInRectangle(RectTransform& rect, glm::vec2 screen, const Camera* camera,
                                        glm::vec3& outWorld);
bool RectangleContainsScreenPoint(RectTransform& rect, glm::vec2 screen, const Camera* camera);
glm::vec2 WorldToScreenPoint(const Camera* camera, const glm::vec3& world);
// The centre of a UI object's rectangle on the screen (what a scripted tap aims at); false
// when the object has no RectTransform or no canvas.
bool TryGetScreenCenter(GameObject& object, glm::vec2& outScreen);
// An active UI object by a path of names ("UI_Lobby_Window/Button_Play"): the first name is
// looked for anywhere below the enabled canvases, each next one as a descendant of the one
// before. Null if none.
GameObject* FindUiObject(std::string_view path);
}  // namespace RectTransformUtility

}  // namespace engine
