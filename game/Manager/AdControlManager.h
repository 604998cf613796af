#pragma once
// The owner of the advertisement placements: a persistent manager in the start scene whose
// object holds one placement per name ("Stage_Banner" banner, "Stage_Move" interstitial,
// "Reward_AddHeart" rewarded). Start-up calls Initialize once; the rest of the game asks for
// views with ShowAds(name, callback) and hides the banner with HideAds(name).
//
// When a callback runs (at most once):
//   - advertisements off, or a placement that skips for a player with remove-ads: at once;
//   - an unregistered name: never;
//   - a banner: never;
//   - an interstitial: at once when none is ready or showing fails, else on the first handled
//     frame after the view closed;
//   - a rewarded kind: on the first handled frame after a view that earned the reward; never
//     when the view closed without it, showing failed or nothing was ready.
// A callback may run frames after the request, when its requester is gone: it must hold Refs
// and do nothing then.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/services/AdService.h"
#include "game/Manager/PersistentSingleton.h"

namespace game {

class BaseAdController;

class AdControlManager : public PersistentSingleton<AdControlManager> {
public:
    enum class EAdType { AppOpen = 0, Banner = 1, Interstitial = 2, Reward = 3, RewardedInterstitial = 4 };
    enum class EAdState { TRY = 0, SUCCESESS = 1, FAIL = 2 };

    // The ad service has reported its initialisation complete.
    bool IsInitialize() const { return isInitialize_; }
    // Kept for callers written against the first version.
    bool IsInitialized() const { return isInitialize_; }

    // Raised by the banner with its size in pixels and position.
    engine::Event<glm::vec2, engine::AdPosition> OnUpdateBannerSize;

    // Starts the ad service; on its completion every placement loads, in placement order.
    void Initialize();
    void ShowAds(const std::string& inAdsName, std::function<void()> inSuccessWatchAd = {});
    // A banner's HideAd; other kinds and unknown names: nothing.
    void HideAds(const std::string& inAdsName);
    BaseAdController* GetAdController(const std::string& inAdsName) const;
    // The placements in their order.
    const std::vector<std::pair<std::string, engine::Ref<BaseAdController>>>& Placements() const { return mAdsDic; }
    // The profile's remove-ads event: banners hidden, and every placement that skips for
    // remove-ads players lets its advertisement go.
    void OnChanged_HasRemoveAds();
    // On a return to the foreground asks for "AppOpen" (no placement has that name).
    void OnAppStateChanged(engine::AppState inState);

    // A full-screen view is on screen, or closed with its callbacks still to run: the back key
    // belongs to it, not to the screens below.
    bool IsFullScreenViewUp() const;

    // {"banner": shown, "view": the placement whose full-screen view is under way, or null}.
    nlohmann::json Describe() const;

    // What the last requests asked for (descriptions and checks).
    const std::string& LastShown() const { return lastShown_; }
    const std::string& LastHidden() const { return lastHidden_; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void BuildAdsDic();
    bool isInitialize_ = false;
    bool initializeRequested_ = false;
    // Insertion-ordered: the order of the placements under the manager's object.
    std::vector<std::pair<std::string, engine::Ref<BaseAdController>>> mAdsDic;
    engine::Subscription removeAdsSub_ = 0;
    bool subscribedRemoveAds_ = false;
    std::string lastShown_, lastHidden_;
};

}  // namespace game
