#pragma once
// The mobile advertising service: initialisation, banners and the three full-screen kinds
// (interstitial, rewarded, rewarded interstitial). Load results, full-screen events and reward
// callbacks reach the game on the main thread, in the frame loop (through MainThreadQueue),
// never inside the call that caused them. Events of an ad that was destroyed meanwhile are
// dropped.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/services/Service.h"

namespace engine {

enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial };
const char* AdFormatName(AdFormat format);  // "Banner", "Interstitial", ...

struct AdError {
    int code = 0;
    std::string message;
    int GetCode() const { return code; }
};

struct AdReward {
    std::string type = "Reward";
    double amount = 1.0;
};

// What an impression earned ("paid" event).
struct AdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode = "USD";
};

struct AdRequest {
    std::vector<std::string> keywords;
};

struct AdInitStatus {
    bool ready = true;
};

// The app going to the background or coming back, as the ad service reports it.
enum class AppState { Foreground, Background };

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
const char* AdPositionName(AdPosition position);

struct AdSize {
    int width = 320;
    int height = 50;
    bool adaptive = false;
    // The standard 320 x 50 banner.
    static AdSize Standard() { return {}; }
    // An anchored adaptive banner for portrait orientation at `widthPixels` (the full screen
    // width): 50/320 of the width, at least 50 pixels high.
    static AdSize AnchoredAdaptivePortrait(int widthPixels);
    bool operator==(const AdSize&) const = default;
};

class BannerAd : public std::enable_shared_from_this<BannerAd> {
public:
    BannerAd(std::string unitId, AdSize size, AdPosition position);
    virtual ~BannerAd() = default;
    BannerAd(const BannerAd&) = delete;
    BannerAd& operator=(const BannerAd&) = delete;

    const std::string& UnitId() const { return unitId_; }
    AdSize Size() const { return size_; }
    AdPosition Position() const { return position_; }
    float GetWidthInPixels() const { return static_cast<float>(size_.width); }
    float GetHeightInPixels() const { return static_cast<float>(size_.height); }

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Destroys the view; it raises nothing afterwards. Repeated calls do nothing.
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }

    // Loaded is raised again by every automatic refresh.
    Event<> Loaded;
    Event<const AdError&> LoadFailed;
    Event<const AdValue&> Paid;
    Event<> ImpressionRecorded;
    Event<> Clicked;
    Event<> FullScreenOpened;
    Event<> FullScreenClosed;

protected:
    virtual void OnDestroyed() {}
    // Raises `event` on the main thread in the frame loop, unless destroyed by then.
    template <class... A>
    void Raise(Event<A...> BannerAd::*event, std::decay_t<A>... args) {
        Post([event, args...](BannerAd& self) { (self.*event).Invoke(args...); });
    }
    void Post(std::function<void(BannerAd&)> fn);

private:
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    bool destroyed_ = false;
};

// An interstitial, rewarded or rewarded-interstitial ad.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    using RewardCallback = std::function<void(const AdReward&)>;

    FullScreenAd(AdFormat format, std::string unitId);
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    AdFormat Format() const { return format_; }
    const std::string& UnitId() const { return unitId_; }

    virtual bool CanShowAd() const = 0;
    // Shows the ad full screen. The rewarded kinds call `onUserEarnedReward` (on the main
    // thread) when the user has earned the reward; the interstitial takes none.
    virtual void Show(RewardCallback onUserEarnedReward = {}) = 0;
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }

    Event<> FullScreenOpened;
    Event<> FullScreenClosed;
    Event<const AdError&> FullScreenFailed;
    Event<const AdValue&> Paid;
    Event<> ImpressionRecorded;
    Event<> Clicked;

protected:
    virtual void OnDestroyed() {}
    template <class... A>
    void Raise(Event<A...> FullScreenAd::*event, std::decay_t<A>... args) {
        Post([event, args...](FullScreenAd& self) { (self.*event).Invoke(args...); });
    }
    // Delivers a reward to the callback handed to Show.
    void GrantReward(RewardCallback callback, AdReward reward);
    void Post(std::function<void(FullScreenAd&)> fn);

private:
    AdFormat format_;
    std::string unitId_;
    bool destroyed_ = false;
};

// Result of a full-screen load: the ad, or none and an error.
using AdLoadCallback =
    std::function<void(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error)>;

class AdService : public Service {
public:
    ~AdService() override { *alive_ = false; }
    // The switch that raises every ad event on the main thread. Events always reach the game
    // through the frame loop here; the switch is kept for adapters whose SDK needs it.
    virtual void SetRaiseAdEventsOnMainThread(bool enabled) = 0;
    virtual void Initialize(std::function<void(const AdInitStatus&)> onComplete) = 0;

    virtual std::shared_ptr<BannerAd> CreateBanner(std::string unitId, AdSize size,
                                                   AdPosition position) = 0;
    // Loads a full-screen ad of `format` (not Banner; that fails with an error).
    virtual void Load(AdFormat format, std::string unitId, const AdRequest& request,
                      AdLoadCallback onLoaded) = 0;

    void LoadInterstitial(std::string unitId, const AdRequest& request, AdLoadCallback cb) {
        Load(AdFormat::Interstitial, std::move(unitId), request, std::move(cb));
    }
    void LoadRewarded(std::string unitId, const AdRequest& request, AdLoadCallback cb) {
        Load(AdFormat::Rewarded, std::move(unitId), request, std::move(cb));
    }
    void LoadRewardedInterstitial(std::string unitId, const AdRequest& request,
                                  AdLoadCallback cb) {
        Load(AdFormat::RewardedInterstitial, std::move(unitId), request, std::move(cb));
    }

    // Raised (on the main thread) when the app goes to the background or returns; the host
    // or a test reports the change through NotifyAppState.
    Event<AppState> AppStateChanged;
    void NotifyAppState(AppState state);

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
