#pragma once
// Ease curves by selector. Settings store an ease as its integer value; 0 means "not set" and
// gives the tween manager's default ease (OutQuad unless the game changes it).
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace engine {

enum class Ease : int {
    Unset = 0,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Count  // not an ease: the number of selectors
};

// The eased value of `t` in 0..1 (0 at 0, 1 at 1; elastic and back eases leave 0..1 between).
// `Unset` evaluates as OutQuad here; tweens resolve it to the manager's default first.
float EvaluateEase(Ease ease, float t);

// An integer from settings; values outside the table read as Unset.
Ease EaseFromInt(int value);
std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

// JSON: an integer selector or a name ("OutQuad"). Unknown names and numbers out of range throw.
void from_json(const nlohmann::json& j, Ease& ease);
void to_json(nlohmann::json& j, Ease ease);

}  // namespace engine
