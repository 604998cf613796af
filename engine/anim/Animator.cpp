/*
 * Runs one state machine per controller layer: the shared controller holds the description, and
 * layers_ holds each layer's running state under the same index. AnimatorModule::OnUpdate calls
 * Advance, which for each layer tries a trigger transition and then lets AdvanceLayer move the
 * clock, sample the clip, fire events and follow exit times. State changes go through Enter, which
 * raises the layer's generation. Sampling and events can run code that plays another state,
 * disables the object or swaps the controller, so StillRunning compares that generation before a
 * step goes on.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace engine {
namespace {

// Bounds the recursion in AdvanceLayer: two states with exit time 0 that lead to each other would
// otherwise never end a step. At the limit the state still advances, and its exit is looked at
// again in the next step.
constexpr int kMaxChainedTransitions = 8;
constexpr int kMaxLoopsPerStep = 64;

// Maps the unwrapped state time to a time inside the clip. With a 1 s clip, 2.5 gives 0.5 when
// looping and 1 when not; a looping clip at exactly 1 shows its first pose again.
float ClipTime(const AnimatorState& st, float time) {
    float len = st.clip ? st.clip->length : 0.0f;
    if (len <= 0.0f) return 0.0f;
    if (st.loop) return std::fmod(time, len);
    return std::min(time, len);
}

// Not wrapped for loops, so 2.5 passes read as 2.5. A state of no length reads as 1, which counts
// as finished for exit times up to 1.
float Normalized(const AnimatorState& st, float time) {
    float len = st.Length();
    return len > 0.0f ? time / len : 1.0f;
}

}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    ResetToDefaults();
}

// The list holds an id at most once, so setting a trigger twice before it is taken causes one
// transition, and a single erase uses it up.
void Animator::SetTrigger(int id) {
    if (std::find(triggers_.begin(), triggers_.end(), id) == triggers_.end()) triggers_.push_back(id);
}

void Animator::ResetTrigger(int id) { std::erase(triggers_, id); }

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(triggers_.begin(), triggers_.end(), StringToHash(name)) != triggers_.end();
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (!controller_) {
        Log::Warning("Animator on '" + Owner().Name() + "' has no controller to play '" + std::string(state) + "'");
        return;
    }
    int first = layer < 0 ? 0 : layer;
    int last = layer < 0 ? static_cast<int>(controller_->layers.size()) - 1 : layer;
    for (int l = first; l <= last && l < static_cast<int>(controller_->layers.size()); ++l) {
        int s = controller_->layers[l].FindState(state);
        if (s < 0) continue;
        // The start is given in lengths but kept in seconds: 0.5 on a 2 s state enters at 1 s. Set
        // triggers are kept, so one of them may still move the layer on in the next step before
        // this state is sampled.
        Enter(l, s, std::max(0.0f, normalizedTime) * controller_->layers[l].states[s].Length());
        return;
    }
    Log::Warning("Animator on '" + Owner().Name() + "': no state '" + std::string(state) + "'" +
                 (layer >= 0 ? " on layer " + std::to_string(layer) : std::string()));
}

int Animator::LayerCount() const { return controller_ ? static_cast<int>(controller_->layers.size()) : 0; }

int Animator::GetLayerIndex(std::string_view name) const {
    return controller_ ? controller_->FindLayer(name) : -1;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    AnimatorStateInfo info;
    // Each failed check returns the default info, whose empty name makes IsInState false for
    // whatever state is asked for.
    if (!controller_ || layer < 0 || layer >= LayerCount() || layer >= static_cast<int>(layers_.size()))
        return info;
    const LayerRun& r = layers_[layer];
    const AnimatorState& st = controller_->layers[layer].states[r.state];
    info.name = st.name;
    info.nameHash = st.nameHash;
    info.normalizedTime = Normalized(st, r.time);
    info.length = st.Length();
    info.speed = st.speed;
    info.loop = st.loop;
    return info;
}

bool Animator::IsInState(std::string_view state, int layer) const {
    return GetCurrentStateInfo(layer).IsName(state);
}

void Animator::ResetToDefaults() {
    triggers_.clear();
    std::size_t n = controller_ ? controller_->layers.size() : 0;
    // Resizing without clearing keeps the generations of layers that remain. Starting them from 0
    // again could give a layer the number a running step remembers, and that step would carry on
    // in the wrong state.
    layers_.resize(n);
    for (std::size_t l = 0; l < n; ++l) Enter(static_cast<int>(l), controller_->layers[l].defaultState, 0.0f);
}

void Animator::Enter(int layer, int state, float time) {
    LayerRun& r = layers_[layer];
    r.state = state;
    r.time = time;
    r.entered = true;
    ++r.generation;
}

bool Animator::StillRunning(int layer, unsigned generation) const {
    // The bound must be tested before the index, because a handler may have set a controller with
    // fewer layers.
    return IsActiveAndEnabled() && controller_ && layer < static_cast<int>(layers_.size()) &&
           layers_[layer].generation == generation;
}

void Animator::Advance(float dt) {
    if (!controller_) return;
    auto keep = controller_;  // an event may change the controller while its layers run
    for (int l = 0; l < static_cast<int>(keep->layers.size()); ++l) {
        // Events of an earlier layer may have swapped the controller or disabled the object; the
        // remaining layers are then skipped, and a new controller takes its first step in a later
        // Advance.
        if (controller_ != keep || !IsActiveAndEnabled()) return;
        TakeTriggerTransition(l);
        AdvanceLayer(l, dt * speed, 0);
    }
}

// Takes at most one transition per call. The triggers are shared by the layers, which run in index
// order, so one used up by layer 0 is no longer set when layer 1 looks.
bool Animator::TakeTriggerTransition(int layer) {
    const AnimatorLayer& lay = controller_->layers[layer];
    LayerRun& r = layers_[layer];
    for (const AnimatorTransition& tr : lay.transitions) {
        if (tr.trigger.empty()) continue;
        if (tr.from >= 0 && tr.from != r.state) continue;
        // Applies to from-any-state transitions only; one that names the same state as source and
        // target still restarts it.
        if (tr.from < 0 && tr.to == r.state && !tr.canTransitionToSelf) continue;
        auto it = std::find(triggers_.begin(), triggers_.end(), tr.triggerHash);
        if (it == triggers_.end()) continue;
        // Uses the time reached by the previous step. Too early, the trigger stays set and later
        // transitions in the list still get their chance.
        if (tr.exitTime && Normalized(lay.states[r.state], r.time) < *tr.exitTime) continue;
        triggers_.erase(it);
        Enter(layer, tr.to, 0.0f);
        return true;
    }
    return false;
}

void Animator::AdvanceLayer(int layer, float dt, int depth) {
    // lay and st point into the controller, so this copy keeps them valid if an event replaces it.
    std::shared_ptr<const AnimatorController> keep = controller_;
    const AnimatorLayer& lay = keep->layers[layer];
    LayerRun& r = layers_[layer];
    const AnimatorState& st = lay.states[r.state];
    unsigned gen = r.generation;
    float prev = r.time;
    bool includeFrom = r.entered;
    // Cleared before any outside code runs, so that an Enter made by a handler can set it again
    // without being undone here.
    r.entered = false;
    r.time = std::max(0.0f, prev + dt * st.speed);
    float now = r.time;
    if (st.clip) {
        st.clip->Sample(Owner(), ClipTime(st, now));
        if (!StillRunning(layer, gen)) return;  // a track may have hidden the object
    }
    FireEvents(layer, st, prev, now, includeFrom);
    if (!StillRunning(layer, gen) || depth >= kMaxChainedTransitions) return;
    float len = st.Length();
    for (const AnimatorTransition& tr : lay.transitions) {
        // Transitions with a trigger, even those that also have an exit time, belong to
        // TakeTriggerTransition. The first one in the list that is due wins.
        if (tr.from != r.state || !tr.trigger.empty() || !tr.exitTime) continue;
        float exitAt = *tr.exitTime * len;
        if (now < exitAt) continue;
        // The excess is in state seconds, so dividing by the speed turns it back into animator
        // time, which the next state scales by its own speed. Past an exit at 1.0 with now 1.2 and
        // speed 2, 0.1 s is carried over.
        float rest = st.speed > 0.0f ? (now - exitAt) / st.speed : 0.0f;
        Enter(layer, tr.to, 0.0f);
        AdvanceLayer(layer, rest, depth + 1);
        return;
    }
}

void Animator::FireEvents(int layer, const AnimatorState& st, float from, float to, bool includeFrom) {
    if (!st.clip || st.clip->events.empty()) return;
    const AnimationClip& clip = *st.clip;
    unsigned gen = layers_[layer].generation;
    float len = clip.length;
    // The window is open at its start and closed at its end, so an event at 0.5 fires in the step
    // 0.4 to 0.5 and not again in 0.5 to 0.6. includeFrom closes the start for a state just
    // entered.
    auto due = [&](float t) { return (t > from || (includeFrom && t >= from)) && t <= to; };
    auto fire = [&](const AnimationEventKey& e) {
        // A handler that throws is logged and the remaining events still fire, provided the state
        // is still running.
        try {
            if (Owner().SendMessage(e.function, e.arg) == 0)
                Log::Warning("animation event '" + e.function + "' of '" + clip.name + "' found no receiver on '" +
                             Owner().Name() + "'");
        } catch (...) {
            Log::Exception("animation event '" + e.function + "' on '" + Owner().Name() + "'");
        }
        return StillRunning(layer, gen);
    };
    if (!st.loop || len <= 0.0f) {
        for (const auto& e : clip.events)
            if (due(e.time) && !fire(e)) return;
        return;
    }
    // Event times are shifted by whole passes. With length 1 and a step from 0.9 to 2.1, passes 0
    // to 2 are tried and an event at 0.5 fires once, at 1.5.
    int k0 = static_cast<int>(std::floor(from / len));
    int k1 = std::min(static_cast<int>(std::floor(to / len)), k0 + kMaxLoopsPerStep);
    for (int k = k0; k <= k1; ++k)
        for (const auto& e : clip.events)
            if (due(e.time + static_cast<float>(k) * len) && !fire(e)) return;
}

void Animator::OnEnable() {
    ResetToDefaults();
    if (!registered_) {
        Engine::Current().Module<AnimatorModule>().Add(this);
        registered_ = true;
    }
}

// Also called by the destructor, where registered_ makes a second call harmless. The engine or the
// module may already be gone by then, hence the null checks.
void Animator::OnDisable() {
    if (!registered_) return;
    registered_ = false;
    if (Engine* e = Engine::TryCurrent())
        if (auto* m = e->FindModule<AnimatorModule>()) m->Remove(this);
}

Animator::~Animator() { OnDisable(); }

// ---- the module ------------------------------------------------------------------------------

void AnimatorModule::Add(Animator* a) { animators_.push_back(a); }

void AnimatorModule::Remove(Animator* a) {
    for (auto& p : animators_)
        if (p == a) {
            // The slot is emptied, not erased, because OnUpdate may be walking the list by index
            // and erasing would shift a later animator past it.
            p = nullptr;
            holes_ = true;
        }
}

std::size_t AnimatorModule::Count() const {
    return static_cast<std::size_t>(std::count_if(animators_.begin(), animators_.end(), [](auto* p) { return p; }));
}

void AnimatorModule::OnUpdate() {
    float dt = Engine::Current().GetTime().DeltaTime();
    // Animators enabled during this pass take their first step in the next frame.
    std::size_t n = animators_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Animator* a = animators_[i];
        if (!a) continue;
        try {
            a->Advance(dt);
        } catch (...) {
            Log::Exception("animator on '" + a->Owner().Name() + "'");
        }
    }
    // Closing the gaps is left until the pass is over, when no index into the list is in use.
    if (holes_) {
        std::erase(animators_, nullptr);
        holes_ = false;
    }
}

ENGINE_COMPONENT(Animator, "Animator") {
    r.Custom("controller", [](Animator& a, const nlohmann::json& j, FieldContext*) {
        if (j.is_string()) a.SetController(AnimatorController::Load(j.get<std::string>()));
        else if (j.is_object()) a.SetController(AnimatorController::FromJson(j));
        else if (j.is_null()) a.SetController(nullptr);
        else throw std::invalid_argument("Animator \"controller\": an address or a controller");
    });
    r.Field("speed", &Animator::speed);
    r.Method("SetTrigger", [](Animator& a, const MethodArg& arg) { a.SetTrigger(TypeRegistrar<Animator>::AsString(arg)); });
    r.Method("ResetTrigger",
             [](Animator& a, const MethodArg& arg) { a.ResetTrigger(TypeRegistrar<Animator>::AsString(arg)); });
    // Only the name is passed on, so a state played this way is searched for in all layers and
    // starts at time 0.
    r.Method("Play", [](Animator& a, const MethodArg& arg) { a.Play(TypeRegistrar<Animator>::AsString(arg)); });
}

}  // namespace engine
