/*
 * Clears one advertisement's record, dropping queued callbacks without running them.
 */
#include "game/Ads/AdState.h"

namespace game {

void AdState::Reset() {
    IsLoad = IsOpen = IsClose = IsReward = IsFailLoad = false;
    SuccessWatchAd.clear();
    SkipCount = 0;
    CoWaitLoadBreak.reset();
}

}  // namespace game
