/*
 * Parses template JSON into a tree of nodes and builds that tree into game objects, either as a
 * detached prototype or as a live instance. Make parses and then builds the prototype straight
 * away, so bad fields and references surface at load as errors carrying a file and a JSON path.
 * Live instances go through the same build code. Objects and components are created from the root
 * down, and field readers may queue steps that run once the tree is complete. One TemplateBuild
 * holds the state of a build, and each FieldContext made during it points back to it.
 */
#include "engine/assets/Template.h"

#include <algorithm>
#include <map>

#include "engine/assets/AssetStore.h"
#include "engine/assets/FieldContext.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/render/Sprite.h"

namespace engine {

using Json = nlohmann::json;

namespace detail {

// One build of a template tree: a live instance or a detached prototype.
struct TemplateBuild {
    // Null makes FieldContext::Assets use AssetStore::Get(). Live builds leave it null.
    AssetStore* store = nullptr;
    bool prototype = false;
    // Must be set when `prototype` is true, since NewObject pushes into it unchecked. It owns the
    // objects, with parents ahead of their children.
    std::vector<std::unique_ptr<GameObject>>* detached = nullptr;  // prototype objects
    // The first object made, recorded as soon as it exists so that BuildLive can destroy a
    // half-built tree after an exception.
    GameObject* root = nullptr;
    struct Deferred {
        // Held by value, because the context a field reader receives is a local of AddComponent
        // and is gone by the time the step runs.
        FieldContext ctx;
        std::function<void(FieldContext&)> fn;
    };
    std::vector<Deferred> deferred;
};

namespace {
// The map is created on first use, so bindings can be registered from static initialisers in any
// source file, whatever order those run in.
std::map<std::type_index, std::vector<std::pair<std::string, DefaultBinding>>>& Defaults() {
    static std::map<std::type_index, std::vector<std::pair<std::string, DefaultBinding>>> d;
    return d;
}
}  // namespace

// Bindings run in the order they were added. A second one for the same field is kept beside the
// first, and both run.
void AddDefaultBinding(std::type_index type, std::string field, DefaultBinding bind) {
    Defaults()[type].emplace_back(std::move(field), std::move(bind));
}

// Null when the type has no bindings. Map entries don't move, so the pointer outlasts
// registrations for other types, but adding a binding for the same type while looping over the
// list can invalidate the loop.
const std::vector<std::pair<std::string, DefaultBinding>>* DefaultBindings(std::type_index type) {
    auto& d = Defaults();
    auto it = d.find(type);
    return it == d.end() ? nullptr : &it->second;
}

// Drops a leading "m" only when an ASCII capital follows: "mScoreLabel" gives "ScoreLabel", while
// "mask" and "m" come back unchanged.
std::string ChildNameForField(std::string_view field) {
    if (field.size() > 1 && field[0] == 'm' && field[1] >= 'A' && field[1] <= 'Z')
        return std::string(field.substr(1));
    return std::string(field);
}

// Turns a missing context into a clear exception for field readers that can't work without a
// template build around them.
FieldContext& RequireContext(FieldContext* ctx) {
    if (!ctx) throw std::logic_error("this field can only be read from a template");
    return *ctx;
}

// Reports a failed load at the field that named the template. A cycle is recognised by the words
// "refers to itself" in the reason, so the place that raises that error must keep the wording,
// here and in TemplateBuilder::LoadNested.
std::shared_ptr<const Template> LoadNestedTemplate(FieldContext& ctx, const std::string& address) {
    try {
        return ctx.Assets().Load<Template>(address);
    } catch (const AssetError& e) {
        // A missing template is this document's fault; an error inside it keeps its own place.
        if (e.JsonPath().empty() &&
            (e.File() == address || e.Reason().find("refers to itself") != std::string::npos))
            ctx.Fail(e.Reason());
        throw;
    }
}

std::shared_ptr<const Sprite> LoadSpriteReference(FieldContext& ctx, const std::string& ref) {
    // Splits at the last slash, because atlas addresses may contain slashes: "ui/icons/Coin" is
    // sprite "Coin" of atlas "ui/icons". "Coin", "/Coin" and "ui/" are refused, since one half
    // would be missing.
    auto slash = ref.find_last_of('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == ref.size())
        ctx.Fail("expected \"Atlas/Sprite\", got '" + ref + "'");
    std::string atlasAddress = ref.substr(0, slash);
    std::shared_ptr<const SpriteAtlas> atlas;
    try {
        atlas = ctx.Assets().Load<SpriteAtlas>(atlasAddress);
    } catch (const AssetError& e) {
        // Only an error about the atlas file as a whole is moved to the referring field. One with
        // a JSON path already points at the faulty spot inside the atlas.
        if (e.JsonPath().empty() && e.File() == atlasAddress) ctx.Fail(e.Reason());
        throw;
    }
    auto sprite = atlas->GetSprite(ref.substr(slash + 1));
    if (!sprite) ctx.Fail("atlas '" + atlasAddress + "' has no sprite '" + ref.substr(slash + 1) + "'");
    return sprite;
}

}  // namespace detail

// ---- field context -------------------------------------------------------------------------

bool FieldContext::IsPrototype() const { return build_->prototype; }

AssetStore& FieldContext::Assets() const {
    return build_->store ? *build_->store : AssetStore::Get();
}

void FieldContext::Fail(const std::string& message) const { throw AssetError(*file_, path_, message); }

// Queues a copy of this context with the step. Use it for anything that looks up other objects:
// while fields are being read, the object's children and later siblings don't exist yet.
void FieldContext::AfterBuild(std::function<void(FieldContext&)> fn) const {
    build_->deferred.push_back({*this, std::move(fn)});
}

// Searches near to far, so a name used twice resolves to the closer object: with a "Label" below
// this object and another elsewhere in the template, the first wins. A reference with a slash is
// tried as a path from this object, then from the template root. A plain name is tried below this
// object, then against the root itself, then below the root. An empty reference or no match gives
// null.
GameObject* FieldContext::FindObject(std::string_view ref) const {
    if (ref == "THIS") return self_;
    if (ref.empty()) return nullptr;
    if (ref.find('/') != std::string_view::npos) {
        if (Transform* t = self_->GetTransform().Find(ref)) return &t->Owner();
        if (Transform* t = scope_->GetTransform().Find(ref)) return &t->Owner();
        return nullptr;
    }
    if (Transform* t = self_->GetTransform().FindDeep(ref)) return &t->Owner();
    if (scope_->Name() == ref) return scope_;
    if (Transform* t = scope_->GetTransform().FindDeep(ref)) return &t->Owner();
    return nullptr;
}

GameObject* FieldContext::RequireObject(std::string_view ref) const {
    GameObject* o = FindObject(ref);
    if (!o) Fail("no object named '" + std::string(ref) + "' in this template");
    return o;
}

// For an unregistered type this falls back to type.name(), whose text depends on the compiler, so
// use the result for messages and not as a key.
std::string FieldContext::TypeLabel(const std::type_info& type) {
    if (auto* info = ComponentRegistry::Get().FindByType(type)) return info->name;
    return type.name();
}

// ---- reading documents ---------------------------------------------------------------------

class TemplateBuilder {
public:
    TemplateBuilder(const std::string& file, AssetStore* store) : file_(file), store_(store) {}

    // Reads one node and, by recursion, its children. Optional values that the JSON leaves out
    // stay unset rather than taking a default, because BuildNode must tell "not given" from
    // "given" when it applies overrides and inherited layers.
    TemplateNode ParseNode(const Json& j, const std::string& path) {
        TemplateNode n;
        n.path = path;
        if (!j.is_object()) Fail(path, "expected object");
        const bool nested = j.contains("template");
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            static const char* kPlain[] = {"name", "active", "layer", "position", "rotation",
                                           "scale", "rect", "components", "children", "template"};
            bool known = std::find(std::begin(kPlain), std::end(kPlain), k) != std::end(kPlain);
            if (!known) Fail(JsonPathJoin(path, k), "unknown key '" + k + "'");
            // The contents come from the nested template, so a key that would add to or replace
            // them is an error rather than being silently dropped.
            if (nested && (k == "rect" || k == "components" || k == "children"))
                Fail(JsonPathJoin(path, k), "a nested template takes only name, active, layer and pose overrides");
        }
        if (j.contains("name")) n.name = String(j["name"], JsonPathJoin(path, "name"));
        if (j.contains("active")) {
            if (!j["active"].is_boolean()) Fail(JsonPathJoin(path, "active"), "expected boolean");
            n.active = j["active"].get<bool>();
        }
        if (j.contains("layer")) {
            std::string lp = JsonPathJoin(path, "layer");
            std::string name = String(j["layer"], lp);
            // The name becomes a number at parse time. A layer must therefore be defined before a
            // template using it is parsed, and renaming layers later doesn't change the node.
            int layer = Layers::NameToLayer(name);
            if (layer < 0) Fail(lp, "unknown layer '" + name + "'");
            n.layer = layer;
        }
        if (j.contains("position")) n.position = Vec3(j["position"], JsonPathJoin(path, "position"), false);
        if (j.contains("rotation")) n.rotation = Vec3(j["rotation"], JsonPathJoin(path, "rotation"), false);
        // Only scale accepts a single number: 2 means (2, 2, 2).
        if (j.contains("scale")) n.scale = Vec3(j["scale"], JsonPathJoin(path, "scale"), true);
        if (nested) {
            std::string tp = JsonPathJoin(path, "template");
            std::string address = String(j["template"], tp);
            // Loads the inner template while the outer one is still being parsed, so a broken
            // inner template fails the outer one too.
            n.nested = LoadNested(address, tp);
            return n;
        }
        if (j.contains("rect")) {
            std::string rp = JsonPathJoin(path, "rect");
            if (!j["rect"].is_object()) Fail(rp, "expected object");
            // "rect" is shorthand for a RectTransform component and goes ahead of the listed
            // components, so it is also added first. It has no "type" key, so both paths point at
            // "rect" itself.
            n.components.push_back(ReadComponentEntry("RectTransform", j["rect"], rp, rp));
        }
        if (j.contains("components")) {
            std::string cp = JsonPathJoin(path, "components");
            const Json& list = j["components"];
            if (!list.is_array()) Fail(cp, "expected array of components");
            for (std::size_t i = 0; i < list.size(); ++i) {
                std::string ip = JsonPathJoin(cp, i);
                const Json& c = list[i];
                if (!c.is_object()) Fail(ip, "expected object");
                if (!c.contains("type")) Fail(ip, "missing \"type\"");
                std::string type = String(c["type"], JsonPathJoin(ip, "type"));
                // Works on a copy, because "type" has to be removed: ReadComponentEntry would
                // otherwise reject it as an unknown field.
                Json fields = c;
                fields.erase("type");
                n.components.push_back(ReadComponentEntry(type, std::move(fields), ip, JsonPathJoin(ip, "type")));
            }
        }
        if (j.contains("children")) {
            std::string chp = JsonPathJoin(path, "children");
            const Json& list = j["children"];
            if (!list.is_array()) Fail(chp, "expected array of objects");
            for (std::size_t i = 0; i < list.size(); ++i)
                n.children.push_back(ParseNode(list[i], JsonPathJoin(chp, i)));
        }
        return n;
    }

    // ---- building ------------------------------------------------------------------------

    static GameObject* Build(detail::TemplateBuild& b, const Template& t, Transform* parent) {
        GameObject* root = BuildNode(b, t, t.Root(), parent, nullptr, 0, nullptr, true);
        // References, once the whole tree is there. A deferred step may add more steps.
        for (std::size_t i = 0; i < b.deferred.size(); ++i) {
            // The context is copied and the function moved out before the call, because a step
            // that queues another may reallocate the vector and leave references into it dangling.
            // The loop uses an index for the same reason.
            FieldContext ctx = b.deferred[i].ctx;
            auto fn = std::move(b.deferred[i].fn);
            try {
                fn(ctx);
            } catch (...) {
                // Uses the path saved with the step, so a reference that fails late is still
                // reported at the field that asked for it.
                RethrowAsAssetError(ctx.File(), ctx.Path());
            }
        }
        b.deferred.clear();
        return root;
    }

    // Parses the node, settles the root's name, then builds the prototype. The template is
    // returned only if all three succeed.
    static std::shared_ptr<const Template> Make(const Json& node, std::string file,
                                                std::string address, AssetStore* store,
                                                std::string basePath) {
        auto t = std::shared_ptr<Template>(new Template());
        // Set before the reader is created, because the reader keeps a reference to this string.
        t->file_ = std::move(file);
        t->address_ = std::move(address);
        TemplateBuilder reader(t->file_, store);
        t->root_ = reader.ParseNode(node, basePath);
        if (t->root_.nested) {
            // A nested root without a name of its own takes the inner template's name.
            t->rootName_ = t->root_.name ? *t->root_.name : t->root_.nested->Name();
        } else if (t->root_.name) {
            t->rootName_ = *t->root_.name;
        } else {
            // Takes the name from the address: "ui/Panel.json" gives "Panel". The suffix is cut
            // only if something remains, so a bare ".json" stays as it is, and an empty address
            // gives "GameObject".
            auto slash = t->address_.find_last_of('/');
            std::string last = slash == std::string::npos ? t->address_ : t->address_.substr(slash + 1);
            if (last.size() > 5 && last.ends_with(".json")) last.resize(last.size() - 5);
            t->rootName_ = last.empty() ? "GameObject" : last;
        }
        // Validation: build the detached prototype, reading every field and reference.
        Engine::BuildScope scope(Engine::Current());
        detail::TemplateBuild b;
        b.store = store;
        b.prototype = true;
        b.detached = &t->prototype_;
        // The name must be settled by now, since BuildNode uses it for an unnamed root. If the
        // build throws, the template is released along with the prototype objects made so far.
        Build(b, *t, nullptr);
        return t;
    }

private:
    [[noreturn]] void Fail(const std::string& path, const std::string& msg) const {
        throw AssetError(file_, path, msg);
    }

    std::string String(const Json& v, const std::string& path) const {
        if (!v.is_string()) Fail(path, "expected string");
        return v.get<std::string>();
    }

    glm::vec3 Vec3(const Json& v, const std::string& path, bool allowScalar) const {
        if (allowScalar && v.is_number()) return glm::vec3(v.get<float>());
        if (!v.is_array() || v.size() != 3) Fail(path, "expected array of 3 numbers");
        glm::vec3 out;
        for (int i = 0; i < 3; ++i) {
            if (!v[i].is_number()) Fail(JsonPathJoin(path, i), "expected number");
            out[i] = v[i].get<float>();
        }
        return out;
    }

    // Checks the type and the field names only. The values are kept as JSON and read in
    // AddComponent, first for the prototype and again for each live instance. `typePath` is the
    // place blamed for a bad type, `path` the base for field errors.
    TemplateNode::ComponentEntry ReadComponentEntry(const std::string& type, Json fields,
                                          const std::string& path, const std::string& typePath) {
        TemplateNode::ComponentEntry entry;
        entry.type = ComponentRegistry::Get().FindByName(type);
        if (!entry.type) Fail(typePath, "unknown component type '" + type + "'");
        if (!entry.type->create) Fail(typePath, "component type '" + type + "' cannot be made from a template");
        for (auto it = fields.begin(); it != fields.end(); ++it)
            if (!entry.type->FindField(it.key()))
                Fail(JsonPathJoin(path, it.key()), "unknown field '" + it.key() + "' of " + type);
        entry.path = path;
        entry.fields = std::move(fields);
        return entry;
    }

    // Follows the same rule as detail::LoadNestedTemplate, but takes the path as an argument
    // because no FieldContext exists during parsing.
    std::shared_ptr<const Template> LoadNested(const std::string& address, const std::string& path) {
        AssetStore& store = store_ ? *store_ : AssetStore::Get();
        try {
            return store.Load<Template>(address);
        } catch (const AssetError& e) {
            // A missing template is this document's fault; an error inside it keeps its place.
            if (e.JsonPath().empty() && (e.File() == address || e.Reason().find("refers to itself") != std::string::npos))
                Fail(path, e.Reason());
            throw;
        }
    }

    static GameObject* NewObject(detail::TemplateBuild& b, const std::string& name, Transform* parent) {
        if (!b.prototype) return GameObject::Create(name, parent);
        auto o = GameObject::CreateDetached(name);
        // The raw pointer is taken before the move empties `o`. The list owns the object from then
        // on, so it isn't leaked if a later step throws.
        GameObject* raw = o.get();
        b.detached->push_back(std::move(o));
        if (parent) raw->GetTransform().SetParent(parent, false);
        return raw;
    }

    // Builds `n` of `t` under `parent`. `scope` is the root of t's instance (null: this node).
    // `over` carries the overrides of a nested-template child.
    static GameObject* BuildNode(detail::TemplateBuild& b, const Template& t, const TemplateNode& n,
                                 Transform* parent, GameObject* scope, int inheritedLayer,
                                 const TemplateNode* over, bool isRoot) {
        if (n.nested) {
            // The nested template's root, with this node's overrides (an outer override wins).
            TemplateNode merged;
            // Settles each override separately, and the outermost value wins. If A nests B as "X"
            // and B's root nests C as "Y", the object is named "X", while a position given only in
            // B still applies.
            merged.name = over && over->name ? over->name : n.name;
            merged.active = over && over->active ? over->active : n.active;
            merged.layer = over && over->layer ? over->layer : n.layer;
            merged.position = over && over->position ? over->position : n.position;
            merged.rotation = over && over->rotation ? over->rotation : n.rotation;
            merged.scale = over && over->scale ? over->scale : n.scale;
            const Template& inner = *n.nested;
            // The null scope makes the inner root the scope of its own tree, so references inside
            // a nested template don't resolve against the outer one. The inherited layer is still
            // handed on.
            return BuildNode(b, inner, inner.Root(), parent, nullptr, inheritedLayer, &merged, true);
        }
        // The order is override, the node's own name, the template's name for a root, then
        // "GameObject".
        std::string name = over && over->name ? *over->name
                           : n.name           ? *n.name
                           : isRoot           ? t.Name()
                                              : std::string("GameObject");
        GameObject* obj = NewObject(b, name, parent);
        if (!b.root) b.root = obj;
        if (!scope) scope = obj;
        bool active = over && over->active ? *over->active : n.active.value_or(true);
        if (!active) obj->SetActive(false);
        // An unset layer follows the parent: with a parent on layer 8, a child without "layer"
        // gets 8 and passes it on to its own children. The top of a build starts from 0.
        int layer = over && over->layer ? *over->layer : n.layer.value_or(inheritedLayer);
        obj->SetLayer(layer);
        Transform& tr = obj->GetTransform();
        auto pos = over && over->position ? over->position : n.position;
        auto rot = over && over->rotation ? over->rotation : n.rotation;
        auto scl = over && over->scale ? over->scale : n.scale;
        if (pos) tr.SetLocalPosition(*pos);
        if (rot) tr.SetLocalEulerAngles(*rot);
        if (scl) tr.SetLocalScale(*scl);
        // Components come before children, so a field reader that needs a child has to wait for
        // AfterBuild.
        for (auto& entry : n.components) AddComponent(b, t, entry, *obj, *scope);
        // No overrides are passed on, since they concern only the root of a nested template.
        // Children share this node's scope and resolved layer.
        for (auto& child : n.children)
            BuildNode(b, t, child, &tr, scope, layer, nullptr, false);
        return obj;
    }

    static void AddComponent(detail::TemplateBuild& b, const Template& t,
                             const TemplateNode::ComponentEntry& entry, GameObject& obj,
                             GameObject& scope) {
        // `create` was checked in ReadComponentEntry, so it can be called here without a test.
        Component* c = obj.AddComponent(entry.type->create());
        // The type and its registered bases, base first.
        std::vector<const ComponentTypeInfo*> chain;
        for (const ComponentTypeInfo* i = entry.type; i;
             i = i->base ? ComponentRegistry::Get().FindByType(*i->base) : nullptr) {
            // Stops the walk if the registered bases ever form a loop, which would otherwise never
            // end.
            if (std::find(chain.begin(), chain.end(), i) != chain.end()) break;
            chain.push_back(i);
        }
        // With bases first, a derived type's readers run after the inherited fields are set and
        // can build on them.
        std::reverse(chain.begin(), chain.end());
        for (const ComponentTypeInfo* info : chain) {
            for (const FieldInfo& f : info->fields) {
                // FindField gives the field that the component's own type uses for this name. If a
                // base and a derived type both register "speed", the base's entry is a different
                // object and is skipped, so the value is read once, by the derived reader.
                if (entry.type->FindField(f.name) != &f) continue;  // hidden by a derived field
                auto it = entry.fields.find(f.name);
                // A field left out of the JSON keeps the value the component was created with,
                // unless a default binding below fills it.
                if (it == entry.fields.end()) continue;
                FieldContext ctx(b, t.File(), JsonPathJoin(entry.path, f.name), obj, scope);
                try {
                    f.read(*c, *it, &ctx);
                } catch (...) {
                    RethrowAsAssetError(t.File(), ctx.Path());
                }
            }
        }
        // A separate pass, so default bindings see the component with its given fields already
        // read.
        for (const ComponentTypeInfo* info : chain) {
            auto* defaults = detail::DefaultBindings(info->type);
            if (!defaults) continue;
            for (auto& [field, bind] : *defaults) {
                // Presence is what counts, not the value: a field written as null is still given
                // and keeps its default binding from running.
                if (entry.fields.contains(field)) continue;
                FieldContext ctx(b, t.File(), JsonPathJoin(entry.path, field), obj, scope);
                try {
                    bind(*c, ctx);
                } catch (...) {
                    RethrowAsAssetError(t.File(), ctx.Path());
                }
            }
        }
    }

    // A reference, not a copy. Make passes the template's own file_, which outlives the reader.
    const std::string& file_;
    AssetStore* store_;
};

// ---- template ------------------------------------------------------------------------------

Template::~Template() {
    // Children before parents, so no object outlives the one it hangs from.
    while (!prototype_.empty()) prototype_.pop_back();
}

std::shared_ptr<const Template> Template::FromJson(const nlohmann::json& node, std::string file,
                                                   std::string address, AssetStore* store,
                                                   std::string basePath) {
    return TemplateBuilder::Make(node, std::move(file), std::move(address), store, std::move(basePath));
}

// Looks at the prototype, so the answer needs no live instance, and for a nested root it covers
// the components the inner template supplies. An inactive root counts too.
bool Template::RootHasComponent(std::string_view typeName) const {
    for (auto& c : Prototype().Components())
        if (c->TypeName() == typeName) return true;
    return false;
}

std::shared_ptr<const Template> LoadTemplateAsset(const AssetSource& source) {
    Json doc = source.ParseJson();
    return Template::FromJson(doc, source.file, source.address, &source.store);
}

// ---- instances -----------------------------------------------------------------------------

namespace {
// `position` and `rotation` must be given together or not at all, since only `position` is tested
// before both are dereferenced.
GameObject* BuildLive(const Template& t, Transform* parent, const glm::vec3* position,
                      const glm::quat* rotation) {
    Engine& e = Engine::Current();
    detail::TemplateBuild b;
    b.prototype = false;
    Engine::BuildScope scope(e);
    try {
        GameObject* root = TemplateBuilder::Build(b, t, parent);
        // Applied after the deferred steps, so the caller's pose replaces whatever the template or
        // a step gave the root. Scale is left alone.
        if (position) root->GetTransform().SetPositionAndRotation(*position, *rotation);
        return root;
    } catch (...) {
        // Removes the partial tree before passing the error on, so a failed build leaves no stray
        // objects in the scene. The root is null if the failure came before the first object was
        // made.
        if (b.root) e.DestroyImmediate(b.root);
        throw;
    }
}
}  // namespace

// Doesn't run the creation hooks. That is left to the caller, which lets several roots be built
// before any hook runs.
GameObject* BuildInstance(const Template& t, Transform* parent) {
    return BuildLive(t, parent, nullptr, nullptr);
}

GameObject* Instantiate(const Template& t, Transform* parent) {
    GameObject* root = BuildLive(t, parent, nullptr, nullptr);
    // By now BuildLive has returned and its BuildScope has ended, so the hooks meet a complete
    // tree with its references resolved.
    Engine::Current().RunCreationHooks(*root);
    return root;
}

GameObject* Instantiate(const Template& t, Transform* parent, const glm::vec3& position,
                        const glm::quat& rotation) {
    GameObject* root = BuildLive(t, parent, &position, &rotation);
    // The pose is already in place, so hooks can rely on the final position and rotation.
    Engine::Current().RunCreationHooks(*root);
    return root;
}

GameObject* Instantiate(const std::shared_ptr<const Template>& t, Transform* parent) {
    // Throws before anything is built, so a null template leaves the scene unchanged.
    if (!t) throw std::invalid_argument("Instantiate: no template");
    return Instantiate(*t, parent);
}

GameObject* Instantiate(const std::shared_ptr<const Template>& t, Transform* parent,
                        const glm::vec3& position, const glm::quat& rotation) {
    if (!t) throw std::invalid_argument("Instantiate: no template");
    return Instantiate(*t, parent, position, rotation);
}

}  // namespace engine
