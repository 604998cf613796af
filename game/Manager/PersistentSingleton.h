#pragma once
// The base of the application-wide managers: one registered instance per type that lives for
// the whole run and survives every scene load.
//
// Instance(): the registered instance while its object lives; otherwise the first active
// object of type T in the loaded scenes; otherwise a new object with a T added. The instance
// registers and is marked to survive scene loads in its creation hook. A later duplicate
// destroys its own object (at the end of the frame) and skips its own creation steps:
//
//   void OnCreate() override {
//       if (!OnCreateSingleton()) return;   // a duplicate: its object is going
//       ... own creation steps ...
//   }
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/Manager/SingletonName.h"

namespace game {

template <class T>
class PersistentSingleton : public engine::Component {
public:
    // Null only when no engine runs or the engine is shutting down (no objects may be made).
    static T* Instance() { return detail::FindOrCreateInstance(_instance, true); }
    // The registered instance without searching or creating (null when there is none).
    static T* TryGetInstance() { return _instance.Get(); }

protected:
    void OnCreate() override { OnCreateSingleton(); }

    // The base rule of the creation hook. Returns true when this component is the registered
    // instance (now marked to survive scene loads), false for a duplicate, whose object is
    // destroyed at the end of the frame.
    bool OnCreateSingleton() {
        T* self = static_cast<T*>(this);
        if (!_instance || _instance.Get() == self) {
            _instance = self;
            engine::DontDestroyOnLoad(&Owner());
            return true;
        }
        engine::Destroy(&Owner());
        return false;
    }

private:
    inline static engine::Ref<T> _instance;
};

}  // namespace game
