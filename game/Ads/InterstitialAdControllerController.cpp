/*
 * Shows an interstitial and runs the queued callbacks whether or not a view took place. After a
 * close they run from BaseAdController::OnUpdate, while a failed show or a missing advertisement
 * runs them at once.
 */
#include "game/Ads/InterstitialAdControllerController.h"

#include "game/Ads/AdControllerFields.h"
#include "game/LOG.h"
#include "game/Manager/SystemOptionManager.h"

namespace game {

InterstitialAdControllerController::InterstitialAdControllerController()
    : FullScreenAdController(engine::AdFormat::Interstitial), ADS_RATIOS{0, 0, 30, 50, 80, 100, 100, 100} {}

void InterstitialAdControllerController::ShowAd() {
    // A view already under way: the queued callback runs after it closes.
    if (mShowing) return;
    if (ReadyToShow()) {
        mShowing = true;
        mAd->Show();
        return;
    }
    // Must come before CreateAd, whose Reset would empty the queue without running it.
    RunSuccessWatchAd();
    CreateAd();
}

void InterstitialAdControllerController::OnAdLoaded() { LOG::SendUpdateAdsState(AdName, "loaded", std::nullopt); }

void InterstitialAdControllerController::OnAdOpened() {
    if (SystemOptionManager* o = SystemOptionManager::Instance()) o->SetSoundMute(true);
}

void InterstitialAdControllerController::OnAdClosed() {
    LOG::SendUpdateAdsState(AdName, "closed", std::nullopt);
    mAdState.IsClose = true;
    // Closing alone counts as the reward here, which lets OnUpdate run the callbacks.
    mAdState.IsReward = true;
    if (SystemOptionManager* o = SystemOptionManager::Instance()) o->SetSoundMute(false);
}

void InterstitialAdControllerController::OnAdFailed(const engine::AdError& inError) {
    // Only the first show failure is logged; LoadFailCount survives Reset, so later ones stay
    // silent.
    if (mAdState.LoadFailCount == 0) LOG::SendUpdateAdsState(AdName, "failed", std::to_string(inError.GetCode()));
    mAdState.IsFailLoad = true;
    ++mAdState.LoadFailCount;
    RunSuccessWatchAd();
}

ENGINE_COMPONENT(InterstitialAdControllerController, "InterstitialAdControllerController") {
    RegisterAdControllerFields(r);
}

}  // namespace game
