/*
 * Loads a full-screen advertisement, holds it and passes its events to the kind's own hooks. A
 * load result is accepted only while its serial is the latest; it then sets IsLoad and subscribes
 * to the view events. The handlers and hooks set flags that BaseAdController::OnUpdate reads on a
 * later frame to run callbacks and reload.
 */
#include "game/Ads/FullScreenAdController.h"

#include "engine/services/Services.h"

namespace game {

std::string FullScreenAdController::GetAdID() const {
    return IsTestAdsMode() ? std::string(TestAdId()) : AD_ID_AOS;
}

void FullScreenAdController::InternalCreateAd() {
    int serial = ++loadSerial_;
    engine::Ref<FullScreenAdController> self(this);
    engine::Services::Get().Ads().Load(
        mFormat, GetAdID(), engine::AdRequest{},
        [self, serial](std::shared_ptr<engine::FullScreenAd> ad, std::optional<engine::AdError> error) {
            FullScreenAdController* me = self.Get();
            // For example, a first load takes serial 1 and a second raises loadSerial_ to 2; when
            // the result for 1 arrives, 1 differs from 2, so its advertisement is destroyed and
            // the state stays untouched.
            if (!me || serial != me->loadSerial_) {
                if (ad) ad->Destroy();
                return;
            }
            if (error || !ad) {
                me->OnLoadError();
                return;
            }
            me->OnLoadSucceeded();
            me->mAd = std::move(ad);
            me->mAdState.IsLoad = true;
            me->OnAdLoaded();
            engine::FullScreenAd& a = *me->mAd;
            me->opened_ = a.FullScreenOpened.Subscribe([self] {
                if (auto* m = self.Get()) {
                    m->mAdState.IsOpen = true;
                    m->OnAdOpened();
                }
            });
            me->closed_ = a.FullScreenClosed.Subscribe([self] {
                if (auto* m = self.Get()) {
                    // IsOpen stays set, so HoldsScreen remains true until the state is reset after
                    // the callbacks.
                    m->mShowing = false;
                    m->OnAdClosed();
                }
            });
            me->failed_ = a.FullScreenFailed.Subscribe([self](const engine::AdError& e) {
                if (auto* m = self.Get()) {
                    m->mShowing = false;
                    m->OnShowFailed();
                    m->OnAdFailed(e);
                    // A view that opened and then failed must not leave the game muted.
                    LiftAdSoundMute();
                }
            });
        });
}

void FullScreenAdController::Unsubscribe() {
    if (!mAd) return;
    mAd->FullScreenOpened.Unsubscribe(opened_);
    mAd->FullScreenClosed.Unsubscribe(closed_);
    mAd->FullScreenFailed.Unsubscribe(failed_);
}

void FullScreenAdController::DestroyAd() {
    Unsubscribe();
    if (mAd) mAd->Destroy();
    mAd.reset();
    mShowing = false;
}

void FullScreenAdController::OnDestroy() {
    // Raising the serial makes a load still in flight count as stale.
    ++loadSerial_;
    DestroyAd();
}

}  // namespace game
