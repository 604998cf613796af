#pragma once
// The bases of the game's UI components. `ManagedUIBase` is every screen the screen stack
// shows and hides: the stack runs its hooks in a fixed order while it enters and leaves.
#include <any>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/core/Transform.h"

namespace game {

class CustomBehaviour : public engine::Component {
public:
    // Wires a button's click to an operation of this screen or widget; a click that comes
    // after the component is gone does nothing. A missing button wires nothing.
    template <class T>
    engine::Subscription BindClick(const engine::Ref<engine::Button>& button, void (T::*handler)()) {
        if (!button) return 0;
        return button->onClick.Subscribe([self = engine::Ref<T>(static_cast<T*>(this)), handler] {
            if (self) (self.Get()->*handler)();
        });
    }

    // Waits for the end of the frame, then rebuilds the rectangle's layout at once.
    engine::Task<> CoUpdateContentSize(engine::Transform* inTargetRectTransform);
};

class UIBase : public CustomBehaviour {
public:
    virtual void OnPreEnter() {}
    virtual void OnPreExit() {}
};

class ManagedUIBase : public UIBase {
public:
    // The push request's data (empty unless the caller passed some), on every push.
    virtual void Initialize(const std::vector<std::any>& passedDatas) { (void)passedDatas; }
    virtual void OnClose() {}
    virtual engine::Task<> PlayEnterAnimation() { return engine::CompletedTask(); }
    virtual engine::Task<> PlayExitAnimation() { return engine::CompletedTask(); }
    // The device back key with this popup on top: pops it (without OnClose).
    virtual void OnBackButton();
    // Asks the screen stack to pop this screen, then runs OnClose whatever the stack said.
    void Close();
};

}  // namespace game
