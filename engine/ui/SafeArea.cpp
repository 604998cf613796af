/*
 * Turns the platform's safe area into anchors for the object's RectTransform. Apply records the
 * safe area and screen size it used, and OnUpdate compares those with the current ones, so the
 * rect is rewritten only after a change.
 */
#include "engine/ui/SafeArea.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::pair<glm::vec2, glm::vec2> SafeArea::Anchors(const ScreenRect& safe, int width, int height, bool applyBottom,
                                                  bool applyTop, bool applyLeft, bool applyRight) {
    if (width <= 0 || height <= 0) return {{0, 0}, {1, 1}};
    float w = static_cast<float>(width), h = static_cast<float>(height);
    glm::vec2 mn{applyLeft ? safe.x / w : 0.0f, applyBottom ? safe.y / h : 0.0f};
    // On a screen 1000 high, a safe area with y 50 and height 900 gives anchors 0.05 to 0.95. A
    // side that is switched off keeps 0 or 1.
    glm::vec2 mx{applyRight ? (safe.x + safe.width) / w : 1.0f, applyTop ? (safe.y + safe.height) / h : 1.0f};
    return {glm::clamp(mn, glm::vec2(0), glm::vec2(1)), glm::clamp(mx, glm::vec2(0), glm::vec2(1))};
}

void SafeArea::Apply() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Platform& p = Engine::Current().GetPlatform();
    applied_ = p.SafeArea();
    width_ = p.ScreenWidth();
    height_ = p.ScreenHeight();
    auto [mn, mx] = Anchors(applied_, width_, height_, applyBottom, applyTop, applyLeft, applyRight);
    // With no offset and no extra size, the rect is exactly its anchor box.
    rt->SetAnchoredPosition({0, 0});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchors(mn, mx);
}

void SafeArea::OnCreate() { Apply(); }

void SafeArea::OnUpdate() {
    Platform& p = Engine::Current().GetPlatform();
    if (!(p.SafeArea() == applied_) || p.ScreenWidth() != width_ || p.ScreenHeight() != height_) Apply();
}

ENGINE_COMPONENT(SafeArea, "SafeArea") {
    r.Field("applyBottom", &SafeArea::applyBottom);
    r.Field("applyTop", &SafeArea::applyTop);
    r.Field("applyLeft", &SafeArea::applyLeft);
    r.Field("applyRight", &SafeArea::applyRight);
}

}  // namespace engine
