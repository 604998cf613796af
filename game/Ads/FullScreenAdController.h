#pragma once
// The part the three full-screen kinds share: loading one advertisement of the kind, holding
// it, and recording its opened, closed, reward and failure events.
#include <memory>

#include "engine/core/Event.h"
#include "engine/services/AdService.h"
#include "game/Ads/BaseAdController.h"

namespace game {

// Lifts the sound mute that a view put on.
void LiftAdSoundMute();

class FullScreenAdController : public BaseAdController {
public:
    bool HasAd() const override { return static_cast<bool>(mAd); }
    void DestroyAd() override;
    std::string GetAdID() const override;
    // A view was asked of the service and has not ended yet.
    bool IsShowing() const { return mShowing; }
    // The view is on screen, or it has closed and its callbacks have not run yet.
    bool HoldsScreen() const { return mShowing || mAdState.IsOpen; }
    engine::FullScreenAd* Ad() const { return mAd.get(); }

protected:
    explicit FullScreenAdController(engine::AdFormat inFormat) : mFormat(inFormat) {}
    void OnDestroy() override;
    void InternalCreateAd() override;

    virtual const char* TestAdId() const = 0;
    // What the kind does on each event, besides recording it.
    virtual void OnAdLoaded() {}
    virtual void OnAdOpened() = 0;
    virtual void OnAdClosed() = 0;
    virtual void OnAdFailed(const engine::AdError& inError) = 0;

    bool ReadyToShow() const { return mAd && mAd->CanShowAd(); }

    engine::AdFormat mFormat;
    std::shared_ptr<engine::FullScreenAd> mAd;
    bool mShowing = false;

private:
    void Unsubscribe();
    engine::Subscription opened_ = 0, closed_ = 0, failed_ = 0;
    // Load results meant for an earlier load are dropped.
    int loadSerial_ = 0;
};

}  // namespace game
