#include "game/Ads/RewardAdControllerController.h"

#include "game/Ads/AdControllerFields.h"
#include "game/LOG.h"
#include "game/Manager/SystemOptionManager.h"

namespace game {

void RewardAdControllerController::ShowAd() {
    if (ReadyToShow() && !mShowing) {
        mShowing = true;
        engine::Ref<RewardAdControllerController> self(this);
        mAd->Show([self](const engine::AdReward&) {
            if (auto* me = self.Get()) me->mAdState.IsReward = true;
        });
        return;
    }
    // Nothing to show: this request ends without effect (earlier requests stay queued).
    if (mRequestAddedCallback && !mAdState.SuccessWatchAd.empty()) mAdState.SuccessWatchAd.pop_back();
    // Nothing loaded, no load running and no break after a failure running: start one, so a
    // later request finds an advertisement. Taps never start loads of their own beyond that.
    if (!mShowing && !mAdState.IsLoad && !mLoading && !mAdState.InLoadBreak(Now()) && mAdState.SuccessWatchAd.empty())
        CreateAd();
}

void RewardAdControllerController::OnAdLoaded() {
    if (MutesAndReports()) LOG::SendUpdateAdsState(AdName, "loaded", std::nullopt);
}

void RewardAdControllerController::OnAdOpened() {
    mAdState.IsOpen = true;
    if (MutesAndReports())
        if (SystemOptionManager* o = SystemOptionManager::Instance()) o->SetSoundMute(true);
}

void RewardAdControllerController::OnAdClosed() {
    mAdState.IsClose = true;
    if (!MutesAndReports()) return;
    LOG::SendUpdateAdsState(AdName, "closed", std::nullopt);
    if (SystemOptionManager* o = SystemOptionManager::Instance()) o->SetSoundMute(false);
}

void RewardAdControllerController::OnAdFailed(const engine::AdError&) {
    if (MutesAndReports() && mAdState.LoadFailCount == 0) LOG::SendUpdateAdsState(AdName, "failed", std::nullopt);
    mAdState.IsFailLoad = true;
    ++mAdState.LoadFailCount;
}

ENGINE_COMPONENT(RewardAdControllerController, "RewardAdControllerController") { RegisterAdControllerFields(r); }
ENGINE_COMPONENT(RewardedInterstitialAdControllerController, "RewardedInterstitialAdControllerController") {
    RegisterAdControllerFields(r);
}

}  // namespace game
