#pragma once
// Component types by name: how to make one, the settings a template may give it, and the
// operations that can be called by name (delayed calls, animation events, bound controls).
//
//   // engine/ui/Button.cpp
//   ENGINE_COMPONENT(Button, "Button") { r.Field("interactable", &Button::interactable); }
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// What a template reader offers a field while it reads one object's settings (references to
// other objects of the same template, the asset store). Defined by the assets module.
struct FieldContext;

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, FieldContext*)> read;
};

struct MethodInfo {
    std::string name;
    std::function<void(Component&, const MethodArg&)> call;
};

struct ComponentTypeInfo {
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::optional<std::type_index> base;  // a registered base whose fields and methods apply too

    const MethodInfo* FindMethod(std::string_view method) const;
    const FieldInfo* FindField(std::string_view field) const;
};

class ComponentRegistry {
public:
    static ComponentRegistry& Get();
    const ComponentTypeInfo* FindByName(std::string_view name) const;
    const ComponentTypeInfo* FindByType(const std::type_info& type) const;
    const ComponentTypeInfo* FindByType(std::type_index type) const;
    ComponentTypeInfo& Add(ComponentTypeInfo info);
    std::vector<std::string> Names() const;

private:
    std::map<std::string, ComponentTypeInfo, std::less<>> byName_;
    std::unordered_map<std::type_index, std::string> byType_;
};

// Passed to a component's registration block.
template <class T>
class TypeRegistrar {
public:
    explicit TypeRegistrar(ComponentTypeInfo& info) : info_(info) {}

    // A setting read from the template with nlohmann::json's conversions.
    template <class F>
    TypeRegistrar& Field(std::string name, F T::*member) {
        info_.fields.push_back({std::move(name), [member](Component& c, const nlohmann::json& j,
                                                          FieldContext*) {
                                    static_cast<T&>(c).*member = j.template get<F>();
                                }});
        return *this;
    }
    // A setting read by hand (references, assets, shapes).
    TypeRegistrar& Custom(std::string name,
                          std::function<void(T&, const nlohmann::json&, FieldContext*)> read) {
        info_.fields.push_back({std::move(name), [read = std::move(read)](
                                                     Component& c, const nlohmann::json& j,
                                                     FieldContext* ctx) {
                                    read(static_cast<T&>(c), j, ctx);
                                }});
        return *this;
    }
    TypeRegistrar& Method(std::string name, void (T::*fn)()) {
        info_.methods.push_back(
            {std::move(name), [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    TypeRegistrar& Method(std::string name, void (T::*fn)(int)) {
        info_.methods.push_back({std::move(name), [fn](Component& c, const MethodArg& a) {
                                     (static_cast<T&>(c).*fn)(AsInt(a));
                                 }});
        return *this;
    }
    TypeRegistrar& Method(std::string name, void (T::*fn)(float)) {
        info_.methods.push_back({std::move(name), [fn](Component& c, const MethodArg& a) {
                                     (static_cast<T&>(c).*fn)(AsFloat(a));
                                 }});
        return *this;
    }
    TypeRegistrar& Method(std::string name, void (T::*fn)(const std::string&)) {
        info_.methods.push_back({std::move(name), [fn](Component& c, const MethodArg& a) {
                                     (static_cast<T&>(c).*fn)(AsString(a));
                                 }});
        return *this;
    }
    TypeRegistrar& Method(std::string name, std::function<void(T&, const MethodArg&)> fn) {
        info_.methods.push_back({std::move(name), [fn = std::move(fn)](Component& c,
                                                                       const MethodArg& a) {
                                     fn(static_cast<T&>(c), a);
                                 }});
        return *this;
    }
    // Fields and methods registered for `B` apply to T too.
    template <class B>
    TypeRegistrar& Base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.base = std::type_index(typeid(B));
        return *this;
    }

    static int AsInt(const MethodArg& a);
    static float AsFloat(const MethodArg& a);
    static std::string AsString(const MethodArg& a);

private:
    ComponentTypeInfo& info_;
};

template <class T>
int TypeRegistrar<T>::AsInt(const MethodArg& a) {
    if (auto* i = std::get_if<int>(&a)) return *i;
    if (auto* f = std::get_if<float>(&a)) return static_cast<int>(*f);
    return 0;
}
template <class T>
float TypeRegistrar<T>::AsFloat(const MethodArg& a) {
    if (auto* f = std::get_if<float>(&a)) return *f;
    if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
    return 0.0f;
}
template <class T>
std::string TypeRegistrar<T>::AsString(const MethodArg& a) {
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    return {};
}

template <class T>
bool RegisterComponentType(std::string name, void (*fill)(TypeRegistrar<T>&)) {
    ComponentTypeInfo info;
    info.name = std::move(name);
    info.type = std::type_index(typeid(T));
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        info.create = [] { return std::make_unique<T>(); };
    ComponentTypeInfo& stored = ComponentRegistry::Get().Add(std::move(info));
    TypeRegistrar<T> r(stored);
    fill(r);
    return true;
}

}  // namespace engine

#define ENGINE_COMPONENT_CAT2(a, b) a##b
#define ENGINE_COMPONENT_CAT(a, b) ENGINE_COMPONENT_CAT2(a, b)
// Registers component type `Type` under `NAME`; the block that follows receives `r`, a
// TypeRegistrar<Type>&. Use once per type, in its source file, at namespace scope.
#define ENGINE_COMPONENT(Type, NAME)                                                         \
    static void ENGINE_COMPONENT_CAT(RegisterFields_, __LINE__)(::engine::TypeRegistrar<Type> & r); \
    [[maybe_unused]] static const bool ENGINE_COMPONENT_CAT(registered_, __LINE__) =          \
        ::engine::RegisterComponentType<Type>(NAME, &ENGINE_COMPONENT_CAT(RegisterFields_, __LINE__)); \
    static void ENGINE_COMPONENT_CAT(RegisterFields_, __LINE__)([[maybe_unused]] ::engine::TypeRegistrar<Type> & r)
