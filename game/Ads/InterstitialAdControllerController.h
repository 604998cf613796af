#pragma once
// The interstitial kind: a full-screen advertisement whose callback runs exactly once: at once
// when none is ready or showing fails, else on the first handled frame after it closed.
#include <vector>

#include "game/Ads/FullScreenAdController.h"

namespace game {

class InterstitialAdControllerController : public FullScreenAdController {
public:
    static constexpr const char* TEST_AD_ID = "local-test/interstitial";
    // Filled by the constructor; nothing reads it.
    std::vector<int> ADS_RATIOS;

    InterstitialAdControllerController();
    void ShowAd() override;
    const char* KindName() const override { return "interstitial"; }

protected:
    const char* TestAdId() const override { return TEST_AD_ID; }
    void OnAdLoaded() override;
    void OnAdOpened() override;
    void OnAdClosed() override;
    void OnAdFailed(const engine::AdError& inError) override;
};

}  // namespace game
