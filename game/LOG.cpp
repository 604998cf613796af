#include "game/LOG.h"
#include "game/Manager/InGameManager.h"
#include "game/Manager/UserManager.h"

#include "engine/services/Services.h"
#include "game/Constants.h"

namespace game {
namespace {
engine::AnalyticsService& Analytics() { return engine::Services::Get().Analytics(); }
}  // namespace

void LOG::Initialize() {
    Analytics().SetAnalyticsCollectionEnabled(true);
    Analytics().SetUserProperty("buildEnv", BuildEnv);
}

void LOG::SendLog(const std::string& logName,
                  const std::optional<std::vector<engine::AnalyticsParameter>>& parameters) {
    if (parameters)
        Analytics().LogEvent(logName, *parameters);
    else
        Analytics().LogEvent(logName);
}

void LOG::SendAgreeTermsOfServiceLog() { SendLog(AGREE_TERMS_OF_SERVICE_LOG, std::nullopt); }

void LOG::SetUserPropertyForRemoveAd(bool inHasRemoveAd) {
    Analytics().SetUserProperty("HasRemoveAd", inHasRemoveAd ? "HasRemove" : "None");
}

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
    if (const char* name = ItemPropertyName(inItemID)) Analytics().SetUserProperty(name, std::to_string(inCount));
}


void LOG::SendStageStartLog() {
    const auto& info = UserManager::Instance()->UserInfo();
    SendLog("StageStart", std::vector<engine::AnalyticsParameter>{{"stageNum", info.CurrentPlayStage},
                                                                  {"playCount", info.TryPlayCount}});
}

void LOG::SendStageContinueLog(bool isContinue, bool useGold) {
    // A continue declined pays nothing; one taken is paid with gold or an advertisement.
    const char* pay = !isContinue ? "none" : useGold ? "gold" : "ads";
    SendLog("StageContinue", std::vector<engine::AnalyticsParameter>{
                                 {"nextStep", std::string(isContinue ? "continue" : "failed")},
                                 {"payResource", std::string(pay)}});
}

void LOG::SendStageResultLog(EGameState inState) {
    InGameManager* m = InGameManager::Instance();
    if (!m) return;
    const auto& play = m->PlayInfo;
    float playTime = play.PlayTime + play.AdditionalTimerPlayTime;
    SendLog("StageResult", std::vector<engine::AnalyticsParameter>{{"stageNum", m->CurrentStageId},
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
