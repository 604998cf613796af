#pragma once
// A scriptable ad service for tests. It records every call in order ("Initialize",
// "LoadInterstitial unit", "Rewarded.Show unit", "Banner.Hide unit", ...) and does nothing by
// itself: the test completes the initialisation and the loads and fires each ad's events.
// Everything the test fires reaches the game in the next frame, as a real ad's events would.
#include <memory>
#include <vector>

#include "engine/services/AdService.h"
#include "engine/testing/CallRecorder.h"

namespace engine {

class FakeBannerAd : public BannerAd {
public:
    FakeBannerAd(std::shared_ptr<CallRecorder> calls, std::string unitId, AdSize size,
                 AdPosition position);
    void LoadAd(const AdRequest& request) override;
    void Show() override;
    void Hide() override;

    bool IsVisible() const { return visible_; }
    int LoadCount() const { return loads_; }

    void FireLoaded() { Raise(&BannerAd::Loaded); }
    void FireLoadFailed(AdError error) { Raise(&BannerAd::LoadFailed, std::move(error)); }
    void FirePaid(AdValue value = {}) { Raise(&BannerAd::Paid, std::move(value)); }
    void FireImpression() { Raise(&BannerAd::ImpressionRecorded); }
    void FireClicked() { Raise(&BannerAd::Clicked); }
    void FireOpened() { Raise(&BannerAd::FullScreenOpened); }
    void FireClosed() { Raise(&BannerAd::FullScreenClosed); }

private:
    void OnDestroyed() override;
    std::shared_ptr<CallRecorder> calls_;
    bool visible_ = false;
    int loads_ = 0;
};

class FakeFullScreenAd : public FullScreenAd {
public:
    FakeFullScreenAd(std::shared_ptr<CallRecorder> calls, AdFormat format, std::string unitId);

    // Whether the ad says it can be shown: true until the test says otherwise (showing does
    // not change it).
    bool CanShowAd() const override { return canShow_ && !IsDestroyed(); }
    void SetCanShow(bool canShow) { canShow_ = canShow; }
    void Show(RewardCallback onUserEarnedReward) override;
    int ShowCount() const { return shows_; }

    void FireOpened() { Raise(&FullScreenAd::FullScreenOpened); }
    void FireClosed() { Raise(&FullScreenAd::FullScreenClosed); }
    void FireShowFailed(AdError error) { Raise(&FullScreenAd::FullScreenFailed, std::move(error)); }
    // Calls the reward callback of the latest Show (nothing for a show without one).
    void FireReward(AdReward reward = {}) { GrantReward(reward_, std::move(reward)); }
    void FirePaid(AdValue value = {}) { Raise(&FullScreenAd::Paid, std::move(value)); }
    void FireImpression() { Raise(&FullScreenAd::ImpressionRecorded); }
    void FireClicked() { Raise(&FullScreenAd::Clicked); }

private:
    void OnDestroyed() override;
    std::shared_ptr<CallRecorder> calls_;
    bool canShow_ = true;
    int shows_ = 0;
    RewardCallback reward_;
};

class FakeAdService : public AdService {
public:
    FakeAdService();

    void SetRaiseAdEventsOnMainThread(bool enabled) override;
    void Initialize(std::function<void(const AdInitStatus&)> onComplete) override;
    std::shared_ptr<BannerAd> CreateBanner(std::string unitId, AdSize size,
                                           AdPosition position) override;
    void Load(AdFormat format, std::string unitId, const AdRequest& request,
              AdLoadCallback onLoaded) override;

    const CallRecorder& Recorder() const { return *calls_; }
    const std::vector<std::string>& Calls() const { return calls_->Calls(); }
    void ClearCalls() { calls_->Clear(); }
    bool RaisesEventsOnMainThread() const { return mainThreadEvents_; }

    // Initialisation: true once Initialize was called and not yet completed.
    bool IsInitializePending() const { return static_cast<bool>(pendingInit_); }
    void CompleteInitialize(AdInitStatus status = {});

    // Loads waiting for the test, per format, oldest first.
    int PendingLoadCount(AdFormat format) const;
    // Completes the oldest pending load of `format` with a new ad and returns it (none when
    // no load is pending).
    std::shared_ptr<FakeFullScreenAd> CompleteLoad(AdFormat format);
    // Fails the oldest pending load of `format`; false when none is pending.
    bool FailLoad(AdFormat format, AdError error);

    // The latest full-screen ad of `format` handed out, and the banners, while something
    // (the game or the test) still holds them: the fake keeps no ad alive by itself, so an ad
    // the game let go of raises nothing into it.
    std::shared_ptr<FakeFullScreenAd> LastAd(AdFormat format) const;
    std::vector<std::shared_ptr<FakeBannerAd>> Banners() const;
    std::shared_ptr<FakeBannerAd> LastBanner() const;

private:
    struct PendingLoad {
        AdFormat format;
        std::string unitId;
        AdLoadCallback callback;
    };
    std::vector<PendingLoad>::iterator FindPending(AdFormat format);
    std::shared_ptr<CallRecorder> calls_;
    bool mainThreadEvents_ = false;
    std::function<void(const AdInitStatus&)> pendingInit_;
    std::vector<PendingLoad> loads_;
    std::vector<std::weak_ptr<FakeFullScreenAd>> ads_;
    std::vector<std::weak_ptr<FakeBannerAd>> banners_;
};

}  // namespace engine
