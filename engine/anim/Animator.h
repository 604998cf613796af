#pragma once
// Plays an AnimatorController on its object. It advances in the frame update (after the update
// hooks and flows, so a trigger set there is taken in the same frame), in game time scaled by
// the time scale, only while its object is active and it is enabled. Each activation starts it
// again from every layer's default state with no trigger set.
//
// Per layer and frame: a trigger transition whose trigger is set (from any state first, then
// from the current state) enters its state at time 0 and uses up the trigger; then the state's
// time advances, its clip's tracks are applied, the events passed are sent to the object
// (GameObject::SendMessage), and an exit-time transition whose time is reached moves on,
// carrying the rest of the frame into the next state. A trigger no transition takes stays set
// until one does or ResetTrigger clears it. Later layers write over earlier ones.
//
// Normalised time is the state's time over its length; on a state that does not loop it keeps
// growing past 1 while the clip holds its last pose.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {

struct AnimatorStateInfo {
    std::string name;  // "" when there is no such layer or no controller
    int nameHash = 0;
    float normalizedTime = 0.0f;
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;
    bool IsName(std::string_view n) const { return !name.empty() && name == n; }
};

class Animator : public Component {
public:
    ~Animator() override;
    static int StringToHash(std::string_view name) { return AnimatorHash(name); }

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }

    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    bool IsTriggerSet(std::string_view name) const;

    // Enters `state` at once (its events from `normalizedTime` on fire in the next update).
    // Layer -1: the first layer that has such a state. Unknown states are logged and ignored.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0.0f);

    int LayerCount() const;
    int GetLayerIndex(std::string_view name) const;
    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    bool IsInState(std::string_view state, int layer = 0) const;

    // Playback rate of the whole animator.
    float speed = 1.0f;

    // Every layer back to its default state at time 0, triggers cleared (done on activation).
    void ResetToDefaults();
    // Advances by `dt` seconds of animator time (the frame loop calls this).
    void Advance(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct LayerRun {
        int state = 0;
        float time = 0.0f;      // seconds in the state at speed 1
        bool entered = true;    // events at the state's start time are still due
        unsigned generation = 0;
    };
    void AdvanceLayer(int layer, float dt, int depth);
    void Enter(int layer, int state, float time);
    bool TakeTriggerTransition(int layer);
    void FireEvents(int layer, const AnimatorState& st, float from, float to, bool includeFrom);
    bool StillRunning(int layer, unsigned generation) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<LayerRun> layers_;
    std::vector<int> triggers_;
    bool registered_ = false;
};

// Runs every enabled, active animator once per frame update, after the tweens.
class AnimatorModule : public EngineModule {
public:
    int Order() const override { return 110; }
    void OnUpdate() override;
    void Add(Animator* a);
    void Remove(Animator* a);
    std::size_t Count() const;

private:
    std::vector<Animator*> animators_;
    bool holes_ = false;
};

}  // namespace engine
