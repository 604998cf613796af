/*
 * Plays the part of an ad network on the engine's unscaled clock. Calls from the game mostly
 * record a request or a due time, and Update later turns what is due into posted callbacks, ad
 * objects and events, so nothing advances unless Update keeps running. The service holds its
 * banners and the ad on screen weakly: the game owns them, and dropping the last reference ends
 * them. In turn the ads share the alive_ flag, which tells them whether the service they point to
 * still exists.
 */
#include "engine/services/LocalAdService.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/services/AdViewOverlay.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/services/Services.h"

namespace engine {

namespace {
// Absorbs rounding in summed frame times: a load due at 2.0 still completes when the clock reads
// 1.9999999999.
constexpr double kEpsilon = 1e-9;
// With no current engine this counts as online, so loads still work there.
bool Offline() {
    Engine* e = Engine::TryCurrent();
    return e && !e->Module<Services>().IsInternetReachable();
}
}

// A banner whose loading and refreshing are driven by Tick, called from the service's Update.
class LocalAdService::LocalBanner : public BannerAd {
public:
    LocalBanner(LocalAdService& service, std::string unitId, AdSize size, AdPosition position)
        : BannerAd(std::move(unitId), size, position), service_(&service), alive_(service.alive_) {}

    void LoadAd(const AdRequest&) override {
        if (IsDestroyed() || !*alive_) return;
        // Calling again while a load is pending moves the due time back; a banner already loaded
        // stays visible meanwhile.
        loadDue_ = Now() + Service().settings_.loadSeconds;
        loading_ = true;
    }
    void Show() override { shown_ = true; }
    void Hide() override { shown_ = false; }
    bool Visible() const { return !IsDestroyed() && loaded_ && shown_; }

    void Tick(double now) {
        if (IsDestroyed() || !*alive_) return;
        double refresh = Service().settings_.bannerRefreshSeconds;
        if (loading_ && now + kEpsilon >= loadDue_) {
            loading_ = false;
            // The offline test comes first, so a failure while offline leaves failNextLoad_ set
            // for a later load. A failed reload keeps loaded_ as it was.
            if (Offline() || std::exchange(Service().failNextLoad_, false)) {
                Raise(&BannerAd::LoadFailed, AdError{2, "no ad to show"});
                return;
            }
            loaded_ = true;
            nextRefresh_ = now + refresh;
            Raise(&BannerAd::Loaded);
        } else if (loaded_ && refresh > 0 && now + kEpsilon >= nextRefresh_) {
            // Steps from the previous due time, not from now, so late frames do not shift the
            // rhythm: loaded at 10 with a refresh of 60, it is due at 70, then 130, even if the
            // first was raised at 70.4.
            nextRefresh_ += refresh;
            Raise(&BannerAd::Loaded);
        }
    }

private:
    LocalAdService& Service() const { return *service_; }
    LocalAdService* service_;
    std::shared_ptr<bool> alive_;
    bool loading_ = false;
    bool loaded_ = false;
    bool shown_ = true;  // a loaded banner shows until hidden
    double loadDue_ = 0.0;
    double nextRefresh_ = 0.0;
};

// A single-use full-screen ad: shown_ is never cleared, so another view needs another load.
class LocalAdService::LocalFullScreen : public FullScreenAd {
public:
    LocalFullScreen(LocalAdService& service, AdFormat format, std::string unitId)
        : FullScreenAd(format, std::move(unitId)), service_(&service), alive_(service.alive_) {}

    // Looks at this ad alone; Show can still fail because another ad is on screen.
    bool CanShowAd() const override { return !IsDestroyed() && !shown_; }

    void Show(RewardCallback onUserEarnedReward) override {
        if (IsDestroyed() || !*alive_) return;
        if (shown_) {
            Raise(&FullScreenAd::FullScreenFailed, AdError{1, "the ad was already shown"});
            return;
        }
        // Tested before the check for another ad, so a forced failure is used up even when that
        // check would have refused the show anyway. An ad already shown does not use it up.
        if (std::exchange(service_->failNextShow_, false)) {
            Raise(&FullScreenAd::FullScreenFailed, AdError{3, "the ad could not be shown"});
            return;
        }
        if (service_->showing_.lock()) {
            Raise(&FullScreenAd::FullScreenFailed, AdError{2, "another ad is showing"});
            return;
        }
        // The state is complete before the events are raised, so a handler that asks for
        // Placeholder finds this ad.
        shown_ = true;
        reward_ = std::move(onUserEarnedReward);
        service_->showing_ = std::static_pointer_cast<LocalFullScreen>(shared_from_this());
        service_->showStart_ = Now();
        Raise(&FullScreenAd::FullScreenOpened);
        Raise(&FullScreenAd::ImpressionRecorded);
    }

    // The view's time is up: reward (rewarded kinds), then close.
    void Finish(bool rewarded = true) {
        // The reward is granted before the closed event, and an interstitial gives none whichever
        // way it ends.
        if (rewarded && Format() != AdFormat::Interstitial)
            GrantReward(std::move(reward_), service_->settings_.reward);
        // Drops the callback on the unrewarded path too, releasing whatever it captured.
        reward_ = nullptr;
        Raise(&FullScreenAd::FullScreenClosed);
    }

private:
    LocalAdService* service_;
    std::shared_ptr<bool> alive_;
    bool shown_ = false;
    RewardCallback reward_;
};

LocalAdService::LocalAdService() = default;
LocalAdService::LocalAdService(Settings settings) : settings_(settings) {}

// The flag is cleared first, so ads the game still holds ignore LoadAd and Show instead of
// following service_ to a destroyed object.
LocalAdService::~LocalAdService() {
    *alive_ = false;
    overlay_.reset();
}

bool LocalAdService::CloseView() {
    auto ad = showing_.lock();
    if (!ad || ad->IsDestroyed()) return false;
    // Cleared before Finish, because a closed handler may show the next ad; clearing afterwards
    // could wipe out that ad's entry.
    showing_.reset();
    ad->Finish(true);
    return true;
}

bool LocalAdService::SkipView() {
    auto ad = showing_.lock();
    if (!ad || ad->IsDestroyed()) return false;
    showing_.reset();
    ad->Finish(false);
    return true;
}

// Without an engine time stands at 0: loads with no delay still come due, but longer delays and
// the view's countdown never run out.
double LocalAdService::Now() {
    Engine* e = Engine::TryCurrent();
    return e ? e->GetTime().UnscaledTime() : 0.0;
}

void LocalAdService::Initialize(std::function<void(const AdInitStatus&)> onComplete) {
    // A second call before the next Update replaces the first callback.
    pendingInit_ = std::move(onComplete);
    initRequested_ = true;
}

std::shared_ptr<BannerAd> LocalAdService::CreateBanner(std::string unitId, AdSize size,
                                                       AdPosition position) {
    auto banner = std::make_shared<LocalBanner>(*this, std::move(unitId), size, position);
    banners_.push_back(banner);
    return banner;
}

void LocalAdService::Load(AdFormat format, std::string unitId, const AdRequest&,
                          AdLoadCallback onLoaded) {
    loads_.push_back({format, std::move(unitId), std::move(onLoaded), Now() + settings_.loadSeconds});
}

bool LocalAdService::TakeBackKey() {
    auto view = Placeholder();
    if (!view) return false;
    // Like a phone's advertisement screen: the back key closes the view, unrewarded, once its
    // close button shows, and does nothing before that. The game under it never sees the key.
    if (view->closable) SkipView();
    return true;
}

void LocalAdService::Update() {
    double now = Now();
    // Input may not exist yet on early frames, so this is retried until it is found, then set
    // once. The weak flag guards `this` in case Input outlives the service.
    if (!backKeyTakerSet_) {
        if (Engine* e = Engine::TryCurrent())
            if (Input* input = e->FindModule<Input>()) {
                std::weak_ptr<bool> alive = alive_;
                input->SetBackKeyTaker([this, alive] {
                    auto a = alive.lock();
                    return a && *a && TakeBackKey();
                });
                backKeyTakerSet_ = true;
            }
    }
    if (initRequested_) {
        initRequested_ = false;
        initialized_ = true;
        auto cb = std::move(pendingInit_);
        pendingInit_ = nullptr;
        if (cb) PostToMainThread([cb] { cb(AdInitStatus{}); });
    }
    // Loads that are due, in request order.
    std::vector<PendingLoad> due;
    // Due entries leave loads_ before any callback is posted, so a load requested from a callback
    // joins the list for a later pass.
    for (auto it = loads_.begin(); it != loads_.end();) {
        if (now + kEpsilon >= it->due) {
            due.push_back(std::move(*it));
            it = loads_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& load : due) {
        if (!load.callback) continue;
        if (load.format == AdFormat::Banner) {
            PostToMainThread([cb = load.callback] {
                cb(nullptr, AdError{3, "a banner is not a full-screen format"});
            });
            continue;
        }
        // The flag fails one load only: of two due in the same frame, the first fails and the
        // second succeeds.
        if (Offline() || std::exchange(failNextLoad_, false)) {
            PostToMainThread([cb = load.callback] { cb(nullptr, AdError{2, "no ad to show"}); });
            continue;
        }
        // The posted callback keeps the ad alive until it has run; after that the receiver must
        // hold the pointer.
        auto ad = std::make_shared<LocalFullScreen>(*this, load.format, load.unitId);
        PostToMainThread([cb = load.callback, ad] { cb(ad, std::nullopt); });
    }
    // The view on screen.
    if (auto ad = showing_.lock()) {
        // An ad destroyed while on screen just frees the place, with no reward or closed event
        // from here.
        if (ad->IsDestroyed()) {
            showing_.reset();
        } else if (settings_.autoClose && now - showStart_ + kEpsilon >= settings_.showSeconds) {
            showing_.reset();
            ad->Finish();
        }
    }
    banners_.erase(std::remove_if(banners_.begin(), banners_.end(),
                                  [](auto& w) { return w.expired(); }),
                   banners_.end());
    for (auto& w : banners_)
        if (auto b = w.lock()) b->Tick(now);
    if (settings_.overlay) {
        if (!overlay_) overlay_ = std::make_unique<AdViewOverlay>();
        auto visible = VisibleBanners();
        // There is one strip, so the earliest created visible banner sets its height.
        int height = visible.empty() ? 0 : visible.front()->Size().height;
        std::weak_ptr<bool> alive = alive_;
        overlay_->Sync(Placeholder(), !visible.empty(), height, [this, alive] {
            if (auto a = alive.lock(); a && *a) CloseView();
        });
    }
}

std::optional<AdPlaceholder> LocalAdService::Placeholder() const {
    auto ad = showing_.lock();
    if (!ad || ad->IsDestroyed()) return std::nullopt;
    // With showSeconds 3 and a view opened at 10, a clock of 11.2 leaves 1.8; from 13 on it stays
    // at 0 and the view is closable.
    double remaining = std::max(0.0, settings_.showSeconds - (Now() - showStart_));
    return AdPlaceholder{ad->Format(), ad->UnitId(), remaining, remaining <= kEpsilon};
}

std::vector<std::shared_ptr<BannerAd>> LocalAdService::VisibleBanners() const {
    std::vector<std::shared_ptr<BannerAd>> out;
    for (auto& w : banners_)
        if (auto b = w.lock(); b && b->Visible()) out.push_back(b);
    return out;
}

}  // namespace engine
