/*
 * Measures layout groups and places their children, first along x, then along y. Measuring climbs
 * from the children: LayoutUtility asks an object's groups, graphics and LayoutElement, and a
 * group's Total asks LayoutUtility about each child it controls. ForceRebuildLayoutImmediate
 * drives it: for each axis the fitters size rectangles from the deepest up, then the groups divide
 * their size among their children from the top down. Measured sizes are not stored, so each query
 * walks the subtree again.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/JsonTypes.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

enum Which { kMin = 0, kPreferred = 1, kFlexible = 2 };

// Takes the largest answer among the active groups and, for the preferred size only, the active
// graphics. An active LayoutElement then overrides that result, even downwards: a 64 wide image
// with preferredWidth 40 measures 40. A negative element value leaves the measured size in force.
float SourceSize(RectTransform& rect, int axis, int which) {
    GameObject& o = rect.Owner();
    float best = which == kFlexible ? 0.0f : 0.0f;
    for (LayoutGroup* g : o.GetComponents<LayoutGroup>()) {
        if (!g->IsActiveAndEnabled()) continue;
        float v = which == kMin ? g->MinSize(axis) : which == kPreferred ? g->PreferredSize(axis) : g->FlexibleSize(axis);
        best = std::max(best, v);
    }
    if (which == kPreferred)
        for (Graphic* gr : o.GetComponents<Graphic>())
            if (gr->IsActiveAndEnabled()) best = std::max(best, gr->PreferredSize(axis));
    if (auto* e = o.GetComponent<LayoutElement>(); e && e->IsActiveAndEnabled()) {
        float v = which == kMin ? (axis == 0 ? e->minWidth : e->minHeight)
                  : which == kPreferred ? (axis == 0 ? e->preferredWidth : e->preferredHeight)
                                        : (axis == 0 ? e->flexibleWidth : e->flexibleHeight);
        if (v >= 0) best = v;
    }
    return best;
}

}  // namespace

namespace LayoutUtility {
float GetMinSize(RectTransform& rect, int axis) { return SourceSize(rect, axis, kMin); }
float GetPreferredSize(RectTransform& rect, int axis) {
    // A preferred size is never reported below the minimum, whichever source each came from.
    return std::max(SourceSize(rect, axis, kMin), SourceSize(rect, axis, kPreferred));
}
float GetFlexibleSize(RectTransform& rect, int axis) { return SourceSize(rect, axis, kFlexible); }
bool IgnoresLayout(RectTransform& rect) {
    auto* e = rect.GetComponent<LayoutElement>();
    // A disabled LayoutElement does not take its object out of the layout.
    return e && e->IsActiveAndEnabled() && e->ignoreLayout;
}
}  // namespace LayoutUtility

namespace {

// Measuring and placing both use this list, so they agree on which children count and in what
// order. Skipped children take no room and no spacing.
std::vector<RectTransform*> LayoutChildren(const Component& group, bool reverse) {
    std::vector<RectTransform*> out;
    for (Transform* t : group.GetTransform().Children()) {
        if (!t->Owner().ActiveInHierarchy()) continue;
        auto* rt = t->Owner().GetComponent<RectTransform>();
        if (!rt || LayoutUtility::IgnoresLayout(*rt)) continue;
        out.push_back(rt);
    }
    if (reverse) std::reverse(out.begin(), out.end());
    return out;
}

struct ChildSizes {
    float min, preferred, flexible;
};

}  // namespace

// Sum along the group's own axis, the largest across the other.
float LayoutGroup::Total(int axis, int which) {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    // True when the axis runs across the group: the width of a column or the height of a row.
    bool across = vertical_ != (axis == 1);
    auto children = LayoutChildren(*this, reverseArrangement);
    float tMin = pad, tPref = pad, tFlex = 0;
    for (RectTransform* c : children) {
        float mn, pref, flex;
        if (control) {
            mn = LayoutUtility::GetMinSize(*c, axis);
            pref = LayoutUtility::GetPreferredSize(*c, axis);
            flex = LayoutUtility::GetFlexibleSize(*c, axis);
        } else {
            // A child whose size the group doesn't control counts with its own size delta as both
            // minimum and preferred.
            mn = pref = c->SizeDelta()[axis];
            flex = 0;
        }
        // Forced expansion gives a child a weight of at least 1, so it shares in any surplus.
        if (expand) flex = std::max(flex, 1.0f);
        if (across) {
            tMin = std::max(mn + pad, tMin);
            tPref = std::max(pref + pad, tPref);
            tFlex = std::max(flex, tFlex);
        } else {
            tMin += mn + spacing;
            tPref += pref + spacing;
            tFlex += flex;
        }
    }
    // The loop adds spacing after every child, one gap too many. Children of 50 and 30 with
    // spacing 10 and padding 5 + 5 come to 110, then 100.
    if (!across && !children.empty()) {
        tMin -= spacing;
        tPref -= spacing;
    }
    tPref = std::max(tMin, tPref);
    return which == kMin ? tMin : which == kPreferred ? tPref : tFlex;
}

float LayoutGroup::MinSize(int axis) { return Total(axis, kMin); }
float LayoutGroup::PreferredSize(int axis) { return Total(axis, kPreferred); }
float LayoutGroup::FlexibleSize(int axis) { return Total(axis, kFlexible); }

// Takes the group's own rectangle as given, so its size on this axis must be settled before the
// call; GroupPass sees to that by visiting parents first.
void LayoutGroup::SetChildrenAlongAxis(int axis) {
    auto* self = GetComponent<RectTransform>();
    if (!self) return;
    float size = self->Rect().Size()[axis];
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    float start = axis == 0 ? padding.left : padding.top;
    glm::vec2 frac = AnchorFraction(childAlignment);
    // Along x from the left edge; along y from the top edge.
    float align = axis == 0 ? frac.x : 1.0f - frac.y;
    bool across = vertical_ != (axis == 1);
    RectEdge edge = axis == 0 ? RectEdge::Left : RectEdge::Top;
    auto sizes = [&](RectTransform& c) {
        ChildSizes s;
        if (control) {
            s = {LayoutUtility::GetMinSize(c, axis), LayoutUtility::GetPreferredSize(c, axis),
                 LayoutUtility::GetFlexibleSize(c, axis)};
        } else {
            float v = c.SizeDelta()[axis];
            s = {v, v, 0};
        }
        if (expand) s.flexible = std::max(s.flexible, 1.0f);
        return s;
    };
    // `required` leaves out the padding. With size 200, padding 10 + 10, required 80 and centre
    // alignment, the offset is 10 + (200 - 100) * 0.5 = 60.
    auto startOffset = [&](float required) { return start + (size - (required + pad)) * align; };
    auto place = [&](RectTransform& c, float pos, float childSize) {
        if (control) {
            c.SetInsetAndSizeFromParentEdge(edge, pos, childSize);
        } else {
            // An uncontrolled child keeps its size and is aligned inside its slot: 60 in a slot of
            // 100, centred, moves in by 20.
            float own = c.SizeDelta()[axis];
            c.SetInsetAndSizeFromParentEdge(edge, pos + (childSize - own) * align, own);
        }
    };
    auto children = LayoutChildren(*this, reverseArrangement);
    if (across) {
        float inner = size - pad;
        for (RectTransform* c : children) {
            ChildSizes s = sizes(*c);
            // With size 200 and padding 20, a flexible child fills the inner 180, while one that
            // prefers 120 gets 120. A minimum of 190 wins over the inner size and overflows; the
            // inner max keeps the upper bound from falling below the lower, which std::clamp
            // requires.
            float required = std::clamp(inner, s.min, std::max(s.min, s.flexible > 0 ? size : s.preferred));
            place(*c, startOffset(required), required);
        }
        return;
    }
    float tMin = Total(axis, kMin), tPref = Total(axis, kPreferred), tFlex = Total(axis, kFlexible);
    float pos = start;
    float flexMul = 0;
    float surplus = size - tPref;
    if (surplus > 0) {
        // With nobody to take the surplus, the children move as one block by the alignment. The
        // padding is taken off because startOffset adds it again.
        if (tFlex == 0) pos = startOffset(tPref - pad);
        else flexMul = surplus / tFlex;
    }
    // Between the two totals every child shrinks by the same fraction: minimum 100, preferred 200
    // and size 150 give 0.5, halfway for each. Below the minimum total it is 0, so children keep
    // their minimum and overflow. Equal totals would divide by zero.
    float lerp = tMin != tPref ? std::clamp((size - tMin) / (tPref - tMin), 0.0f, 1.0f) : 0.0f;
    for (RectTransform* c : children) {
        ChildSizes s = sizes(*c);
        // Flexible space is handed out by weight: a surplus of 100 over a total weight of 2 gives
        // a child of weight 1 an extra 50.
        float childSize = s.min + (s.preferred - s.min) * lerp + s.flexible * flexMul;
        place(*c, pos, childSize);
        pos += childSize + spacing;
    }
}

void LayoutGroup::OnEnable() { Canvas::MarkLayoutDirty(); }
void LayoutGroup::OnDisable() { Canvas::MarkLayoutDirty(); }

void ContentSizeFitter::SetLayoutAlongAxis(int axis) {
    FitMode fit = axis == 0 ? horizontalFit : verticalFit;
    auto* rt = GetComponent<RectTransform>();
    if (fit == FitMode::Unconstrained || !rt) return;
    // The measurement covers the fitter's own object, so a group or graphic beside it decides the
    // size.
    float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis) : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis, size);
}

void ContentSizeFitter::OnEnable() { Canvas::MarkLayoutDirty(); }

namespace {
bool g_rebuilding = false;

// Children are fitted before their parent, because a parent's measurement may read the size a
// child's fitter has just set.
void FitPass(RectTransform& rt, int axis) {
    if (!rt.Owner().ActiveInHierarchy()) return;
    for (Transform* t : rt.GetTransform().Children())
        if (auto* c = t->Owner().GetComponent<RectTransform>()) FitPass(*c, axis);
    if (auto* f = rt.GetComponent<ContentSizeFitter>(); f && f->IsActiveAndEnabled()) f->SetLayoutAlongAxis(axis);
}

// Parents go before children, because each group divides up the rectangle that the group above may
// just have resized.
void GroupPass(RectTransform& rt, int axis) {
    if (!rt.Owner().ActiveInHierarchy()) return;
    for (LayoutGroup* g : rt.Owner().GetComponents<LayoutGroup>())
        if (g->IsActiveAndEnabled()) g->SetChildrenAlongAxis(axis);
    for (Transform* t : rt.GetTransform().Children())
        if (auto* c = t->Owner().GetComponent<RectTransform>()) GroupPass(*c, axis);
}
}  // namespace

bool LayoutRebuilder::IsRebuilding() { return g_rebuilding; }

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    // Only the outermost call clears the flag, so a nested rebuild doesn't end the rebuilding
    // state early.
    bool outer = !g_rebuilding;
    g_rebuilding = true;
    try {
        // Width is finished for the whole tree before height starts, so a height that depends on
        // width sees the final one.
        for (int axis = 0; axis < 2; ++axis) {
            FitPass(rect, axis);
            GroupPass(rect, axis);
        }
    } catch (...) {
        // Without this reset an exception would leave IsRebuilding true for good.
        if (outer) g_rebuilding = false;
        throw;
    }
    if (outer) g_rebuilding = false;
    rect.RefreshTree();
}

namespace {
template <class T>
void RegisterGroupFields(TypeRegistrar<T>& r) {
    r.Custom("padding", [](T& g, const nlohmann::json& j, FieldContext*) {
        if (j.is_number()) {
            float v = j.get<float>();
            g.padding = {v, v, v, v};
        } else if (j.is_array()) {  // [left, right, top, bottom]
            // An array needs all four sides, as at() throws on a shorter one; in the object form a
            // missing side reads as 0.
            g.padding = {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(), j.at(3).get<float>()};
        } else {
            g.padding = {j.value("left", 0.0f), j.value("right", 0.0f), j.value("top", 0.0f), j.value("bottom", 0.0f)};
        }
    });
    r.Custom("spacing", [](T& g, const nlohmann::json& j, FieldContext*) { g.spacing = j.get<float>(); });
    r.Custom("childAlignment", [](T& g, const nlohmann::json& j, FieldContext*) { g.childAlignment = ReadTextAnchor(j); });
    r.Custom("childControlWidth", [](T& g, const nlohmann::json& j, FieldContext*) { g.childControlWidth = j.get<bool>(); });
    r.Custom("childControlHeight", [](T& g, const nlohmann::json& j, FieldContext*) { g.childControlHeight = j.get<bool>(); });
    r.Custom("childForceExpandWidth",
             [](T& g, const nlohmann::json& j, FieldContext*) { g.childForceExpandWidth = j.get<bool>(); });
    r.Custom("childForceExpandHeight",
             [](T& g, const nlohmann::json& j, FieldContext*) { g.childForceExpandHeight = j.get<bool>(); });
    r.Custom("reverseArrangement", [](T& g, const nlohmann::json& j, FieldContext*) { g.reverseArrangement = j.get<bool>(); });
}
FitMode ReadFit(const nlohmann::json& j) {
    return ReadEnum<FitMode>(j, {{"Unconstrained", FitMode::Unconstrained}, {"MinSize", FitMode::MinSize},
                                 {"PreferredSize", FitMode::PreferredSize}});
}
}  // namespace

ENGINE_COMPONENT(HorizontalLayoutGroup, "HorizontalLayoutGroup") { RegisterGroupFields(r); }
ENGINE_COMPONENT(VerticalLayoutGroup, "VerticalLayoutGroup") { RegisterGroupFields(r); }
// Sizes below 0 count as not set, whereas 0 is a real value that overrides what was measured.
ENGINE_COMPONENT(LayoutElement, "LayoutElement") {
    r.Field("ignoreLayout", &LayoutElement::ignoreLayout);
    r.Field("minWidth", &LayoutElement::minWidth);
    r.Field("minHeight", &LayoutElement::minHeight);
    r.Field("preferredWidth", &LayoutElement::preferredWidth);
    r.Field("preferredHeight", &LayoutElement::preferredHeight);
    r.Field("flexibleWidth", &LayoutElement::flexibleWidth);
    r.Field("flexibleHeight", &LayoutElement::flexibleHeight);
}
ENGINE_COMPONENT(ContentSizeFitter, "ContentSizeFitter") {
    r.Custom("horizontalFit", [](ContentSizeFitter& f, const nlohmann::json& j, FieldContext*) { f.horizontalFit = ReadFit(j); });
    r.Custom("verticalFit", [](ContentSizeFitter& f, const nlohmann::json& j, FieldContext*) { f.verticalFit = ReadFit(j); });
}

}  // namespace engine
