#pragma once
// The game's one door to analytics: every event and user-property name the game sends is
// fixed here; callers only choose the moment. A static class.
#include <optional>
#include <string>
#include <vector>

#include "engine/services/AnalyticsService.h"

namespace game {

enum class EGameState : int;

class LOG {
public:
    LOG() = delete;

    // The build environment sent as the "buildEnv" user property.
    static inline std::string BuildEnv = "undefined";

    static constexpr const char* AGREE_TERMS_OF_SERVICE_LOG = "AgreeTermsOfService";

    // Switches analytics collection on, then sets "buildEnv". First step of start-up.
    static void Initialize();

    // The one sending primitive: with parameters, the event with them in order; without
    // (nullopt), the event with no parameters at all.
    static void SendLog(const std::string& logName,
                        const std::optional<std::vector<engine::AnalyticsParameter>>& parameters);

    // "AgreeTermsOfService", without parameters.
    static void SendAgreeTermsOfServiceLog();
    // "StageStart": stageNum, playCount (this attempt included).
    static void SendStageStartLog();
    // "StageResult": stageNum, stageResult, playTime, remainTime, useTimer, useDishcover,
    // useFlipper, maxPhase, lastPhase, remainConditionCount.
    static void SendStageResultLog(EGameState inState);
    // "StageContinue": nextStep ("continue" or "failed"), payResource ("gold", "ads" or "none").
    static void SendStageContinueLog(bool isContinue, bool useGold);

    // "HasRemoveAd": "HasRemove" or "None".
    static void SetUserPropertyForRemoveAd(bool inHasRemoveAd);
    // The item's count as decimal text under "currentHeart", "currentGold",
    // "currentFlipper", "currentTimer" or "currentDishcover". The remove-ads item and any
    // other id set nothing and never throw: analytics never stops a profile change.
    static void SetUserPropertyForItem(int inItemID, int inCount);
    // The property name of an item; none for the remove-ads item and unknown ids.
    static const char* ItemPropertyName(int inItemID);
};

}  // namespace game
