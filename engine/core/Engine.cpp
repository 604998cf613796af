/*
 * Drives the frame and owns the objects made through CreateObject, turning flags on objects and
 * components into ordered hook calls. Activation creates a component, enables it, lists it in the
 * frame phases it still takes part in and queues its start hook; Tick then runs start passes,
 * phases, delayed calls, modules and destroys in a fixed order. Destruction has two steps: Destroy
 * only marks and queues, then ProcessDestroys runs the hooks and FreeMarked releases the memory.
 * Hooks may re-enter the engine, so state flags are set before a hook is called and lists being
 * walked get holes instead of erasures.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
// The position in this table, the list enum below, phaseLists_, phaseHoles_ and phaseSlot_ must
// agree: 0 is update, 1 late update, 2 physics.
constexpr unsigned kPhaseBits[3] = {kPhaseUpdate, kPhaseLateUpdate, kPhasePhysicsUpdate};
enum { kUpdateList = 0, kLateList = 1, kPhysicsList = 2 };
}  // namespace

Engine::Engine() : scheduler_(time_), platform_(std::make_unique<Platform>()), scenes_(*this) {
    // Throws before g_current is touched, so a failed second engine leaves the first one current.
    if (g_current) throw std::logic_error("only one engine may run at a time");
    g_current = this;
    scenes_.CreateUntitledScene();
}

Engine::~Engine() {
    shuttingDown_ = true;
    scheduler_.CancelAll();
    // Roots first, in reverse creation order, so managers made first go last.
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
        GameObject* o = it->get();
        if (!o->GetTransform().Parent() && !o->destroying_) MarkTree(*o);
    }
    for (auto& o : objects_)
        if (!o->GetTransform().Parent()) RunDestroyHooks(*o);
    // Flows are cancelled again here and after the objects are freed, because destroy hooks and
    // then destructors may start new ones.
    scheduler_.CancelAll();
    objects_.clear();
    scheduler_.CancelAll();
    // Modules outlive the objects, and g_current is cleared last, so hooks and destructors run
    // during teardown can still reach both.
    modules_.clear();
    moduleIndex_.clear();
    g_current = nullptr;
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}
Engine* Engine::TryCurrent() { return g_current; }

Engine& CurrentEngine() { return Engine::Current(); }
Time& GameClock() { return Engine::Current().GetTime(); }
void Destroy(GameObject* object) {
    // Without an engine this does nothing, where Current() would throw; code that runs after
    // shutdown may still call it.
    if (Engine* e = Engine::TryCurrent()) e->Destroy(object);
}
void Destroy(Component* component) {
    if (Engine* e = Engine::TryCurrent()) e->Destroy(component);
}
void DontDestroyOnLoad(GameObject* object) {
    if (Engine* e = Engine::TryCurrent()) e->DontDestroyOnLoad(object);
}

void Engine::AddModule(std::type_index key, std::unique_ptr<EngineModule> module) {
    moduleIndex_[key] = module.get();
    modules_.push_back(std::move(module));
    // Stable, so modules with equal Order() keep the order they were first used in. Sorting moves
    // the owning pointers, not the modules, so the raw pointers in moduleIndex_ stay valid.
    std::stable_sort(modules_.begin(), modules_.end(),
                     [](auto& a, auto& b) { return a->Order() < b->Order(); });
}

template <class F>
void Engine::Guard(const char* what, Component& c, F&& f) {
    // Stops one component's exception from ending the frame or skipping the components after it.
    // Callers set their flags before coming here, so a hook that threw counts as run and is not
    // retried.
    try {
        f();
    } catch (...) {
        std::string ctx = std::string(what) + " of " + std::string(c.TypeName()) + " on '" +
                          c.Name() + "'";
        Log::Exception(ctx);
    }
}

// ---- objects -------------------------------------------------------------------------------

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = obj.get();
    objects_.push_back(std::move(obj));
    if (parent) {
        // The links are written directly, without OnParentChanged: the object has no components
        // yet, so there are no hooks to run. Its scene_ stays null, since only roots hold one.
        raw->transform_.parent_ = parent;
        parent->children_.push_back(&raw->transform_);
    } else {
        Scene* s = scenes_.ActiveScene();
        raw->scene_ = s;
        s->roots_.push_back(raw);
    }
    return raw;
}

GameObject* Engine::FindObject(std::string_view path) const {
    // "Canvas/Panel/Button" gives head "Canvas" and rest "Panel/Button"; with no slash the head is
    // the whole path and the root itself is the match. Several roots may share a name, so a root
    // without an active match does not end the search.
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (Scene* s : scenes_.LoadedScenes()) {
        for (GameObject* root : s->Roots()) {
            if (root->IsDestroying() || root->Name() != head) continue;
            Transform* t = rest.empty() ? &root->GetTransform() : root->GetTransform().Find(rest);
            if (t && t->Owner().ActiveInHierarchy()) return &t->Owner();
        }
    }
    return nullptr;
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Moves the whole tree, even when called with a child, because scene membership is kept on the
    // root.
    GameObject& root = object->GetTransform().Root()->Owner();
    Scene* from = root.scene_;
    Scene* to = &scenes_.PersistentScene();
    // Without this test a repeated call would move the root to the end of the persistent scene's
    // list.
    if (from == to) return;
    if (from) {
        auto& r = from->roots_;
        r.erase(std::remove(r.begin(), r.end(), &root), r.end());
    }
    root.scene_ = to;
    to->roots_.push_back(&root);
}

void Engine::Destroy(GameObject* object) {
    if (!object || object->destroying_ || !object->IsAlive()) return;
    // The marks take effect now, so lookups that test IsDestroying() skip the tree for the rest of
    // the frame, while hooks and freeing wait for ProcessDestroys. A later Destroy on a descendant
    // returns early for the same reason.
    MarkTree(*object);
    destroyObjects_.emplace_back(object);
}

void Engine::Destroy(Component* component) {
    if (!component || component->destroying_) return;
    component->destroying_ = true;
    anyMarked_ = true;
    destroyComponents_.emplace_back(component);
}

void Engine::MarkTree(GameObject& object) {
    object.destroying_ = true;
    anyMarked_ = true;
    for (Transform* c : object.transform_.children_) MarkTree(c->Owner());
}

void Engine::DestroyImmediate(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    // Unlike Destroy, this accepts an object that is already marked, so a queued one can be freed
    // early.
    if (!object->destroying_) MarkTree(*object);
    RunDestroyHooks(*object);
    FreeMarked();
}

void Engine::RunDestroyHooks(GameObject& object) {
    // Disable the whole tree, then run its destroy hooks, parents before children.
    std::vector<GameObject*> order;
    // Children are pushed in reverse so they pop in sibling order: A with children B and C, and D
    // under B, gives A, B, D, C. The order is fixed before the first hook runs, so hooks that
    // reparent objects cannot disturb it.
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        order.push_back(o);
        auto& ch = o->transform_.children_;
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->Owner());
    }
    for (GameObject* o : order)
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            // Set before the disable hook, so EnableComponent refuses to bring the component back
            // if that hook tries to.
            c.destroying_ = true;
            if (c.live_) DisableComponent(c);
        }
    for (GameObject* o : order)
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.created_) {
                // Cleared first, so OnDestroy runs once even if the object is reached again, as
                // when a child and then its parent were both queued.
                c.created_ = false;
                Guard("destroy hook", c, [&] { c.OnDestroy(); });
            }
        }
}

void Engine::ProcessDestroys() {
    for (int guard = 0; guard < 16 && (!destroyObjects_.empty() || !destroyComponents_.empty());
         ++guard) {
        // Takes the queue away, so a Destroy made inside a hook joins the next round instead of
        // growing the vector being walked. The round limit keeps hooks that go on destroying
        // things from holding up the frame forever.
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& c : components) {
            Component* comp = c.Get();
            if (!comp) continue;
            if (comp->live_) DisableComponent(*comp);
            if (comp->created_) {
                comp->created_ = false;
                Guard("destroy hook", *comp, [&] { comp->OnDestroy(); });
            }
        }
        for (auto& o : objects)
            if (GameObject* obj = o.Get()) RunDestroyHooks(*obj);
    }
    // Freed once, after the rounds, so hooks in a later round can still touch objects whose hooks
    // ran in an earlier one.
    if (anyMarked_) FreeMarked();
}

void Engine::FreeMarked() {
    anyMarked_ = false;
    // Components destroyed on their own.
    for (auto& o : objects_) {
        auto& comps = o->components_;
        // Components of a dying object are left for the second pass, where they go together with
        // their owner.
        if (o->destroying_) continue;
        for (auto it = comps.begin(); it != comps.end();) {
            if ((*it)->destroying_) {
                // Must come before the erase, or a phase list would keep a pointer to a freed
                // component.
                Unregister(**it);
                it = comps.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Whole objects: detach from living parents and from scene roots, then free.
    for (auto& o : objects_) {
        if (!o->destroying_) continue;
        for (auto& c : o->components_) Unregister(*c);
        Transform* parent = o->transform_.parent_;
        // Only the top of a destroyed tree has a living parent; links inside the tree are left
        // alone because both ends are freed together.
        if (parent && !parent->Owner().destroying_) o->transform_.DetachFromParent();
        if (!parent && o->scene_) {
            auto& r = o->scene_->roots_;
            r.erase(std::remove(r.begin(), r.end(), o.get()), r.end());
        }
    }
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](auto& o) { return o->destroying_; }),
                   objects_.end());
}

// ---- lifecycle -----------------------------------------------------------------------------

void Engine::CreateComponent(Component& c) {
    if (c.created_) return;
    // Set before the hook, so an OnCreate that toggles its own object cannot cause a second
    // creation.
    c.created_ = true;
    Guard("creation hook", c, [&] { c.OnCreate(); });
}

void Engine::EnableComponent(Component& c) {
    if (c.live_ || c.destroying_) return;
    // The component is live and registered before OnEnable, so a hook that disables it again goes
    // through the normal disable path.
    c.live_ = true;
    Register(c);
    // startQueued_ keeps a component that is switched off and on before the start pass from being
    // queued twice.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.emplace_back(&c);
    }
    Guard("enable hook", c, [&] { c.OnEnable(); });
}

void Engine::DisableComponent(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    Unregister(c);
    Guard("disable hook", c, [&] { c.OnDisable(); });
}

void Engine::Register(Component& c) {
    for (int p = 0; p < 3; ++p) {
        if (!(c.phaseMask_ & kPhaseBits[p]) || c.phaseSlot_[p] >= 0) continue;
        // A slot of -1 means not listed. New entries go at the end, so a phase runs components in
        // the order they were enabled; a cleared mask bit keeps a component out for good.
        c.phaseSlot_[p] = static_cast<int>(phaseLists_[p].size());
        phaseLists_[p].push_back(&c);
    }
}

void Engine::Unregister(Component& c) {
    for (int p = 0; p < 3; ++p) {
        int slot = c.phaseSlot_[p];
        if (slot < 0) continue;
        if (slot < static_cast<int>(phaseLists_[p].size()) && phaseLists_[p][slot] == &c) {
            // Leaves a hole instead of erasing, since RunPhase may be walking this list and the
            // other components' slots must stay correct.
            phaseLists_[p][slot] = nullptr;
            phaseHoles_[p] = true;
        }
        c.phaseSlot_[p] = -1;
    }
}

void Engine::ActivateTree(GameObject& object) {
    if (IsBuilding() || object.destroying_ || !object.ActiveInHierarchy()) return;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.destroying_) continue;
        // Creation does not depend on enabled_: a disabled component on an active object still
        // gets OnCreate, but no OnEnable. That hook may deactivate or destroy things, hence the
        // fresh checks on the next line.
        if (!c.created_) CreateComponent(c);
        if (c.enabled_ && !c.live_ && object.ActiveInHierarchy() && !c.destroying_)
            EnableComponent(c);
    }
    // Copied because hooks may add or remove children during the walk.
    auto children = object.transform_.children_;
    for (Transform* child : children)
        if (child->Owner().activeSelf_) ActivateTree(child->Owner());
}

void Engine::DeactivateTree(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.live_) DisableComponent(c);
    }
    auto children = object.transform_.children_;
    for (Transform* child : children) DeactivateTree(child->Owner());
}

void Engine::RunCreationHooks(GameObject& root) { ActivateTree(root); }

// ---- frame ---------------------------------------------------------------------------------

void Engine::RunStartPass() {
    // A start hook may enable further components; they start in the next round of this same pass.
    // After eight rounds the rest wait for the next pass.
    for (int guard = 0; guard < 8 && !startQueue_.empty(); ++guard) {
        auto queue = std::move(startQueue_);
        startQueue_.clear();
        for (auto& ref : queue) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared even when the component is not live, so enabling it later queues it again.
            c->startQueued_ = false;
            if (c->started_ || !c->live_) continue;
            c->started_ = true;
            Guard("start hook", *c, [&] { c->OnStart(); });
        }
    }
}

void Engine::RunPhase(int p) {
    auto& list = phaseLists_[p];
    // The count is taken up front, so components registered during the phase first run at the next
    // one.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->started_) continue;
        switch (p) {
            case kUpdateList: Guard("update hook", *c, [&] { c->OnUpdate(); }); break;
            case kLateList: Guard("late-update hook", *c, [&] { c->OnLateUpdate(); }); break;
            default: Guard("physics-update hook", *c, [&] { c->OnPhysicsUpdate(); }); break;
        }
        // The base hook has just cleared the mask bit, so the component leaves this phase. The
        // slot is compared again because the hook may already have unregistered it.
        if (!(c->phaseMask_ & kPhaseBits[p]) && i < list.size() && list[i] == c) {
            list[i] = nullptr;
            c->phaseSlot_[p] = -1;
            phaseHoles_[p] = true;
        }
    }
    if (phaseHoles_[p]) {
        phaseHoles_[p] = false;
        // Closes the holes in place and keeps the order: [A, null, B] becomes [A, B], and B's slot
        // changes from 2 to 1.
        std::size_t w = 0;
        for (std::size_t r = 0; r < list.size(); ++r) {
            if (!list[r]) continue;
            list[r]->phaseSlot_[p] = static_cast<int>(w);
            list[w++] = list[r];
        }
        list.resize(w);
    }
}

void Engine::ScheduleInvoke(Component& target, std::string method, float seconds) {
    // Stored as absolute game time: 2.5 seconds asked for at 10.0 is due at 12.5.
    invokes_.push_back({Ref<Component>(&target), std::move(method), time_.GameTime() + seconds});
}

void Engine::CancelInvokes(const Component& target, std::string_view method) {
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                  [&](const PendingInvoke& p) {
                                      // An empty method name matches every pending call of the
                                      // target.
                                      return p.target.Get() == &target &&
                                             (method.empty() || p.method == method);
                                  }),
                   invokes_.end());
}

bool Engine::HasInvoke(const Component& target, std::string_view method) const {
    for (auto& p : invokes_)
        if (p.target.Get() == &target && (method.empty() || p.method == method)) return true;
    return false;
}

void Engine::RunInvokes() {
    if (invokes_.empty()) return;
    double now = time_.GameTime();
    std::vector<PendingInvoke> due;
    std::vector<PendingInvoke> later;
    for (auto& p : invokes_) {
        if (!p.target) continue;
        (p.due <= now + 1e-9 ? due : later).push_back(std::move(p));
    }
    // Put back before the due calls run, so a call that schedules itself again, even with zero
    // delay, waits for the next frame instead of looping here.
    invokes_ = std::move(later);
    for (auto& p : due) {
        Component* c = p.target.Get();
        if (!c) continue;
        Guard("delayed call", *c, [&] {
            if (!c->CallMethod(p.method))
                Log::Error("delayed call: no operation '" + p.method + "' on " +
                           std::string(c->TypeName()));
        });
    }
}

void Engine::Tick(double realDeltaSeconds) {
    time_.BeginFrame(realDeltaSeconds);
    auto modules = [&](auto fn) {
        // Walked by index because a hook may create a module on first use and grow the vector.
        // Each call has its own try, so one failing module does not silence the others.
        for (std::size_t i = 0; i < modules_.size(); ++i) {
            try {
                fn(*modules_[i]);
            } catch (...) {
                Log::Exception("engine module");
            }
        }
    };
    // 1 input
    modules([](EngineModule& m) { m.OnInput(); });
    // 2 physics
    RunStartPass();
    // May run no times or several in one frame, so physics hooks must use the fixed step and not
    // the frame's length.
    while (time_.TakePhysicsStep()) {
        RunPhase(kPhysicsList);
        scheduler_.Run(Timing::PhysicsUpdate);
        float dt = time_.FixedDeltaTime();
        modules([dt](EngineModule& m) { m.OnPhysicsStep(dt); });
        time_.EndPhysicsStep();
    }
    // 3 start
    RunStartPass();
    // 4 update
    RunPhase(kUpdateList);
    scheduler_.Run(Timing::Update);
    // Comes after the update hooks, so a zero-delay Invoke made in OnUpdate runs in the same
    // frame.
    RunInvokes();
    modules([](EngineModule& m) { m.OnUpdate(); });
    // 5 late update
    RunPhase(kLateList);
    modules([](EngineModule& m) { m.OnLateUpdate(); });
    // 6 end
    ProcessDestroys();
    // Follows ProcessDestroys, so objects destroyed this frame have had their hooks before scenes
    // change.
    scenes_.ProcessPendingLoads();
    scheduler_.Run(Timing::EndOfFrame);
    modules([](EngineModule& m) { m.OnEndOfFrame(); });
    modules([](EngineModule& m) { m.OnRender(); });
}

}  // namespace engine
