#pragma once
// What a template gives a component's field reader: where the value sits (file and JSON path,
// for errors), the object being built, references to other objects of the same instance, and
// the asset store. Also the one-line registration helpers for reference fields:
//
//   ENGINE_COMPONENT(UILobby, "UILobby") {
//       BindChild(r, "mButton_Play", &UILobby::mButton_Play);     // child "Button_Play" unless given
//       RefField(r, "mTarget", &UILobby::mTarget);                // only when the template gives it
//       RefField(r, "mTiles", &UILobby::mTiles);                  // a list: ["Tile_1", "Tile_2"]
//       TemplateField(r, "mTilePrefab", &UILobby::mTilePrefab);   // "UI/Tile": loaded with this one
//       SpriteField(r, "sprite", &UILobby::sprite);               // "Icon/Icon_Wheel": atlas/sprite
//   }
//
// A reference names an object of the same instance:
//   "THIS"            the object that holds the component
//   "Button_Next"     the first descendant of that name (depth first), else the first such
//                     object anywhere in the instance of the template that declared the component
//   "Panel/Button"    a path of children from the object, else from the instance's root
//   null              no object
// For a component reference the named object must carry a component of the field's type.
// A reference that names no object, or an object without that component, fails the load.
// References are resolved once the whole tree is built and before any hook runs.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"

namespace engine {

class AssetStore;
class Template;
struct Sprite;

namespace detail {
struct TemplateBuild;
}

struct FieldContext {
public:
    // The file and the JSON path of the value being read.
    const std::string& File() const { return *file_; }
    const std::string& Path() const { return path_; }
    // The object whose component reads the field, and the root of the template instance that
    // declared the component.
    GameObject& Self() const { return *self_; }
    GameObject& Scope() const { return *scope_; }
    // True while a template is validated at load (its detached prototype is being built).
    bool IsPrototype() const;
    AssetStore& Assets() const;

    // Fails the load or the instantiation with the file and path.
    [[noreturn]] void Fail(const std::string& message) const;

    // Runs `fn` once the whole tree is built, before any hook, with this context.
    void AfterBuild(std::function<void(FieldContext&)> fn) const;

    // The object a reference names (see the top of this file), or null.
    GameObject* FindObject(std::string_view ref) const;
    // The component of type T on the object a reference names; fails when there is none.
    template <class T>
    T* FindComponent(std::string_view ref) const {
        GameObject* o = RequireObject(ref);
        if constexpr (std::is_same_v<T, GameObject>) {
            return o;
        } else {
            if (T* t = o->GetComponent<T>()) return t;
            Fail("'" + std::string(ref) + "' has no " + TypeLabel(typeid(T)) + " component");
        }
    }

    // Internal: made by the template builder.
    FieldContext(detail::TemplateBuild& build, const std::string& file, std::string path,
                 GameObject& self, GameObject& scope)
        : build_(&build), file_(&file), path_(std::move(path)), self_(&self), scope_(&scope) {}

private:
    GameObject* RequireObject(std::string_view ref) const;
    static std::string TypeLabel(const std::type_info& type);

    detail::TemplateBuild* build_;
    const std::string* file_;
    std::string path_;
    GameObject* self_;
    GameObject* scope_;
};

namespace detail {

FieldContext& RequireContext(FieldContext* ctx);

// A binding that runs when the template does not give the field.
using DefaultBinding = std::function<void(Component&, FieldContext&)>;
void AddDefaultBinding(std::type_index type, std::string field, DefaultBinding bind);
// Bindings registered for exactly this type (bases are walked by the builder).
const std::vector<std::pair<std::string, DefaultBinding>>* DefaultBindings(std::type_index type);

// "mButton_Next" -> "Button_Next"; names without the m prefix stay as they are.
std::string ChildNameForField(std::string_view field);

std::shared_ptr<const Template> LoadNestedTemplate(FieldContext& ctx, const std::string& address);
// "Atlas/Sprite" (split at the last '/'): the sprite of the loaded atlas; fails when either is
// missing.
std::shared_ptr<const Sprite> LoadSpriteReference(FieldContext& ctx, const std::string& ref);

template <class T>
void ReadRefValue(Ref<T>& target, const nlohmann::json& j, FieldContext& ctx) {
    if (j.is_null()) {
        target.Reset();
        return;
    }
    if (!j.is_string()) ctx.Fail("expected object name or path");
    ctx.AfterBuild([&target, ref = j.template get<std::string>()](FieldContext& k) {
        target = Ref<T>(k.template FindComponent<T>(ref));
    });
}

// Every T on the named object and its descendants, inactive ones included, depth first.
template <class T>
void BindListToChildren(std::vector<Ref<T>>& target, const std::string& ref, FieldContext& k) {
    GameObject* o = ref == "THIS" ? &k.Self() : k.FindObject(ref);
    if (!o) k.Fail("no object named '" + ref + "' for this list");
    target.clear();
    if constexpr (std::is_same_v<T, GameObject>) {
        target.emplace_back(o);
    } else {
        for (T* t : o->GetComponentsInChildren<T>(true)) target.emplace_back(t);
    }
}

}  // namespace detail

// A reference field, given by the template or left none.
template <class C, class T>
TypeRegistrar<C>& RefField(TypeRegistrar<C>& r, std::string name, Ref<T> C::*member) {
    return r.Custom(std::move(name), [member](C& c, const nlohmann::json& j, FieldContext* ctx) {
        detail::ReadRefValue(c.*member, j, detail::RequireContext(ctx));
    });
}

// A list of references: a JSON array of references.
template <class C, class T>
TypeRegistrar<C>& RefField(TypeRegistrar<C>& r, std::string name, std::vector<Ref<T>> C::*member) {
    return r.Custom(std::move(name), [member](C& c, const nlohmann::json& j, FieldContext* ctx) {
        FieldContext& k = detail::RequireContext(ctx);
        if (!j.is_array()) k.Fail("expected array of object names or paths");
        auto& list = c.*member;
        list.assign(j.size(), Ref<T>());
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_string()) k.Fail("expected object name or path at index " + std::to_string(i));
            k.AfterBuild([&list, i, ref = j[i].template get<std::string>()](FieldContext& kk) {
                list[i] = Ref<T>(kk.template FindComponent<T>(ref));
            });
        }
    });
}

// A reference field bound by the naming convention when the template does not give it:
// "mButton_Next" binds to the object named "Button_Next" (or `childName`; "THIS" is the
// object itself). A template may still give the field, or null for none.
template <class C, class T>
TypeRegistrar<C>& BindChild(TypeRegistrar<C>& r, std::string name, Ref<T> C::*member,
                            std::string childName = {}) {
    if (childName.empty()) childName = detail::ChildNameForField(name);
    detail::AddDefaultBinding(std::type_index(typeid(C)), name,
                              [member, childName](Component& c, FieldContext& k) {
                                  detail::ReadRefValue(static_cast<C&>(c).*member,
                                                       nlohmann::json(childName), k);
                              });
    return RefField(r, std::move(name), member);
}

// A list bound by the naming convention: every T on the object named after the field (or
// `childName`) and its descendants, inactive ones included, depth first. A template may give
// the list explicitly as an array of references.
template <class C, class T>
TypeRegistrar<C>& BindChild(TypeRegistrar<C>& r, std::string name, std::vector<Ref<T>> C::*member,
                            std::string childName = {}) {
    if (childName.empty()) childName = detail::ChildNameForField(name);
    detail::AddDefaultBinding(std::type_index(typeid(C)), name,
                              [member, childName](Component& c, FieldContext& k) {
                                  auto* list = &(static_cast<C&>(c).*member);
                                  k.AfterBuild([list, childName](FieldContext& kk) {
                                      detail::BindListToChildren(*list, childName, kk);
                                  });
                              });
    return RefField(r, std::move(name), member);
}

// A field holding another template by address, loaded (and validated) with this one.
template <class C>
TypeRegistrar<C>& TemplateField(TypeRegistrar<C>& r, std::string name,
                                std::shared_ptr<const Template> C::*member) {
    return r.Custom(std::move(name), [member](C& c, const nlohmann::json& j, FieldContext* ctx) {
        FieldContext& k = detail::RequireContext(ctx);
        if (j.is_null()) {
            (c.*member).reset();
            return;
        }
        if (!j.is_string()) k.Fail("expected template address");
        c.*member = detail::LoadNestedTemplate(k, j.template get<std::string>());
    });
}

// A field holding a sprite: "Atlas/Sprite_Name" (the atlas address, then the sprite's name),
// loaded with the template; null for none.
template <class C>
TypeRegistrar<C>& SpriteField(TypeRegistrar<C>& r, std::string name,
                              std::shared_ptr<const Sprite> C::*member) {
    return r.Custom(std::move(name), [member](C& c, const nlohmann::json& j, FieldContext* ctx) {
        FieldContext& k = detail::RequireContext(ctx);
        if (j.is_null()) {
            (c.*member).reset();
            return;
        }
        if (!j.is_string()) k.Fail("expected \"Atlas/Sprite\"");
        c.*member = detail::LoadSpriteReference(k, j.template get<std::string>());
    });
}

}  // namespace engine
