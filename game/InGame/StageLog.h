#pragma once
// The stage events sent to analytics, one function each, kept together so that they can move
// into the analytics facade as they are.
#include "game/Manager/InGameManager.h"

namespace game {

struct StageLog {
    // "StageStart": stageNum, playCount (this attempt included).
    static void SendStageStartLog();
    // "StageResult": stageNum, stageResult, playTime, remainTime, useTimer, useDishcover,
    // useFlipper, maxPhase, lastPhase, remainConditionCount.
    static void SendStageResultLog(EGameState inState);
};

}  // namespace game
