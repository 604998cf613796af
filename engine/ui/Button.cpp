/*
 * Turns pointer events into a tint and clicks. A click runs the onClick listeners first, then the
 * calls bound by name, each looked up through the hierarchy at that moment. The tint is worked out
 * afresh in ApplyTint from the flags and the pressed state, on each pointer change and each
 * update.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/JsonTypes.h"

namespace engine {

bool InvokeBoundCall(GameObject& from, const BoundCall& call) {
    // Starts at the object itself, so the nearest component that accepts the call wins and those
    // further up are not asked.
    for (Transform* t = &from.GetTransform(); t; t = t->Parent())
        for (auto& c : t->Owner().Components())
            if (!c->IsDestroying() && c->CallMethod(call.method, call.arg)) return true;
    Log::Warning("no component above '" + from.Name() + "' has the operation '" + call.method + "'");
    return false;
}

void Button::Click() {
    if (!IsInteractable()) return;
    onClick.Invoke();
    // Runs over a copy, since a called method may change boundClicks and invalidate the iteration.
    for (const BoundCall& call : std::vector<BoundCall>(boundClicks)) InvokeBoundCall(Owner(), call);
}

void Button::ApplyTint() {
    Graphic* g = GetComponent<Graphic>();
    if (!g) return;
    // Checked first: with tinting off the tint is reset even when the button is not interactable.
    if (!tintOnPress) {
        g->SetTint({});
    } else if (!interactable) {
        g->SetTint(disabledColor);
    } else {
        g->SetTint(pressed_ ? pressedColor : Color{});
    }
}

void Button::OnPointerDown(const PointerEvent&) {
    pressed_ = true;
    ApplyTint();
}
void Button::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
    ApplyTint();
}
void Button::OnPointerClick(const PointerEvent&) { Click(); }

void Button::OnDisable() {
    // Forgets the press, so the button does not come back showing pressedColor.
    pressed_ = false;
    ApplyTint();
}

// Follows the interactable flag for the disabled tint.
void Button::OnUpdate() { ApplyTint(); }

std::vector<BoundCall> ReadBoundCalls(const nlohmann::json& j) {
    std::vector<BoundCall> out;
    for (const auto& call : j) {
        BoundCall bc;
        bc.method = call.at("method").get<std::string>();
        if (call.contains("arg")) {
            const auto& a = call["arg"];
            // The integer test must come first, as is_number also accepts integers: 2 is kept as
            // int, 2.5 as float. Any other JSON type leaves the argument at its default.
            if (a.is_number_integer()) bc.arg = a.get<int>();
            else if (a.is_number()) bc.arg = a.get<float>();
            else if (a.is_string()) bc.arg = a.get<std::string>();
        }
        out.push_back(std::move(bc));
    }
    return out;
}

ENGINE_COMPONENT(Button, "Button") {
    r.Field("interactable", &Button::interactable);
    r.Field("tintOnPress", &Button::tintOnPress);
    r.Field("pressedColor", &Button::pressedColor);
    r.Field("disabledColor", &Button::disabledColor);
    r.Custom("onClick", [](Button& b, const nlohmann::json& j, FieldContext*) {
        for (auto& bc : ReadBoundCalls(j)) b.boundClicks.push_back(std::move(bc));
    });
    r.Method("Click", &Button::Click);
}

}  // namespace engine
