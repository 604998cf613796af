#pragma once
// Fits its RectTransform to the device's safe area (engine::Platform::SafeArea): the anchors
// become the safe area's share of the screen, anchoredPosition and sizeDelta zero. With
// applyBottom false the rect reaches the screen's bottom edge (likewise applyTop, applyLeft,
// applyRight). Applied at creation and again whenever the screen or the safe area changes.
#include <glm/glm.hpp>
#include <utility>

#include "engine/core/Component.h"
#include "engine/platform/Platform.h"

namespace engine {

class SafeArea : public Component {
public:
    bool applyBottom = true, applyTop = true, applyLeft = true, applyRight = true;

    void Apply();
    // Anchor min and max of `safe` on a screen of `width` by `height` pixels; an empty screen
    // gives the whole rect (0,0)-(1,1).
    static std::pair<glm::vec2, glm::vec2> Anchors(const ScreenRect& safe, int width, int height, bool applyBottom = true,
                                                   bool applyTop = true, bool applyLeft = true, bool applyRight = true);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    ScreenRect applied_{};
    int width_ = -1, height_ = -1;
};

}  // namespace engine
