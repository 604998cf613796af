#pragma once
// One advertisement placement: a component that owns one advertisement of one kind, loads it,
// shows it on request, records its events in an AdState, and once per frame turns a finished
// view into the requesters' callbacks and a fresh load.
//
// Every frame: a closed view runs its callbacks when it earned them and lifts the sound mute,
// whether the internet is reachable or not. The rest waits for a "handled" frame (the internet
// reachable and the ad service initialised): the reload after a view, the reload after a failed
// show, and after a load error the next try once LOAD_BREAK_DURATION has passed. Loads stop
// after MAX_LOAD_FAIL_COUNT failures in a row, until a load succeeds or the internet comes back;
// the internet coming back also ends a running break, so what failed offline is tried at once.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "game/Ads/AdState.h"

namespace game {

class BaseAdController : public engine::Component {
public:
    std::string AdName;
    std::string AD_ID_IOS;  // the other mobile platform's unit id; not read in this build
    std::string AD_ID_AOS;

    bool IsSkipIfNoAd() const { return isSkipIfNoAd_; }
    void SetIsSkipIfNoAd(bool inValue) { isSkipIfNoAd_ = inValue; }

    AdState& State() { return mAdState; }
    const AdState& State() const { return mAdState; }

    // False for a player with remove-ads on a placement that skips for them; otherwise the
    // settings' IsActiveAd.
    bool CanCreateAd() const;
    // Queues a callback (a null one queues nothing). Returns whether one was queued.
    bool AddSuccessWatchAd(std::function<void()> inSuccessWatchAd);
    // Gate, reset, destroy the held advertisement, start a new load.
    void CreateAd();

    // A load is under way.
    bool IsLoading() const { return mLoading; }

    virtual bool HasAd() const = 0;   // GetAd: an advertisement object is held
    virtual void ShowAd() = 0;
    virtual void DestroyAd() = 0;
    virtual std::string GetAdID() const = 0;
    // The player bought remove-ads: a placement that now cannot create ads lets its
    // advertisement go for good.
    virtual void OnRemoveAds();
    // The kind's name, for descriptions ("banner", "interstitial", ...).
    virtual const char* KindName() const = 0;

    // The unscaled clock the waits use.
    static double Now();
    static bool IsTestAdsMode();

protected:
    void OnUpdate() override;
    virtual void InternalUpdate() {}
    virtual void InternalCreateAd() = 0;
    // Runs the queued callbacks once and empties the queue.
    void RunSuccessWatchAd();
    // A load ended with an error: wait, then try again (up to the limit).
    void OnLoadError();
    // A load brought an advertisement: the failures in a row start again from 0.
    void OnLoadSucceeded();
    // Showing failed: one more failure in a row.
    void OnShowFailed();
    // The internet is reachable and the ad service initialised: loads may start.
    static bool CanLoadNow();

    AdState mAdState;
    bool mLoading = false;
    // Whether the show request being handled queued a callback (set by the manager).
    bool mRequestAddedCallback = false;
    friend class AdControlManager;

private:
    // The reload after a closed view: at once on a handled frame, else at the next one.
    void ReloadAfterView();
    void OnInternetBack();
    bool isSkipIfNoAd_ = false;
    bool wasOnline_ = true;
};

}  // namespace game
