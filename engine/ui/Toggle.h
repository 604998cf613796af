#pragma once
// An on/off switch. A click flips it; onValueChanged fires whenever the value changes,
// from a click or from code (SetIsOn), and only when the new value differs.
// `graphic` (a child path; "" for none) names the mark shown while on.
// Toggles in one ToggleGroup (found on the object at `group`, a path from the toggle's parent,
// "." for the parent itself) are exclusive: turning one on turns the others off, and a tap
// cannot turn off the last one unless the group allows it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    // The toggles below this object that name this group.
    std::vector<Toggle*> Members() const;
    std::vector<Toggle*> ActiveToggles() const;
    void NotifyToggleOn(Toggle& toggle);
};

class Toggle : public Component, public PointerClickReceiver {
public:
    bool interactable = true;
    std::string graphicPath;
    std::string groupPath;
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* Group() const;

    void OnPointerClick(const PointerEvent& e) override;

protected:
    void OnCreate() override;

private:
    void UpdateGraphic();
    bool isOn_ = false;
};

}  // namespace engine
