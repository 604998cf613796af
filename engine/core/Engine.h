#pragma once
// The runtime: scene objects, the frame loop and the engine's modules. One engine runs at a
// time; the game reaches it through the free functions below or Engine::Current().
//
// One frame:
//   1 input        modules read the host's pointer, accelerometer and keys
//   2 physics      start pass; per fixed step due: physics-update hooks, physics-timed flows,
//                  module physics step
//   3 start        start hooks of components enabled since the last pass
//   4 update       update hooks, update-timed flows, delayed calls by name, module updates
//                  (tweens, animators, UI)
//   5 late update  late-update hooks, module late updates
//   6 end          deferred destroys, scene loads, end-of-frame flows, module end of frame,
//                  render
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/async/Scheduler.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

class Platform;

// A piece of the engine that takes part in the frame (physics, tweens, animators, UI, audio).
class EngineModule {
public:
    virtual ~EngineModule() = default;
    // Lower runs first within a phase.
    virtual int Order() const { return 0; }
    virtual void OnInput() {}
    virtual void OnPhysicsStep(float /*dt*/) {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnEndOfFrame() {}
    virtual void OnRender() {}
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    Time& GetTime() { return time_; }
    Scheduler& GetScheduler() { return scheduler_; }
    SceneManager& Scenes() { return scenes_; }
    Platform& GetPlatform() { return *platform_; }

    // Runs one frame that lasted `realDeltaSeconds` of real time.
    void Tick(double realDeltaSeconds);
    bool IsShuttingDown() const { return shuttingDown_; }

    // Objects.
    GameObject* CreateObject(std::string name, Transform* parent);
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Destroys now, with hooks (used by scene unloads and shutdown).
    void DestroyImmediate(GameObject* object);
    void DontDestroyOnLoad(GameObject* object);
    const std::vector<std::unique_ptr<GameObject>>& AllObjects() const { return objects_; }

    template <class T>
    T* FindFirstObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_) {
            if (o->IsDestroying() || (!includeInactive && !o->ActiveInHierarchy())) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_) {
            if (o->IsDestroying() || (!includeInactive && !o->ActiveInHierarchy())) continue;
            for (T* t : o->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }
    // Finds an active object by a path of names from a root ("Canvas/Panel/Button").
    GameObject* FindObject(std::string_view path) const;

    // While a build scope is open, new components and activations run no hooks; closing the
    // scope is the caller's cue to run RunCreationHooks on the roots it built.
    class BuildScope {
    public:
        explicit BuildScope(Engine& e) : e_(e) { ++e_.buildDepth_; }
        ~BuildScope() { --e_.buildDepth_; }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Engine& e_;
    };
    bool IsBuilding() const { return buildDepth_ > 0; }
    // Runs the creation and enable hooks that are due in the tree, depth first.
    void RunCreationHooks(GameObject& root);

    // Modules, made on first use and kept for the engine's life.
    template <class M>
    M& Module() {
        auto key = std::type_index(typeid(M));
        auto it = moduleIndex_.find(key);
        if (it != moduleIndex_.end()) return static_cast<M&>(*it->second);
        auto m = std::make_unique<M>();
        M& ref = *m;
        AddModule(key, std::move(m));
        return ref;
    }
    template <class M>
    M* FindModule() const {
        auto it = moduleIndex_.find(std::type_index(typeid(M)));
        return it == moduleIndex_.end() ? nullptr : static_cast<M*>(it->second);
    }

    // Delayed calls by name (Component::Invoke).
    void ScheduleInvoke(Component& target, std::string method, float seconds);
    void CancelInvokes(const Component& target, std::string_view method);
    bool HasInvoke(const Component& target, std::string_view method) const;

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;

    void AddModule(std::type_index key, std::unique_ptr<EngineModule> module);
    void ActivateTree(GameObject& object);
    void DeactivateTree(GameObject& object);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void CreateComponent(Component& c);
    void RunStartPass();
    void RunPhase(int phase);
    void RunInvokes();
    void ProcessDestroys();
    void FreeMarked();
    void MarkTree(GameObject& object);
    void RunDestroyHooks(GameObject& object);
    void Register(Component& c);
    void Unregister(Component& c);
    template <class F>
    void Guard(const char* what, Component& c, F&& f);

    Time time_;
    Scheduler scheduler_;
    std::unique_ptr<Platform> platform_;
    SceneManager scenes_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> phaseLists_[3];
    bool phaseHoles_[3] = {false, false, false};
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    struct PendingInvoke {
        Ref<Component> target;
        std::string method;
        double due;
    };
    std::vector<PendingInvoke> invokes_;
    std::vector<std::unique_ptr<EngineModule>> modules_;  // sorted by Order()
    std::unordered_map<std::type_index, EngineModule*> moduleIndex_;
    int buildDepth_ = 0;
    bool shuttingDown_ = false;
    bool anyMarked_ = false;
};

// Free functions in the spirit of the game's code.
Engine& CurrentEngine();
Time& GameClock();
void Destroy(GameObject* object);
void Destroy(Component* component);
void DontDestroyOnLoad(GameObject* object);
template <class T>
T* FindFirstObjectOfType(bool includeInactive = false) {
    Engine* e = Engine::TryCurrent();
    return e ? e->FindFirstObjectOfType<T>(includeInactive) : nullptr;
}

}  // namespace engine
