#pragma once
// The banner kind: an adaptive strip at the bottom of the screen at the full screen width,
// created when the ad service has initialised. It shows itself in the out-game scene and hides
// elsewhere at every load and automatic refresh; for a player with remove-ads it is destroyed
// and never shows again.
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/services/AdService.h"
#include "game/Ads/BaseAdController.h"

namespace game {

class BannerAdControllerController : public BaseAdController {
public:
    static constexpr const char* TEST_AD_ID = "local-test/banner";

    glm::vec2 bannerSize{0.0f, 0.0f};
    engine::AdPosition mAdPosition = engine::AdPosition::Bottom;

    bool HasAd() const override { return static_cast<bool>(mBannerView); }
    void ShowAd() override;
    void HideAd();
    void DestroyAd() override;
    std::string GetAdID() const override { return IsTestAdsMode() ? std::string(TEST_AD_ID) : AD_ID_AOS; }
    const char* KindName() const override { return "banner"; }
    void OnRemoveAds() override;
    // Announces the size through AdControlManager::OnUpdateBannerSize.
    void SetBannerSize(glm::vec2 inSize);
    engine::BannerAd* View() const { return mBannerView.get(); }
    // Shown by this placement (and loaded).
    bool IsShown() const { return mShown; }

protected:
    void InternalCreateAd() override;
    void OnDestroy() override { DestroyAd(); }

private:
    void OnLoaded();
    std::shared_ptr<engine::BannerAd> mBannerView;
    engine::Subscription loaded_ = 0, failed_ = 0;
    bool mShown = false;
    bool mLoaded = false;
};

}  // namespace game
