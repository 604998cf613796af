#pragma once
// The base of every behaviour on a scene object.
//
// Hooks, in the order a component meets them:
//   OnCreate      once, when the component first finds its object active (inside AddComponent,
//                 Instantiate or SetActive(true))
//   OnEnable      each time it becomes enabled and active in the hierarchy
//   OnStart       once, in the frame's start pass before its first update
//   OnPhysicsUpdate, OnUpdate, OnLateUpdate   per frame phase while enabled and active
//   OnDisable     each time it stops being enabled and active (also before destruction)
//   OnDestroy     once, at its end-of-frame destruction, if OnCreate ran
// A component joins only the frame phases whose hook it overrides: the base hooks drop the
// component from their phase the first time they run.
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Engine;

using MethodArg = std::variant<std::monostate, int, float, std::string>;

enum PhaseBits : unsigned { kPhaseUpdate = 1, kPhaseLateUpdate = 2, kPhasePhysicsUpdate = 4 };

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& Owner() const { return *owner_; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroying() const { return destroying_; }

    template <class T>
    T* GetComponent() const;

    // Calls the registered operation `method` of this component after `seconds` of game time.
    void Invoke(std::string_view method, float seconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;
    // Calls the registered operation `method` now; false when this type has no such operation.
    bool CallMethod(std::string_view method, const MethodArg& arg = {});

    // The registered type name ("" for unregistered types).
    std::string_view TypeName() const;

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() { phaseMask_ &= ~kPhaseUpdate; }
    virtual void OnLateUpdate() { phaseMask_ &= ~kPhaseLateUpdate; }
    virtual void OnPhysicsUpdate() { phaseMask_ &= ~kPhasePhysicsUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Engine;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;   // OnCreate ran
    bool live_ = false;      // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
    unsigned phaseMask_ = kPhaseUpdate | kPhaseLateUpdate | kPhasePhysicsUpdate;
    int phaseSlot_[3] = {-1, -1, -1};
};

}  // namespace engine
