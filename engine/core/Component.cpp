/*
 * Passes a component's calls on to its owner, the engine and the type registry, and turns changes
 * of its enabled flag into the engine's create, enable and disable steps.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace engine {

Component::~Component() { Kill(); }

Transform& Component::GetTransform() const { return owner_->GetTransform(); }
const std::string& Component::Name() const { return owner_->Name(); }

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroying_ && owner_ && owner_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Engine& e = Engine::Current();
    // Without an owner, or while the engine is building, only the flag is stored.
    if (!owner_ || e.IsBuilding()) return;
    if (enabled) {
        if (owner_->ActiveInHierarchy() && !destroying_) {
            if (!created_) e.CreateComponent(*this);
            // Creation comes before the first enable. Both flags are read again here, as creating
            // may have changed them.
            if (enabled_ && !live_) e.EnableComponent(*this);
        }
    } else if (live_) {
        e.DisableComponent(*this);
    }
}

void Component::Invoke(std::string_view method, float seconds) {
    Engine::Current().ScheduleInvoke(*this, std::string(method), seconds);
}
void Component::CancelInvoke() { Engine::Current().CancelInvokes(*this, {}); }
void Component::CancelInvoke(std::string_view method) {
    // The overload above passes an empty name to cancel everything, so an empty one is dropped
    // here.
    if (!method.empty()) Engine::Current().CancelInvokes(*this, method);
}
bool Component::IsInvoking(std::string_view method) const {
    return Engine::Current().HasInvoke(*this, method);
}

bool Component::CallMethod(std::string_view method, const MethodArg& arg) {
    // typeid gives the object's most derived type, so the subclass's own entry is looked up.
    const ComponentTypeInfo* info = ComponentRegistry::Get().FindByType(typeid(*this));
    if (!info) return false;
    const MethodInfo* m = info->FindMethod(method);
    if (!m) return false;
    m->call(*this, arg);
    return true;
}

std::string_view Component::TypeName() const {
    const ComponentTypeInfo* info = ComponentRegistry::Get().FindByType(typeid(*this));
    return info ? std::string_view(info->name) : std::string_view();
}

}  // namespace engine
