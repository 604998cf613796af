#pragma once
#include <nlohmann/json.hpp>
#include <vector>
// A button: a press and a release over the same button click it, when it is interactable and
// active. While pressed its graphic (the Graphic on its object) is tinted by pressedColor;
// while not interactable by disabledColor.
// A template can bind clicks by name: "onClick": [{"method": "OnClick_Home"}, {"method": "X", "arg": 2}]
// calls, on each click, the first component up the hierarchy from the button whose type
// registers that operation.
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Graphic;

struct BoundCall {
    std::string method;
    MethodArg arg;
};
// Calls `call` on the first component from `from` upwards that registers it; false if none.
bool InvokeBoundCall(GameObject& from, const BoundCall& call);
// Reads [{"method": "OnClick_Home", "arg": 2}, ...] as a template writes bound calls.
std::vector<BoundCall> ReadBoundCalls(const nlohmann::json& j);

class Button : public Component, public PointerDownReceiver, public PointerUpReceiver, public PointerClickReceiver {
public:
    bool interactable = true;
    bool tintOnPress = true;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Event<> onClick;
    std::vector<BoundCall> boundClicks;

    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
    // Clicks the button from code, under the same conditions as a tap.
    void Click();
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;

protected:
    void OnDisable() override;
    void OnUpdate() override;

private:
    void ApplyTint();
    bool pressed_ = false;
};

}  // namespace engine
