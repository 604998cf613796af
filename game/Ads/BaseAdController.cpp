#include "game/Ads/BaseAdController.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/services/Services.h"
#include "game/Manager/AdControlManager.h"
#include "game/Manager/DataManager.h"
#include "game/Manager/SystemOptionManager.h"
#include "game/Manager/UserManager.h"

namespace game {

namespace {
bool IsActiveAd() {
    DataManager* data = DataManager::TryGetInstance();
    return data ? data->Settings().IsActiveAd : CustomRuntimeSettings{}.IsActiveAd;
}
void LiftSoundMute() {
    if (SystemOptionManager* options = SystemOptionManager::Instance()) options->SetSoundMute(false);
}
}  // namespace

double BaseAdController::Now() {
    engine::Engine* e = engine::Engine::TryCurrent();
    return e ? e->GetTime().UnscaledTime() : 0.0;
}

bool BaseAdController::IsTestAdsMode() {
    DataManager* data = DataManager::TryGetInstance();
    return data ? data->Settings().IsTestAdsMode : CustomRuntimeSettings{}.IsTestAdsMode;
}

bool BaseAdController::CanCreateAd() const {
    UserManager* user = UserManager::TryGetInstance();
    if (user && user->UserInfo().HasRemoveAds && isSkipIfNoAd_) return false;
    return IsActiveAd();
}

bool BaseAdController::AddSuccessWatchAd(std::function<void()> inSuccessWatchAd) {
    if (!inSuccessWatchAd) return false;
    mAdState.SuccessWatchAd.push_back(std::move(inSuccessWatchAd));
    return true;
}

void BaseAdController::CreateAd() {
    if (!CanCreateAd()) return;
    // Enough failures for this run: no more tries.
    if (mAdState.IsLoadFailureLimit()) return;
    mAdState.Reset();
    if (HasAd()) DestroyAd();
    mLoading = true;
    InternalCreateAd();
}

void BaseAdController::OnRemoveAds() {
    if (CanCreateAd()) return;
    mAdState.Reset();
    mLoading = false;
    if (HasAd()) DestroyAd();
}

void BaseAdController::RunSuccessWatchAd() {
    // Each callback runs at most once: the queue is emptied before any of them runs.
    auto callbacks = std::move(mAdState.SuccessWatchAd);
    mAdState.SuccessWatchAd.clear();
    for (auto& cb : callbacks)
        if (cb) cb();
}

void BaseAdController::OnLoadError() {
    mLoading = false;
    ++mAdState.FailCountInRow;
    if (!mAdState.IsLoadFailureLimit()) mAdState.CoWaitLoadBreak = Now() + AdState::LOAD_BREAK_DURATION;
}

void BaseAdController::OnLoadSucceeded() {
    mLoading = false;
    mAdState.FailCountInRow = 0;
}

void BaseAdController::OnShowFailed() { ++mAdState.FailCountInRow; }

bool BaseAdController::CanLoadNow() {
    if (!engine::Services::Get().IsInternetReachable()) return false;
    AdControlManager* manager = AdControlManager::TryGetInstance();
    return manager && manager->IsInitialize();
}

void BaseAdController::ReloadAfterView() {
    if (CanLoadNow()) {
        CreateAd();
        return;
    }
    // The view's record is cleared now; the load waits for the next handled frame.
    if (!CanCreateAd()) return;
    mAdState.Reset();
    if (HasAd()) DestroyAd();
    mLoading = false;
    mAdState.CoWaitLoadBreak = Now();
}

void BaseAdController::OnInternetBack() {
    const bool capped = mAdState.IsLoadFailureLimit();
    mAdState.FailCountInRow = 0;
    // What failed for want of the internet is tried again at once.
    if (mAdState.WaitingLoadBreak() || (capped && !mLoading)) mAdState.CoWaitLoadBreak = Now();
}

void BaseAdController::OnUpdate() {
    InternalUpdate();
    const bool online = engine::Services::Get().IsInternetReachable();
    if (online && !wasOnline_) OnInternetBack();
    wasOnline_ = online;

    // A view that has closed hands out its callbacks at the next frame, online or not, with the
    // mute lifted; only the new load waits for the internet. The mute is lifted and the reload
    // asked for whatever the callbacks do; an exception then goes on to the engine's log.
    if (mAdState.IsLoad && mAdState.IsOpen && mAdState.IsClose) {
        try {
            if (mAdState.IsReward) RunSuccessWatchAd();
        } catch (...) {
            LiftSoundMute();
            ReloadAfterView();
            throw;
        }
        LiftSoundMute();
        ReloadAfterView();
        return;
    }
    if (!CanLoadNow()) return;
    if (mAdState.IsFailLoad) {
        LiftSoundMute();
        CreateAd();
        return;
    }
    if (mAdState.WaitingLoadBreak() && !mAdState.InLoadBreak(Now())) {
        mAdState.CoWaitLoadBreak.reset();
        if (!mLoading) CreateAd();
    }
}

void LiftAdSoundMute() { LiftSoundMute(); }

}  // namespace game
