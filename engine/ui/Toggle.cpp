#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRefs.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::Members() const {
    std::vector<Toggle*> out;
    for (Toggle* t : const_cast<GameObject&>(Owner()).GetComponentsInChildren<Toggle>(true))
        if (t->Group() == this) out.push_back(t);
    return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Members())
        if (t->IsOn() && t->IsActiveAndEnabled()) out.push_back(t);
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle& on) {
    for (Toggle* t : Members())
        if (t != &on) t->SetIsOn(false);
}

ToggleGroup* Toggle::Group() const {
    if (groupPath.empty()) return nullptr;
    Transform* parent = GetTransform().Parent();
    Transform* t = !parent ? nullptr : groupPath == "." ? parent : parent->Find(groupPath);
    return t ? t->Owner().GetComponent<ToggleGroup>() : nullptr;
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    UpdateGraphic();
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    UpdateGraphic();
    if (on)
        if (ToggleGroup* g = Group()) g->NotifyToggleOn(*this);
    onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!interactable || !IsActiveAndEnabled()) return;
    // A tap cannot switch off the last toggle of a group that must keep one on.
    if (isOn_)
        if (ToggleGroup* g = Group(); g && !g->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

void Toggle::UpdateGraphic() {
    if (graphicPath.empty()) return;
    if (Graphic* g = FindByPath<Graphic>(*this, graphicPath)) g->SetEnabled(isOn_);
}

void Toggle::OnCreate() { UpdateGraphic(); }

ENGINE_COMPONENT(ToggleGroup, "ToggleGroup") { r.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

ENGINE_COMPONENT(Toggle, "Toggle") {
    r.Field("interactable", &Toggle::interactable);
    r.Custom("isOn", [](Toggle& t, const nlohmann::json& j, FieldContext*) { t.SetIsOnWithoutNotify(j.get<bool>()); });
    r.Field("graphic", &Toggle::graphicPath);
    r.Field("group", &Toggle::groupPath);
}

}  // namespace engine
