#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRefs.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& t : toggles_)
        if (t && t->IsOn() && t->IsActiveAndEnabled()) out.push_back(t.Get());
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle& on) {
    for (auto& t : std::vector<Ref<Toggle>>(toggles_))
        if (t && t.Get() != &on) t->SetIsOn(false);
}

ToggleGroup* Toggle::Group() const {
    if (groupPath.empty()) return nullptr;
    Transform* parent = GetTransform().Parent();
    Transform* t = parent ? parent->Find(groupPath) : nullptr;
    if (!t && parent && groupPath == "..") t = parent;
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

void Toggle::OnEnable() {
    if (ToggleGroup* g = Group()) {
        bool known = false;
        for (auto& t : g->toggles_) known = known || t.Get() == this;
        if (!known) g->toggles_.push_back(this);
    }
}

ENGINE_COMPONENT(ToggleGroup, "ToggleGroup") { r.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

ENGINE_COMPONENT(Toggle, "Toggle") {
    r.Field("interactable", &Toggle::interactable);
    r.Custom("isOn", [](Toggle& t, const nlohmann::json& j, FieldContext*) { t.SetIsOnWithoutNotify(j.get<bool>()); });
    r.Field("graphic", &Toggle::graphicPath);
    r.Field("group", &Toggle::groupPath);
}

}  // namespace engine
