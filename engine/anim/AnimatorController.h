#pragma once
// The state machines an Animator runs: layers of states (each with a clip, a speed and a loop
// flag), a default state per layer, and transitions on named triggers (from one state or from
// any state) or at an exit time. An asset in JSON:
//
//   { "clips": { "Idle": {...}, "Combination": {...} },       // clips by name (AnimationClip.h)
//     "layers": [
//       { "name": "Base", "defaultState": "Idle",             // default: the first state
//         "states": [ { "name": "Idle", "clip": "Idle", "loop": true },
//                     { "name": "Collection", "clip": { ...inline clip... }, "speed": 1 } ],
//         "transitions": [
//           { "from": "*", "to": "Collection", "trigger": "Collection" },   // from any state
//           { "from": "Collection", "to": "Idle", "exitTime": 1.0 } ] } ] }
//
// A transition has a trigger, an exit time (normalised time of its source state), or both (the
// trigger then waits for the exit time). A from-any-state transition may re-enter the state it
// leads to unless "canTransitionToSelf" is false. A state without a clip lasts one second.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

struct AnimatorState {
    std::string name;
    int nameHash = 0;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;
    bool loop = false;
    // Seconds of one pass through the state at speed 1 (a state without a clip: 1).
    float Length() const;
};

struct AnimatorTransition {
    int from = -1;  // -1: any state
    int to = 0;
    std::string trigger;  // empty: none
    int triggerHash = 0;
    std::optional<float> exitTime;
    bool canTransitionToSelf = true;
};

struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // from-any-state ones are tried first
    int defaultState = 0;
    int FindState(std::string_view name) const;  // -1 when absent
};

class AnimatorController {
public:
    using Loader = std::function<std::shared_ptr<const AnimatorController>(const std::string& address)>;

    std::string address;  // where it was loaded from, if anywhere
    std::vector<AnimatorLayer> layers;
    std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> clips;

    // Throws std::invalid_argument with the place of the error on a malformed document.
    static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& j);

    // Loading by address is the asset store's business: it plugs itself in here.
    static void SetLoader(Loader loader);
    static bool HasLoader();
    // The controller at `address`; throws std::runtime_error when no loader is set or it finds
    // nothing.
    static std::shared_ptr<const AnimatorController> Load(const std::string& address);

    int FindLayer(std::string_view name) const;
};

// The id of a trigger or state name (names are compared by this id).
int AnimatorHash(std::string_view name);

}  // namespace engine
