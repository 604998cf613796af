/*
 * Keeps an object's components, active flag and place among the scene roots in step, and tells the
 * engine when hooks are due. SetActive and OnParentChanged compare the effective active state
 * before and after a change and call ActivateTree or DeactivateTree only when it differs.
 * AddComponent runs the same creation and enable steps for a single component.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    Kill();
    for (auto& c : components_) c.reset();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Engine::Current().CreateObject(std::move(name), parent);
}

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->Parent())
        if (!t->Owner().activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = ActiveInHierarchy();
    activeSelf_ = active;
    bool now = ActiveInHierarchy();
    // Under an inactive parent the flag changes but the effective state does not, so no hooks run
    // until the parent is activated.
    if (was == now) return;
    Engine& e = Engine::Current();
    if (now)
        e.ActivateTree(*this);
    else
        e.DeactivateTree(*this);
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

Scene* GameObject::GetScene() const {
    const Transform* t = &transform_;
    while (t->Parent()) t = t->Parent();
    return t->Owner().scene_;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    Engine& e = Engine::Current();
    // Skipped inside a build scope; RunCreationHooks later runs what was held back. The state is
    // tested again after creation because OnCreate may deactivate the object.
    if (!e.IsBuilding() && !destroying_ && ActiveInHierarchy()) {
        e.CreateComponent(*raw);
        if (raw->enabled_ && ActiveInHierarchy() && !raw->destroying_) e.EnableComponent(*raw);
    }
    return raw;
}

int GameObject::SendMessage(std::string_view method, const MethodArg& arg) {
    int n = 0;
    // Walked by index, since a called method may add components.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->IsDestroying()) continue;
        if (c->CallMethod(method, arg)) ++n;
    }
    return n;
}

void GameObject::OnParentChanged(bool wasActive, Scene* oldScene, bool wasRoot) {
    Transform* parent = transform_.Parent();
    if (wasRoot && parent) {
        if (oldScene) {
            auto& r = oldScene->roots_;
            r.erase(std::remove(r.begin(), r.end(), this), r.end());
        }
        // Only roots carry a scene, so a former root gives its own up; a child that becomes a root
        // joins oldScene.
        scene_ = nullptr;
    } else if (!wasRoot && !parent) {
        scene_ = oldScene;
        if (oldScene) oldScene->roots_.push_back(this);
    }
    bool now = ActiveInHierarchy();
    if (wasActive == now) return;
    Engine& e = Engine::Current();
    if (now)
        e.ActivateTree(*this);
    else
        e.DeactivateTree(*this);
}

int GameObject::RootSiblingIndex() const {
    if (!scene_) return 0;
    auto& r = scene_->roots_;
    return static_cast<int>(std::find(r.begin(), r.end(), this) - r.begin());
}

void GameObject::SetRootSiblingIndex(int index) {
    if (!scene_) return;
    auto& r = scene_->roots_;
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    // Clamped after removal: moving A to 5 in [A, B, C] gives 2, hence [B, C, A].
    index = std::clamp(index, 0, static_cast<int>(r.size()));
    r.insert(r.begin() + index, this);
}

}  // namespace engine
