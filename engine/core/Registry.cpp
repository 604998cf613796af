/*
 * Stores component types by name, with a second map from C++ type to name, so a lookup by type
 * takes two steps. Method and field lookups search the type's own list first, then climb to its
 * base, so a derived entry hides a base entry of the same name.
 */
#include "engine/core/Registry.h"

#include <stdexcept>

namespace engine {

const MethodInfo* ComponentTypeInfo::FindMethod(std::string_view method) const {
    for (auto& m : methods)
        if (m.name == method) return &m;
    if (base)
        if (auto* b = ComponentRegistry::Get().FindByType(*base)) return b->FindMethod(method);
    return nullptr;
}

const FieldInfo* ComponentTypeInfo::FindField(std::string_view field) const {
    for (auto& f : fields)
        if (f.name == field) return &f;
    if (base)
        if (auto* b = ComponentRegistry::Get().FindByType(*base)) return b->FindField(field);
    return nullptr;
}

ComponentRegistry& ComponentRegistry::Get() {
    // Built on first call, so registrations run by static initialisers work in whatever order
    // source files initialise.
    static ComponentRegistry registry;
    return registry;
}

const ComponentTypeInfo* ComponentRegistry::FindByName(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &it->second;
}

const ComponentTypeInfo* ComponentRegistry::FindByType(const std::type_info& type) const {
    return FindByType(std::type_index(type));
}

const ComponentTypeInfo* ComponentRegistry::FindByType(std::type_index type) const {
    auto it = byType_.find(type);
    if (it == byType_.end()) return nullptr;
    return FindByName(it->second);
}

ComponentTypeInfo& ComponentRegistry::Add(ComponentTypeInfo info) {
    if (byName_.count(info.name))
        throw std::logic_error("component type registered twice: " + info.name);
    byType_[info.type] = info.name;
    auto name = info.name;
    // Map nodes do not move, so the returned reference stays valid for filling in while other
    // types are added.
    return byName_.emplace(name, std::move(info)).first->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& [n, i] : byName_) out.push_back(n);
    return out;
}

}  // namespace engine
