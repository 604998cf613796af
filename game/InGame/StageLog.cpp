/*
 * Gathers stage figures from the managers and sends them directly to the analytics service.
 */
#include "game/InGame/StageLog.h"

#include "engine/services/Services.h"
#include "game/Manager/UserManager.h"

namespace game {

// Needs a live UserManager, as the instance is used without a null test.
void StageLog::SendStageStartLog() {
    const auto& info = UserManager::Instance()->UserInfo();
    engine::Services::Get().Analytics().LogEvent(
        "StageStart", {{"stageNum", info.CurrentPlayStage}, {"playCount", info.TryPlayCount}});
}

// Sends nothing without an InGameManager. With one, GoalInfo must be set and UseHelperItemDic must
// hold all three helper items, since at() throws on a missing key. The remaining count is a
// difference: a MaxCount of 10 and a CurCount of 7 give 3.
void StageLog::SendStageResultLog(EGameState inState) {
    InGameManager* m = InGameManager::Instance();
    if (!m) return;
    const auto& play = m->PlayInfo;
    float playTime = play.PlayTime + play.AdditionalTimerPlayTime;
    engine::Services::Get().Analytics().LogEvent(
        "StageResult", {{"stageNum", m->CurrentStageId},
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
