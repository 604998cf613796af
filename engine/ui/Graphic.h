#pragma once
// The base of everything a canvas draws: a colour (tweens and animators fade it through
// ColorTarget) and whether it catches the pointer (raycastTarget). A graphic is hit where its
// rectangle lies under the pointer.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;
struct UiDrawItem;

class Graphic : public Component, public ColorTarget {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    Color GetColor() const override { return color; }
    void SetColor(const Color& c) override { color = c; }
    // A multiplier on top of the colour (a button's press tint); white leaves it.
    Color Tint() const { return tint_; }
    void SetTint(const Color& c) { tint_ = c; }
    Color DrawColor() const { return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a}; }

    RectTransform* GetRectTransform() const;
    Canvas* GetCanvas() const;
    // Whether the pointer at `screen` (seen through `camera`, null for overlays) hits this graphic.
    virtual bool HitTest(glm::vec2 screen, const Camera* camera) const;
    // Fills the draw items of this graphic (none when it draws nothing).
    virtual void Populate(std::vector<UiDrawItem>& out) const = 0;
    // Layout sizes this graphic asks for (axis 0 width, 1 height); negative means no preference.
    virtual float PreferredSize(int axis) const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Color tint_{1, 1, 1, 1};
};

}  // namespace engine
