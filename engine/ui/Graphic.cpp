/*
 * Supplies the defaults a graphic inherits: it finds its rectangle and canvas through the owning
 * object, tests hits against that rectangle, and marks layout dirty when switched on or off.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/JsonTypes.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::GetCanvas() const {
    RectTransform* rt = GetRectTransform();
    return rt ? rt->GetCanvas() : nullptr;
}

bool Graphic::HitTest(glm::vec2 screen, const Camera* camera) const {
    RectTransform* rt = GetRectTransform();
    return rt && RectTransformUtility::RectangleContainsScreenPoint(*rt, screen, camera);
}

// The negative answer loses to the 0 that layout measuring starts from, so it adds nothing.
float Graphic::PreferredSize(int) const { return -1.0f; }

void Graphic::OnCreate() {
    if (!GetComponent<RectTransform>()) Owner().AddComponent<RectTransform>();
}
void Graphic::OnEnable() { Canvas::MarkLayoutDirty(); }
void Graphic::OnDisable() { Canvas::MarkLayoutDirty(); }

}  // namespace engine
