#pragma once
// The registry of the outside services the game talks to. Each slot holds the current
// implementation: local stand-ins (work offline) by default; tests install fakes
// (InstallFakeServices in engine/testing/FakeServices.h), a platform host installs real adapters.
//
//   engine::Services::Get().Ads().Initialize(...);
//   auto& fakes = engine::InstallFakeServices();   // in a test
//
// Once per frame, first in the input phase (before any update hook), the registry lets every
// service run its timers and then delivers the queued results and events on the main thread.
// It also tells whether the internet is reachable (set by the host or a test).
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/services/AdService.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/AppService.h"
#include "engine/services/ConsentService.h"
#include "engine/services/GameBackendService.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/services/StoreReviewService.h"
#include "engine/services/TrackingService.h"

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Services : public EngineModule {
public:
    Services();
    ~Services() override;

    // The running engine's registry (made on first use).
    static Services& Get();

    AdService& Ads() { return *ads_; }
    ConsentService& Consent() { return *consent_; }
    TrackingService& Tracking() { return *tracking_; }
    AnalyticsService& Analytics() { return *analytics_; }
    AppService& App() { return *app_; }
    GameBackendService& Backend() { return *backend_; }
    StoreReviewService& StoreReview() { return *review_; }

    // Replaces one implementation (a null pointer puts the local stand-in back).
    // Puts every local stand-in back (test worlds start with fakes).
    void UseLocalStandIns();
    void Install(std::unique_ptr<AdService> s);
    void Install(std::unique_ptr<ConsentService> s);
    void Install(std::unique_ptr<TrackingService> s);
    void Install(std::unique_ptr<AnalyticsService> s);
    void Install(std::unique_ptr<AppService> s);
    void Install(std::unique_ptr<GameBackendService> s);
    void Install(std::unique_ptr<StoreReviewService> s);
    // Makes a T, installs it in its slot and returns it.
    template <class T, class... A>
    T& Emplace(A&&... args) {
        auto s = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *s;
        Install(std::move(s));
        return ref;
    }

    NetworkReachability InternetReachability() const { return reachability_; }
    void SetInternetReachability(NetworkReachability r) { reachability_ = r; }
    bool IsInternetReachable() const { return reachability_ != NetworkReachability::NotReachable; }

    MainThreadQueue& Queue() { return queue_; }

    // Kept across Install: the local consent stand-in looks it up when it shows a form.
    void SetConsentFormPresenter(ConsentFormPresenter presenter) { consentForm_ = std::move(presenter); }
    const ConsentFormPresenter& GetConsentFormPresenter() const { return consentForm_; }

    int Order() const override { return -1000; }
    void OnInput() override;

private:
    template <class S>
    void Replace(std::unique_ptr<S>& slot, std::unique_ptr<S> next);

    MainThreadQueue queue_;
    std::unique_ptr<AdService> ads_;
    std::unique_ptr<ConsentService> consent_;
    std::unique_ptr<TrackingService> tracking_;
    std::unique_ptr<AnalyticsService> analytics_;
    std::unique_ptr<AppService> app_;
    std::unique_ptr<GameBackendService> backend_;
    std::unique_ptr<StoreReviewService> review_;
    NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    ConsentFormPresenter consentForm_;
};

}  // namespace engine
