#pragma once
// Layout of UI rects.
//   LayoutElement         overrides the min / preferred / flexible sizes its object reports
//                         (negative leaves a value alone), or takes it out of layout.
//   Horizontal/VerticalLayoutGroup  places the active children in a row or column: padding,
//                         spacing, childAlignment, and per axis whether the group sets the
//                         children's sizes (childControl...) and whether they share spare room
//                         (childForceExpand...). Inactive children take no room.
//   ContentSizeFitter     sizes its rect to its preferred size on the chosen axes.
// A pass runs when the UI asks for one (see Canvas::MarkLayoutDirty), on
// Canvas::ForceUpdateCanvases and on LayoutRebuilder::ForceRebuildLayoutImmediate.
#include "engine/core/Component.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

class LayoutGroup : public Component {
public:
    Padding padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = true, childForceExpandHeight = true;
    bool reverseArrangement = false;

    // The group's own sizes along an axis, from its children.
    float MinSize(int axis);
    float PreferredSize(int axis);
    float FlexibleSize(int axis);
    // Places and sizes the children along one axis.
    void SetChildrenAlongAxis(int axis);

protected:
    explicit LayoutGroup(bool vertical) : vertical_(vertical) {}
    void OnEnable() override;
    void OnDisable() override;

private:
    float Total(int axis, int which);
    bool vertical_;
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

class ContentSizeFitter : public Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void SetLayoutAlongAxis(int axis);

protected:
    void OnEnable() override;
};

// What a rect asks of a layout: the largest of its layout sources (graphics, groups) with a
// LayoutElement's overrides on top.
namespace LayoutUtility {
float GetMinSize(RectTransform& rect, int axis);
float GetPreferredSize(RectTransform& rect, int axis);
float GetFlexibleSize(RectTransform& rect, int axis);
bool IgnoresLayout(RectTransform& rect);
}  // namespace LayoutUtility

}  // namespace engine
