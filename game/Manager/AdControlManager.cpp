/*
 * Keeps the list of advertisement placements found under its object and decides, for each request,
 * whether a view is shown, skipped or dropped. OnCreate fills the list, so it must run before
 * Initialize, whose completion callback walks it to load the advertisements. ShowAds weighs the
 * settings, the profile and the placement before handing the callback over, and a change of
 * remove-ads comes in through the profile's event.
 */
#include "game/Manager/AdControlManager.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/services/Services.h"
#include "game/Ads/BannerAdControllerController.h"
#include "game/Ads/BaseAdController.h"
#include "game/Ads/FullScreenAdController.h"
#include "game/Ads/RewardAdControllerController.h"
#include "game/Manager/DataManager.h"
#include "game/Manager/UserManager.h"

namespace game {

namespace {
bool IsActiveAd() {
    DataManager* data = DataManager::TryGetInstance();
    // Without a data manager the default settings decide.
    return data ? data->Settings().IsActiveAd : CustomRuntimeSettings{}.IsActiveAd;
}
bool HasRemoveAds() {
    UserManager* user = UserManager::TryGetInstance();
    return user && user->UserInfo().HasRemoveAds;
}
}  // namespace

void AdControlManager::OnCreate() {
    if (!OnCreateSingleton()) return;
    engine::Services::Get().Ads().SetRaiseAdEventsOnMainThread(true);
    BuildAdsDic();
}

void AdControlManager::OnDestroy() {
    // The flag guards against unsubscribing an id that was never given; the user manager may
    // already be gone here.
    if (subscribedRemoveAds_)
        if (UserManager* user = UserManager::TryGetInstance()) user->OnChanged_HasRemoveAds.Unsubscribe(removeAdsSub_);
    subscribedRemoveAds_ = false;
}

void AdControlManager::BuildAdsDic() {
    mAdsDic.clear();
    for (BaseAdController* c : Owner().GetComponentsInChildren<BaseAdController>()) {
        if (c->AdName.empty()) throw std::invalid_argument("an advertisement placement has no name");
        // The linear search lets the list stay a plain vector in child order. A throw leaves the
        // earlier placements registered.
        for (auto& [name, other] : mAdsDic)
            if (name == c->AdName) throw std::invalid_argument("two advertisement placements named " + name);
        mAdsDic.emplace_back(c->AdName, engine::Ref<BaseAdController>(c));
    }
}

BaseAdController* AdControlManager::GetAdController(const std::string& inAdsName) const {
    for (auto& [name, c] : mAdsDic)
        if (name == inAdsName) return c.Get();
    return nullptr;
}

void AdControlManager::Initialize() {
    isInitialize_ = false;
    // A repeated call does not subscribe twice; if there was no user manager the first time, a
    // later call tries again.
    if (!subscribedRemoveAds_) {
        if (UserManager* user = UserManager::Instance()) {
            removeAdsSub_ = user->OnChanged_HasRemoveAds.Subscribe([this] { OnChanged_HasRemoveAds(); });
            subscribedRemoveAds_ = true;
        }
    }
    initializeRequested_ = true;
    // The completion may arrive after this manager is destroyed, so it holds a Ref, which then
    // reads as none, instead of a bare this.
    engine::Ref<AdControlManager> self(this);
    engine::Services::Get().Ads().Initialize([self](const engine::AdInitStatus&) {
        AdControlManager* me = self.Get();
        if (!me) return;
        me->isInitialize_ = true;
        for (auto& [name, c] : me->mAdsDic)
            if (c) c->CreateAd();
    });
}

void AdControlManager::ShowAds(const std::string& inAdsName, std::function<void()> inSuccessWatchAd) {
    lastShown_ = inAdsName;
    // Tested before the name is looked up: with advertisements off, even an unregistered name runs
    // its callback.
    if (!IsActiveAd()) {
        if (inSuccessWatchAd) inSuccessWatchAd();
        return;
    }
    BaseAdController* ad = GetAdController(inAdsName);
    if (!ad) return;
    // Only a player who bought remove-ads skips the placements marked for it.
    if (ad->IsSkipIfNoAd() && HasRemoveAds()) {
        if (inSuccessWatchAd) inSuccessWatchAd();
        return;
    }
    // A rewarded view already under way: a second request is dropped, so it grants once.
    if (auto* rewarded = dynamic_cast<RewardAdControllerController*>(ad); rewarded && rewarded->IsShowing()) return;
    // The callback goes in before ShowAd, which may have to run it at once; the flag holds
    // AddSuccessWatchAd's answer only during that call.
    ad->mRequestAddedCallback = ad->AddSuccessWatchAd(std::move(inSuccessWatchAd));
    ad->ShowAd();
    ad->mRequestAddedCallback = false;
}

void AdControlManager::HideAds(const std::string& inAdsName) {
    lastHidden_ = inAdsName;
    if (auto* banner = dynamic_cast<BannerAdControllerController*>(GetAdController(inAdsName))) banner->HideAd();
}

void AdControlManager::OnChanged_HasRemoveAds() {
    // HideAds leaves other kinds alone but still records the name, so LastHidden ends on the last
    // placement, banner or not.
    for (auto& [name, c] : mAdsDic) HideAds(name);
    for (auto& [name, c] : mAdsDic)
        if (c) c->OnRemoveAds();
}

void AdControlManager::OnAppStateChanged(engine::AppState inState) {
    if (inState == engine::AppState::Foreground) ShowAds("AppOpen", nullptr);
}

bool AdControlManager::IsFullScreenViewUp() const {
    for (auto& [name, c] : mAdsDic)
        if (auto* f = dynamic_cast<FullScreenAdController*>(c.Get()); f && f->HoldsScreen()) return true;
    return false;
}

nlohmann::json AdControlManager::Describe() const {
    bool banner = false;
    nlohmann::json view = nullptr;
    for (auto& [name, c] : mAdsDic) {
        if (auto* b = dynamic_cast<BannerAdControllerController*>(c.Get()); b && b->IsShown()) banner = true;
        // With several views showing, the last placement in order is reported.
        if (auto* f = dynamic_cast<FullScreenAdController*>(c.Get()); f && f->IsShowing()) view = name;
    }
    return {{"banner", banner}, {"view", view}};
}

ENGINE_COMPONENT(AdControlManager, "AdControlManager") {}

}  // namespace game
