#pragma once
// The game's tuning constants, shipped as the document "settings/CustomRuntimeSettings".
// Defaults are those of a new settings asset; the shipped document holds its own values.
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/physics/Rigidbody.h"
#include "engine/tween/Ease.h"

namespace game {

// Timing records of the part flights.
struct CollectionAnimData {
    float MovePositionY = 100.0f;       // height added to the two middle path points
    float ModePathDuration = 0.5f;      // flight time of a collection
    float UIScale = 1.0f;               // uniform local scale reached on the plate
    glm::vec3 UIRotation{0.0f};         // local Euler angles reached on the plate
    engine::Ease MovPathEase = engine::Ease::Unset;
    float PlayBarUIAnimRatio = 0.9f;    // share of the flight after which the plate animates
};
struct CombinationAnimData {
    float MovePathDuration = 0.3f;
    float MovePositionY = 100.0f;
    engine::Ease MovPathEase = engine::Ease::Unset;
};
struct ShiftAnimData {
    float MovePositionY = 100.0f;       // local height of the two middle path points
    float MovePathDuration = 1.0f;
    engine::Ease MovPathEase = engine::Ease::Unset;
    float PlayBarUIAnimRatio = 0.9f;
};
struct RevertAnimData {
    float MovePathDuration = 0.0f;
    engine::Ease MovPathEase = engine::Ease::Unset;
};
struct CreateCombinationAnimData {
    float ActiveDelay = 0.5f;
    float DeactiveDelay = 0.5f;
};

struct CustomRuntimeSettings {
    float ExplosionForce2 = 0.0f;
    engine::ForceMode ForceMode = engine::ForceMode::Force;
    int UpdateIntervalMiliseconds = 50;
    int StartStageNum = 1;
    float SimulationTimeStep = 0.02f;
    float SimulationTime = 5.0f;
    int UpdateMissionDelay = 50;
    float ExplosionRadius = 2.0f;
    float ExplosionForce = 1.0f;
    float UpwardsModifier = 1.0f;
    std::string AvatarName;
    int AvatarCount = 0;
    glm::vec3 UIPartOffset{0.0f};
    game::CombinationAnimData CombinationAnimData;
    game::CollectionAnimData CollectionAnimData;
    game::ShiftAnimData ShiftAnimData;
    game::RevertAnimData RevertAnimData;
    game::CreateCombinationAnimData CreateCombinationAnimData;
    float CombinationUIRefreshDelay = 0.5f;
    float CompressCleanupDelay = 0.5f;
    int AdditionalTime = 30;
    glm::vec2 TrashMoveDuration{0.25f, 0.75f};
    bool IsActiveAd = true;
    bool IsTestAdsMode = true;
    int AdUnlockStage = 10;
    int AdIntervalStage = 3;
    float AngularDamping = 0.1f;
    float LinearDamping = 0.1f;

    // Reads a settings document. Keys that are left out keep their defaults; an unknown key, a
    // value of the wrong type or a value the game cannot run with (a settling step of 0 or
    // less, a loop period below 1 ms, a trash range whose lower bound is above its upper one,
    // negative counts or delays) throws std::invalid_argument naming `file` and the JSON path.
    static CustomRuntimeSettings FromJson(const nlohmann::json& doc, const std::string& file);
};

}  // namespace game
