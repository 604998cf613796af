/*
 * Formats game events and user properties for the analytics service. Events pass through SendLog,
 * which picks the service call with or without parameters, while user properties are set on the
 * service directly. The enum and item helpers translate codes into the strings that reports are
 * keyed by, so changing one of those strings splits the reported data.
 */
#include "game/LOG.h"
#include "game/Manager/InGameManager.h"
#include "game/Manager/UserManager.h"

#include "engine/services/Services.h"
#include "game/Constants.h"

#include <stdexcept>

namespace game {
namespace {
// Looked up on each call, so no reference to the service is kept between events.
engine::AnalyticsService& Analytics() { return engine::Services::Get().Analytics(); }
}  // namespace

void LOG::Initialize() {
    Analytics().SetAnalyticsCollectionEnabled(true);
    Analytics().SetUserProperty("buildEnv", BuildEnv);
}

void LOG::SendLog(const std::string& logName,
                  const std::optional<std::vector<engine::AnalyticsParameter>>& parameters) {
    // An empty optional and an empty vector differ here: the vector still takes the call with
    // parameters.
    if (parameters)
        Analytics().LogEvent(logName, *parameters);
    else
        Analytics().LogEvent(logName);
}

const char* EServiceStateName(EServiceState inState) {
    switch (inState) {
        case EServiceState::None: return "None";
        case EServiceState::Initializing: return "Initializing";
        case EServiceState::Initialized: return "Initialized";
        case EServiceState::Canceled: return "Canceled";
        case EServiceState::Failed: return "Failed";
    }
    // Reached only by a value outside the listed cases, such as a bad cast. The switch has no
    // default, so compilers that check enum switches can point out a newly added state.
    throw std::invalid_argument("unknown type");
}

void LOG::SendStageContinueLog(bool inIsContinue, bool inUseGold) {
    // inUseGold counts only when the player continues: true with true gives "gold", true with
    // false gives "ads", and a refusal gives "none" whatever the second flag says.
    const char* pay = inIsContinue ? (inUseGold ? "gold" : "ads") : "none";
    SendLog(STAGE_CONTINUE_LOG, std::vector<engine::AnalyticsParameter>{
                                    {"nextStep", inIsContinue ? "continue" : "failed"}, {"payResource", pay}});
}

void LOG::SendUpdateAdsState(const std::string& inAdName, const std::string& inAdAction,
                             const std::optional<std::string>& inErrorCode) {
    // errorCode is always in the list, even when the caller has no error and passes an empty
    // optional.
    SendLog(UPDATE_AD_STATE_LOG, std::vector<engine::AnalyticsParameter>{
                                     {"adName", inAdName}, {"adAction", inAdAction}, {"errorCode", inErrorCode}});
}

void LOG::SendServiceInitializeFailedLog(const std::string& inReason) {
    SendLog(SERVICE_INITIALIZE_FAILED_LOG,
            std::vector<engine::AnalyticsParameter>{{"InitializationFailureReason", inReason}});
}

void LOG::SendServiceStateLog(EServiceState inState) {
    // The name is resolved first, so an unknown state throws before any event is sent.
    SendLog(SERVICE_STATE_LOG, std::vector<engine::AnalyticsParameter>{{"state", EServiceStateName(inState)}});
}

void LOG::SendAgreeTermsOfServiceLog() { SendLog(AGREE_TERMS_OF_SERVICE_LOG, std::nullopt); }

void LOG::SetUserPropertyForRemoveAd(bool inHasRemoveAd) {
    Analytics().SetUserProperty("HasRemoveAd", inHasRemoveAd ? "HasRemove" : "None");
}

// Null marks an item that has no user property; callers must test for it before using the name.
const char* LOG::ItemPropertyName(int inItemID) {
    switch (inItemID) {
        case ItemName::HEART: return "currentHeart";
        case ItemName::GOLD: return "currentGold";
        case ItemName::ITEM_FLIPPER: return "currentFlipper";
        case ItemName::ITEM_TIMER: return "currentTimer";
        case ItemName::ITEM_DISHCOVER: return "currentDishcover";
        default: return nullptr;
    }
}

void LOG::SetUserPropertyForItem(int inItemID, int inCount) {
    // Items without a property name are silently ignored, so callers can pass any item id. The
    // count is sent as text.
    if (const char* name = ItemPropertyName(inItemID)) Analytics().SetUserProperty(name, std::to_string(inCount));
}


void LOG::SendStageStartLog() {
    // The instance is used unchecked, so UserManager must exist before a stage start is logged.
    const auto& info = UserManager::Instance()->UserInfo();
    SendLog(STAGE_START_LOG, std::vector<engine::AnalyticsParameter>{{"stageNum", info.CurrentPlayStage},
                                                                  {"playCount", info.TryPlayCount}});
}

void LOG::SendStageResultLog(EGameState inState) {
    InGameManager* m = InGameManager::Instance();
    // Without the manager there is no stage to describe, so the event is dropped.
    if (!m) return;
    const auto& play = m->PlayInfo;
    // Time played on additional timers is kept apart from PlayTime, so the total is their sum: 60
    // and 15 are reported as 75.
    float playTime = play.PlayTime + play.AdditionalTimerPlayTime;
    // GoalInfo must be set, and at() throws if a helper item has no entry, so the play data has to
    // be filled in before this call and not yet cleared.
    SendLog(STAGE_RESULT_LOG, std::vector<engine::AnalyticsParameter>{{"stageNum", m->CurrentStageId},
                        {"stageResult", std::string(EGameStateName(inState))},
                        {"playTime", playTime},
                        {"remainTime", play.RemainTime},
                        {"useTimer", play.UseHelperItemDic.at(EHelperItem::Timer)},
                        {"useDishcover", play.UseHelperItemDic.at(EHelperItem::Dishcover)},
                        {"useFlipper", play.UseHelperItemDic.at(EHelperItem::Flipper)},
                        {"maxPhase", m->MaxStagePhase},
                        {"lastPhase", m->CurrentStagePhase},
                        {"remainConditionCount", m->GoalInfo->MaxCount - m->GoalInfo->CurCount}});
}

}  // namespace game
