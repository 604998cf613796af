/*
 * Creates the bottom banner, reacts to its load events and announces the space it takes up through
 * AdControlManager. InternalCreateAd subscribes before it asks for the load; each successful load
 * then runs OnLoaded, which destroys, shows or hides the view by remove-ads state and active
 * scene. Hiding announces a zero size.
 */
#include "game/Ads/BannerAdControllerController.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/services/Services.h"
#include "game/Ads/AdControllerFields.h"
#include "game/Constants.h"
#include "game/Manager/AdControlManager.h"

namespace game {

void BannerAdControllerController::InternalCreateAd() {
    engine::Engine& e = engine::Engine::Current();
    auto size = engine::AdSize::AnchoredAdaptivePortrait(e.GetPlatform().ScreenWidth());
    mBannerView = engine::Services::Get().Ads().CreateBanner(GetAdID(), size, engine::AdPosition::Bottom);
    mShown = mLoaded = false;
    // Kept in a member so that ShowAd can announce it again after HideAd has announced zero.
    bannerSize = {mBannerView->GetWidthInPixels(), mBannerView->GetHeightInPixels()};
    engine::Ref<BannerAdControllerController> self(this);
    loaded_ = mBannerView->Loaded.Subscribe([self] {
        // The Ref is tested on each event, so an event that finds the component gone does nothing.
        if (auto* me = self.Get()) me->OnLoaded();
    });
    failed_ = mBannerView->LoadFailed.Subscribe([self](const engine::AdError&) {
        if (auto* me = self.Get()) me->OnLoadError();
    });
    mBannerView->LoadAd(engine::AdRequest{});
}

void BannerAdControllerController::OnLoaded() {
    OnLoadSucceeded();
    mLoaded = true;
    // A player who bought remove-ads never sees the banner again, refreshes included.
    if (!CanCreateAd()) {
        DestroyAd();
        return;
    }
    SetBannerSize(bannerSize);
    if (engine::Engine::Current().Scenes().ActiveSceneName() == SceneName::OutGame)
        ShowAd();
    else
        HideAd();
}

void BannerAdControllerController::ShowAd() {
    if (!CanCreateAd()) return;
    if (mBannerView && mLoaded) {
        mBannerView->Show();
        mShown = true;
    }
    SetBannerSize(bannerSize);
}

void BannerAdControllerController::HideAd() {
    if (mBannerView) mBannerView->Hide();
    mShown = false;
    SetBannerSize({0.0f, 0.0f});
}

void BannerAdControllerController::DestroyAd() {
    if (mBannerView) {
        // Both handlers come off before Destroy, while the view that issued the subscriptions is
        // still held.
        mBannerView->Loaded.Unsubscribe(loaded_);
        mBannerView->LoadFailed.Unsubscribe(failed_);
        mBannerView->Destroy();
    }
    mBannerView.reset();
    mShown = mLoaded = false;
}

void BannerAdControllerController::OnRemoveAds() {
    if (CanCreateAd()) return;
    // Hiding comes first because it announces the zero size; the base call then resets the state
    // and destroys the view, which announces nothing itself.
    HideAd();
    BaseAdController::OnRemoveAds();
}

void BannerAdControllerController::SetBannerSize(glm::vec2 inSize) {
    if (AdControlManager* m = AdControlManager::TryGetInstance()) m->OnUpdateBannerSize.Invoke(inSize, mAdPosition);
}

ENGINE_COMPONENT(BannerAdControllerController, "BannerAdControllerController") { RegisterAdControllerFields(r); }

}  // namespace game
