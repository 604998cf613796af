#pragma once
// A keyframed clip an animator plays: property tracks on the animator's object or a child by
// path, and events at times that call named operations on the animator's object.
//
// JSON:
//   { "length": 1.0,                       // optional: else the last key or event time
//     "tracks": [
//       { "path": "Icon", "property": "localScale",
//         "keys": [[0, [0, 0, 0]], [0.5, [1.2, 1.2, 1.2]], [1, [1, 1, 1]]] },  // straight segments
//       { "property": "localPosition", "y": [[0, 0], [1, 40]] },             // one axis, a curve
//       { "path": "Icon", "property": "alpha", "curve": [[0, 0], [0.2, 1]] },
//       { "path": "Fx", "property": "active", "curve": [[0, 0], [0.5, 1]] } ],
//     "events": [ { "time": 0.5, "function": "PlayFxCombination" },
//                 { "time": 0.8, "function": "Notify", "int": 2 } ] }
//
// Properties: "localPosition", "localScale", "localRotation" (Euler degrees), "alpha" (of the
// first component with a colour on the target), "active" (on while the value is 0.5 or more).
// An event argument is "int", "float" or "string", or "arg" (a number or a text).
#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {

class GameObject;

enum class TrackProperty { LocalPosition, LocalScale, LocalRotation, Alpha, Active };

struct AnimationTrack {
    std::string path;  // "" is the animator's own object
    TrackProperty property = TrackProperty::LocalPosition;
    // Vector properties use one curve per axis (a missing axis keeps its value); alpha and
    // active use axes[0].
    std::array<std::optional<AnimationCurve>, 3> axes;
};

struct AnimationEventKey {
    float time = 0.0f;
    std::string function;
    MethodArg arg;
};

class AnimationClip {
public:
    std::string name;
    float length = 0.0f;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEventKey> events;  // by time

    // Throws std::invalid_argument on a malformed clip.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& j, std::string name = {});

    // Puts the tracks' values at clip time `t` on `root` and its children.
    void Sample(GameObject& root, float t) const;
};

}  // namespace engine
