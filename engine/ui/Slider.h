#pragma once
// A value between minValue and maxValue (0..1 by default), shown by `fillRect` (a child path)
// whose anchorMax.x follows the normalised value. Values are clamped (NaN reads as minValue);
// onValueChanged fires on every change, from the pointer or from code, only when the value differs.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Slider : public Component, public PointerDownReceiver, public PointerDragReceiver {
public:
    bool interactable = true;
    bool wholeNumbers = false;
    std::string fillRectPath;
    Event<float> onValueChanged;

    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    float Value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float n);

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;

protected:
    void OnCreate() override;

private:
    float Clamp(float v) const;
    void UpdateVisuals();
    void FromPointer(const PointerEvent& e);
    float min_ = 0, max_ = 1, value_ = 0;
};

}  // namespace engine
