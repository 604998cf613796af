#pragma once
// The rewarded kind: its callback runs once, on the first handled frame after a view that
// earned the reward; a view closed without the reward, a failed show or a request with nothing
// ready runs none. A request while nothing is loaded starts a load when none is running and no
// break after a failure runs, and a request while a view is under way is dropped, so two taps
// grant once and taps never use the placement up.
#include "game/Ads/FullScreenAdController.h"

namespace game {

class RewardAdControllerController : public FullScreenAdController {
public:
    static constexpr const char* TEST_AD_ID = "local-test/rewarded";
    RewardAdControllerController() : FullScreenAdController(engine::AdFormat::Rewarded) {}
    void ShowAd() override;
    const char* KindName() const override { return "rewarded"; }

protected:
    explicit RewardAdControllerController(engine::AdFormat inFormat) : FullScreenAdController(inFormat) {}
    const char* TestAdId() const override { return TEST_AD_ID; }
    void OnAdLoaded() override;
    void OnAdOpened() override;
    void OnAdClosed() override;
    void OnAdFailed(const engine::AdError& inError) override;
    // Whether this kind mutes the game and reports to analytics.
    virtual bool MutesAndReports() const { return true; }
};

// The rewarded interstitial kind: the rewarded kind's contract, without the mute and without
// analytics.
class RewardedInterstitialAdControllerController : public RewardAdControllerController {
public:
    static constexpr const char* TEST_AD_ID = "local-test/rewarded-interstitial";
    RewardedInterstitialAdControllerController()
        : RewardAdControllerController(engine::AdFormat::RewardedInterstitial) {}
    const char* KindName() const override { return "rewarded interstitial"; }

protected:
    const char* TestAdId() const override { return TEST_AD_ID; }
    bool MutesAndReports() const override { return false; }
};

}  // namespace game
