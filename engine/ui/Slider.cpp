/*
 * Keeps a number within a range, shows it through the anchors of a fill rect and lets the pointer
 * set it. Pointer input becomes a fraction of the rect's width and goes through SetNormalizedValue
 * to SetValue, which clamps, stores, redraws and then notifies.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Registry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRefs.h"

namespace engine {

float Slider::Clamp(float v) const {
    // Tested first because std::clamp would let NaN through.
    if (std::isnan(v)) v = min_;
    // The limits are sorted, as std::clamp requires, so a range with min above max works too.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetMinValue(float v) {
    min_ = v;
    // Brings the current value into the new range, which fires onValueChanged if the value moves.
    SetValue(value_);
}
void Slider::SetMaxValue(float v) {
    max_ = v;
    SetValue(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    float c = Clamp(v);
    if (c == value_) return;
    value_ = c;
    UpdateVisuals();
    // Comes last, so listeners see the new value and fill already in place.
    onValueChanged.Invoke(value_);
}

// An empty range reads as 0 instead of dividing by zero.
float Slider::NormalizedValue() const { return max_ == min_ ? 0.0f : (value_ - min_) / (max_ - min_); }
void Slider::SetNormalizedValue(float n) { SetValue(min_ + (max_ - min_) * std::clamp(n, 0.0f, 1.0f)); }

void Slider::UpdateVisuals() {
    if (fillRectPath.empty()) return;
    if (auto* fill = FindByPath<RectTransform>(*this, fillRectPath)) {
        // Only the x anchors are driven; the fill keeps its own y anchors.
        fill->SetAnchors({0, fill->AnchorMin().y}, {NormalizedValue(), fill->AnchorMax().y});
    }
}

void Slider::FromPointer(const PointerEvent& e) {
    if (!interactable || !IsActiveAndEnabled()) return;
    auto* rt = GetComponent<RectTransform>();
    glm::vec2 local;
    if (!rt || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, e.position, e.camera, local)) return;
    UiRect r = rt->Rect();
    // With r.x = -100 and width 200, a local x of 50 gives 0.75. Points beyond the ends are
    // clamped to 0 or 1.
    if (r.width > 0) SetNormalizedValue((local.x - r.x) / r.width);
}

void Slider::OnPointerDown(const PointerEvent& e) { FromPointer(e); }
void Slider::OnPointerDrag(const PointerEvent& e) { FromPointer(e); }
void Slider::OnCreate() { UpdateVisuals(); }

ENGINE_COMPONENT(Slider, "Slider") {
    r.Field("interactable", &Slider::interactable);
    r.Field("wholeNumbers", &Slider::wholeNumbers);
    r.Field("fillRect", &Slider::fillRectPath);
    r.Custom("minValue", [](Slider& s, const nlohmann::json& j, FieldContext*) { s.SetMinValue(j.get<float>()); });
    r.Custom("maxValue", [](Slider& s, const nlohmann::json& j, FieldContext*) { s.SetMaxValue(j.get<float>()); });
    r.Custom("value", [](Slider& s, const nlohmann::json& j, FieldContext*) { s.SetValueWithoutNotify(j.get<float>()); });
    r.Method("SetValue", &Slider::SetValue);
}

}  // namespace engine
