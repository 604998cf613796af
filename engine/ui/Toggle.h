#pragma once
// An on/off switch. A click flips it; onValueChanged fires whenever the value changes,
// from a click or from code (SetIsOn), and only when the new value differs.
// `graphic` (a child path; "" for none) names the mark shown while on.
// Toggles in one ToggleGroup (found on the object at `group`, a path from the toggle's parent)
// are exclusive: turning one on turns the others off.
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
    std::vector<Toggle*> ActiveToggles() const;
    void NotifyToggleOn(Toggle& toggle);

private:
    friend class Toggle;
    std::vector<Ref<Toggle>> toggles_;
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
    void OnEnable() override;

private:
    void UpdateGraphic();
    bool isOn_ = false;
};

}  // namespace engine
