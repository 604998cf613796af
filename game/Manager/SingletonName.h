#pragma once
// What both singleton bases share: the name of the object a base makes, and the look-up that
// finds the registered instance, else one in the loaded scenes, else (when allowed) a new one.
#include <cxxabi.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <cstdlib>
#include <string>
#include <typeinfo>

namespace game::detail {

inline std::string ManagerObjectName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : type.name();
    std::free(demangled);
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// The registered instance while it lives; else the first active T in the loaded scenes (which
// becomes the registered one); else, with `mayCreate`, a new object with a T. Null when no
// engine runs or it is shutting down (no objects may be made then).
template <class T>
T* FindOrCreateInstance(engine::Ref<T>& registered, bool mayCreate) {
    if (T* t = registered.Get()) return t;
    engine::Engine* e = engine::Engine::TryCurrent();
    if (!e || e->IsShuttingDown()) return nullptr;
    // An object found here may not have run its creation hook yet (its scene is still running
    // hooks); that hook finds it registered.
    if (T* found = e->template FindFirstObjectOfType<T>()) {
        registered = found;
        return found;
    }
    if (!mayCreate) return nullptr;
    auto* obj = engine::GameObject::Create(ManagerObjectName(typeid(T)));
    T* created = obj->template AddComponent<T>();
    if (!registered) registered = created;  // inside a build scope its hook runs later
    return created;
}

}  // namespace game::detail
