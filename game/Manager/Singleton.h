#pragma once
// The base of a manager that belongs to one scene (the in-game manager): the latest instance
// to be created is the registered one; nothing survives scene loads.
//
// Instance(): the registered instance while its object lives. Otherwise the first active
// object of type T in the loaded scenes is registered and returned, so a component of a
// freshly loaded scene that asks before the manager's own creation hook has run still finds
// the scene's manager. Only while `benable` holds does Instance make a new object when the
// scenes have none: the first disable of any instance (its scene being left) clears `benable`
// for good, so leaving a scene never breeds a stray manager. Callers must expect null.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/Manager/SingletonName.h"

namespace game {

template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() { return detail::FindOrCreateInstance(_instance, benable); }
    // Whether Instance may still make a new object.
    static bool IsCreationEnabled() { return benable; }

protected:
    // Registers this component, replacing any earlier instance. Subclasses call it first.
    void OnCreate() override { _instance = static_cast<T*>(this); }
    void OnDisable() final { benable = false; }

private:
    inline static engine::Ref<T> _instance;
    inline static bool benable = true;
};

}  // namespace game
