#pragma once
// Templates: trees of objects described in JSON, instantiated into live copies.
//
// A template document is one object node:
//   { "name": "UI_Lobby_Window",            object name (root default: the address's last part)
//     "active": true,                        default true
//     "layer": "UI",                         a layer name (engine::Layers); default: the parent
//                                            node's layer, Default at the root
//     "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1] or 2,
//                                            local pose; rotation in Euler degrees
//     "rect": { ...fields },                 shorthand for a "RectTransform" component, first
//     "components": [ { "type": "Button", "interactable": true, ... } ],
//     "children": [ ...object nodes... ] }
// A child may instead be a nested template: { "template": "UI/Widget", "name": ...,
// "active": ..., "layer": ..., "position": ..., "rotation": ..., "scale": ... } (only these
// overrides). Nested templates are loaded with the template that names them.
//
// Loading validates everything: unknown keys, component types and fields, values of the wrong
// JSON type or out of range, unknown layers and references that name no object fail the load
// with the file and JSON path. The load builds a detached prototype (objects outside every
// scene, no hooks), which is also how a template answers GetRootComponent<T>() without being
// instantiated.
//
// Component fields are read in the order the component type registered them (base type first),
// then references are resolved, once the whole tree exists and before any hook runs.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace engine {

class AssetStore;
class Template;
struct AssetSource;

// One object node of a template, as read from its document.
struct TemplateNode {
    struct ComponentEntry {
        const ComponentTypeInfo* type = nullptr;
        std::string path;  // JSON path of the component object
        nlohmann::json fields = nlohmann::json::object();
    };
    std::string path;  // JSON path of the node
    std::optional<std::string> name;
    std::optional<bool> active;
    std::optional<int> layer;
    std::optional<glm::vec3> position;
    std::optional<glm::vec3> rotation;  // Euler degrees
    std::optional<glm::vec3> scale;
    std::vector<ComponentEntry> components;
    std::vector<TemplateNode> children;
    std::shared_ptr<const Template> nested;  // { "template": ... } children
};

class Template {
public:
    // Reads and validates a template (documents, scene objects, tests). `file` names it in
    // messages; `basePath` is the JSON path of `node` in its document. Nested templates load
    // through `store` (the current engine's when null).
    static std::shared_ptr<const Template> FromJson(const nlohmann::json& node, std::string file,
                                                    std::string address = {},
                                                    AssetStore* store = nullptr,
                                                    std::string basePath = {});
    ~Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    const std::string& Address() const { return address_; }
    const std::string& File() const { return file_; }
    const std::string& Name() const { return rootName_; }
    const TemplateNode& Root() const { return root_; }

    // The detached prototype: read its settings, never activate it or give it hooks.
    const GameObject& Prototype() const { return *prototype_.front(); }
    // The root's component of type T (or derived), read from the prototype; none if absent.
    template <class T>
    const T* GetRootComponent() const {
        return Prototype().GetComponent<T>();
    }
    bool RootHasComponent(std::string_view typeName) const;

private:
    Template() = default;
    friend class TemplateBuilder;
    std::string address_;
    std::string file_;
    std::string rootName_;
    TemplateNode root_;
    std::vector<std::unique_ptr<GameObject>> prototype_;  // root first
};

// Builds a live copy under `parent` (in the active scene when null) with the template's local
// pose, then runs the creation and enable hooks of the whole tree, in hierarchy order, before
// returning (unless a build scope is open: then its owner runs them, as scene builders do).
// Start hooks run in the next frame's start pass. Throws AssetError if the copy cannot be built.
GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
// The same, placed at a world position and rotation.
GameObject* Instantiate(const Template& t, Transform* parent, const glm::vec3& position,
                        const glm::quat& rotation);
GameObject* Instantiate(const std::shared_ptr<const Template>& t, Transform* parent = nullptr);
GameObject* Instantiate(const std::shared_ptr<const Template>& t, Transform* parent,
                        const glm::vec3& position, const glm::quat& rotation);
// The copy's root component of type T (none when the root has none).
template <class T>
T* InstantiateAs(const Template& t, Transform* parent = nullptr) {
    return Instantiate(t, parent)->template GetComponent<T>();
}
// Builds a live copy without running hooks, inside a build scope (scene builders).
GameObject* BuildInstance(const Template& t, Transform* parent);

std::shared_ptr<const Template> LoadTemplateAsset(const AssetSource& source);

}  // namespace engine
