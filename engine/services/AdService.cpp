/*
 * Holds what all ads share: printable names, the adaptive banner size, destruction that happens
 * once, and delivery through the main-thread queue. Raise and GrantReward hand their work to Post,
 * which runs it later and only if the ad still exists and has not been destroyed.
 */
#include "engine/services/AdService.h"

#include <algorithm>

#include "engine/services/MainThreadQueue.h"

namespace engine {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "Banner";
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::Rewarded: return "Rewarded";
        case AdFormat::RewardedInterstitial: return "RewardedInterstitial";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "?";
}

const char* AdPositionName(AdPosition position) {
    switch (position) {
        case AdPosition::Top: return "Top";
        case AdPosition::Bottom: return "Bottom";
        case AdPosition::TopLeft: return "TopLeft";
        case AdPosition::TopRight: return "TopRight";
        case AdPosition::BottomLeft: return "BottomLeft";
        case AdPosition::BottomRight: return "BottomRight";
        case AdPosition::Center: return "Center";
    }
    return "?";
}

AdSize AdSize::AnchoredAdaptivePortrait(int widthPixels) {
    int w = std::max(widthPixels, 1);
    // Integer division rounds down: 1080 wide gives 54000 / 320 = 168 high, while 320 wide or less
    // gives the minimum of 50.
    return AdSize{w, std::max(50, w * 50 / 320), true};
}

BannerAd::BannerAd(std::string unitId, AdSize size, AdPosition position)
    : unitId_(std::move(unitId)), size_(size), position_(position) {}

void BannerAd::Destroy() {
    if (destroyed_) return;
    // Set before the hook, so a Destroy called from within OnDestroyed returns at once.
    destroyed_ = true;
    OnDestroyed();
}

void BannerAd::Post(std::function<void(BannerAd&)> fn) {
    // The queue must not keep the ad alive. An ad not owned by a shared_ptr gives an empty pointer
    // here, and its events are dropped.
    std::weak_ptr<BannerAd> weak = weak_from_this();
    PostToMainThread([weak, fn = std::move(fn)] {
        if (auto self = weak.lock(); self && !self->destroyed_) fn(*self);
    });
}

FullScreenAd::FullScreenAd(AdFormat format, std::string unitId)
    : format_(format), unitId_(std::move(unitId)) {}

void FullScreenAd::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    OnDestroyed();
}

void FullScreenAd::Post(std::function<void(FullScreenAd&)> fn) {
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    PostToMainThread([weak, fn = std::move(fn)] {
        if (auto self = weak.lock(); self && !self->destroyed_) fn(*self);
    });
}

void AdService::NotifyAppState(AppState state) {
    // The service may go before the queue delivers.
    PostToMainThread([this, alive = alive_, state] {
        // The copied pointer keeps the flag readable after the destructor has set it to false;
        // this may be used only once the flag is seen to be true.
        if (*alive) AppStateChanged.Invoke(state);
    });
}

void FullScreenAd::GrantReward(RewardCallback callback, AdReward reward) {
    // Calling an empty std::function would throw.
    if (!callback) return;
    Post([callback = std::move(callback), reward](FullScreenAd&) { callback(reward); });
}

}  // namespace engine
