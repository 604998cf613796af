#pragma once
// The game's one door to analytics: every event and user-property name the game sends is
// fixed here; callers only choose the moment. A static class.
#include <optional>
#include <string>
#include <vector>

#include "engine/services/AnalyticsService.h"

namespace game {

enum class EGameState : int;

// States of the app services, for the services-state event.
enum class EServiceState { None = 0, Initializing = 1, Initialized = 2, Canceled = 3, Failed = 4 };
const char* EServiceStateName(EServiceState inState);

class LOG {
public:
    LOG() = delete;

    // The build environment sent as the "buildEnv" user property.
    static inline std::string BuildEnv = "undefined";
    // Nothing reads it.
    static inline int batteryLevel = -1;

    static constexpr const char* STAGE_START_LOG = "StageStart";
    static constexpr const char* STAGE_RESULT_LOG = "StageResult";
    static constexpr const char* AGREE_TERMS_OF_SERVICE_LOG = "AgreeTermsOfService";
    static constexpr const char* STAGE_RETRY_LOG = "StageRetry";
    static constexpr const char* STAGE_CONTINUE_LOG = "StageContinue";
    static constexpr const char* UPDATE_AD_STATE_LOG = "AdState";
    static constexpr const char* RECHARGE_HEART_LOG = "RechargeHeart";
    static constexpr const char* OPEN_TERMS_AGREEMENT_LOG = "OpenTermsAgreement";
    static constexpr const char* CONFIRM_TERMS_AGREEMENT_LOG = "ConfirmTermsAgreement";
    static constexpr const char* SERVICE_INITIALIZE_FAILED_LOG = "InitializeFailed";
    static constexpr const char* SERVICE_STATE_LOG = "ServiceState";
    static constexpr const char* GET_HEART_SUPPORT_LOG = "GetHeartSupport";
    static constexpr const char* NOT_ENOUGH_GOLD_REDIRECT_SHOP_LOG = "NotEnoughGoldRedirectShop";
    static constexpr const char* USED_HELPER_ITEM_LOG = "UsedHelperItem";
    static constexpr const char* CHECK_NETWORK_CONNECTION_LOG = "CheckNetworkConnection";
    static constexpr const char* ENTER_SCENE_LOG = "EnterScene";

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
    // "StageContinue": nextStep "continue" / "failed"; payResource "gold" / "ads" when
    // continuing, "none" when not (the second argument counts only when continuing).
    static void SendStageContinueLog(bool inIsContinue, bool inUseGold);
    // "AdState": adName, adAction ("loaded", "closed", "failed"), errorCode (text, or null
    // when none is given).
    static void SendUpdateAdsState(const std::string& inAdName, const std::string& inAdAction,
                                   const std::optional<std::string>& inErrorCode);
    // "InitializeFailed": InitializationFailureReason (the dependency status's name).
    static void SendServiceInitializeFailedLog(const std::string& inReason);
    // The services-state event: state (the name of the value).
    static void SendServiceStateLog(EServiceState inState);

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
