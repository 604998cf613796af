/*
 * Stands in for an ad service in tests: requests are recorded and parked until the test completes
 * or fails them. Banners, full-screen ads and the service write to one shared recorder, so their
 * calls appear in a single order. Completions reach callbacks through PostToMainThread instead of
 * being called directly. The service tracks the ads it made by weak pointers, so it does not keep
 * them alive.
 */
#include "engine/testing/FakeAdService.h"

#include "engine/services/MainThreadQueue.h"

namespace engine {

FakeBannerAd::FakeBannerAd(std::shared_ptr<CallRecorder> calls, std::string unitId, AdSize size,
                           AdPosition position)
    : BannerAd(std::move(unitId), size, position), calls_(std::move(calls)) {}

void FakeBannerAd::LoadAd(const AdRequest&) {
    calls_->Record("Banner.LoadAd " + UnitId());
    ++loads_;
}
void FakeBannerAd::Show() {
    calls_->Record("Banner.Show " + UnitId());
    // A call after destruction is still recorded, but the banner stays hidden.
    if (!IsDestroyed()) visible_ = true;
}
void FakeBannerAd::Hide() {
    calls_->Record("Banner.Hide " + UnitId());
    visible_ = false;
}
void FakeBannerAd::OnDestroyed() {
    calls_->Record("Banner.Destroy " + UnitId());
    visible_ = false;
}

FakeFullScreenAd::FakeFullScreenAd(std::shared_ptr<CallRecorder> calls, AdFormat format,
                                   std::string unitId)
    : FullScreenAd(format, std::move(unitId)), calls_(std::move(calls)) {}

void FakeFullScreenAd::Show(RewardCallback onUserEarnedReward) {
    calls_->Record(std::string(AdFormatName(Format())) + ".Show " + UnitId());
    ++shows_;
    // The reward callback is only kept here, not run; a second Show replaces it.
    reward_ = std::move(onUserEarnedReward);
}

void FakeFullScreenAd::OnDestroyed() {
    calls_->Record(std::string(AdFormatName(Format())) + ".Destroy " + UnitId());
}

FakeAdService::FakeAdService() : calls_(std::make_shared<CallRecorder>()) {}

void FakeAdService::SetRaiseAdEventsOnMainThread(bool enabled) {
    calls_->Record(std::string("SetRaiseAdEventsOnMainThread ") + (enabled ? "true" : "false"));
    mainThreadEvents_ = enabled;
}

void FakeAdService::Initialize(std::function<void(const AdInitStatus&)> onComplete) {
    calls_->Record("Initialize");
    // An empty callback is swapped for one that does nothing, so pendingInit_ is set after
    // Initialize whether or not the caller passed one.
    pendingInit_ = onComplete ? std::move(onComplete) : [](const AdInitStatus&) {};
}

void FakeAdService::CompleteInitialize(AdInitStatus status) {
    auto cb = std::move(pendingInit_);
    // A moved-from std::function has an unspecified state, so it is cleared explicitly; a second
    // completion without a new Initialize then posts nothing.
    pendingInit_ = nullptr;
    if (cb) PostToMainThread([cb, status] { cb(status); });
}

std::shared_ptr<BannerAd> FakeAdService::CreateBanner(std::string unitId, AdSize size,
                                                      AdPosition position) {
    // Recorded before unitId is moved into the banner. A 320 by 50 banner for unit-1 gives
    // "CreateBanner unit-1 320x50 " and then the position's name.
    calls_->Record("CreateBanner " + unitId + " " + std::to_string(size.width) + "x" +
                   std::to_string(size.height) + " " + AdPositionName(position));
    auto banner = std::make_shared<FakeBannerAd>(calls_, std::move(unitId), size, position);
    banners_.push_back(banner);
    return banner;
}

void FakeAdService::Load(AdFormat format, std::string unitId, const AdRequest&,
                         AdLoadCallback onLoaded) {
    calls_->Record(std::string("Load") + AdFormatName(format) + " " + unitId);
    // Nothing is answered here; the request waits until CompleteLoad or FailLoad picks it.
    loads_.push_back({format, std::move(unitId), std::move(onLoaded)});
}

// Returns the oldest waiting request of the format, so loads of one format finish in the order
// they were made, whatever other formats are waiting.
std::vector<FakeAdService::PendingLoad>::iterator FakeAdService::FindPending(AdFormat format) {
    for (auto it = loads_.begin(); it != loads_.end(); ++it)
        if (it->format == format) return it;
    return loads_.end();
}

int FakeAdService::PendingLoadCount(AdFormat format) const {
    int n = 0;
    for (auto& l : loads_) n += l.format == format;
    return n;
}

std::shared_ptr<FakeFullScreenAd> FakeAdService::CompleteLoad(AdFormat format) {
    auto it = FindPending(format);
    if (it == loads_.end()) return nullptr;
    // Moved out before the erase, which destroys the element and invalidates `it`.
    PendingLoad load = std::move(*it);
    loads_.erase(it);
    auto ad = std::make_shared<FakeFullScreenAd>(calls_, format, load.unitId);
    ads_.push_back(ad);
    // The posted closure holds a strong reference, so the ad lives until the callback has run even
    // if the caller ignores the returned pointer.
    if (load.callback) PostToMainThread([cb = load.callback, ad] { cb(ad, std::nullopt); });
    return ad;
}

// Answers false when no load of this format is waiting; otherwise the callback receives a null ad
// and the error.
bool FakeAdService::FailLoad(AdFormat format, AdError error) {
    auto it = FindPending(format);
    if (it == loads_.end()) return false;
    PendingLoad load = std::move(*it);
    loads_.erase(it);
    if (load.callback) PostToMainThread([cb = load.callback, error] { cb(nullptr, error); });
    return true;
}

std::shared_ptr<FakeFullScreenAd> FakeAdService::LastAd(AdFormat format) const {
    // Searches newest first and passes over ads that have already been released, so the result can
    // be older than the last one created.
    for (auto it = ads_.rbegin(); it != ads_.rend(); ++it)
        if (auto ad = it->lock(); ad && ad->Format() == format) return ad;
    return nullptr;
}

std::vector<std::shared_ptr<FakeBannerAd>> FakeAdService::Banners() const {
    std::vector<std::shared_ptr<FakeBannerAd>> out;
    for (auto& w : banners_)
        if (auto b = w.lock()) out.push_back(b);
    return out;
}

std::shared_ptr<FakeBannerAd> FakeAdService::LastBanner() const {
    for (auto it = banners_.rbegin(); it != banners_.rend(); ++it)
        if (auto b = it->lock()) return b;
    return nullptr;
}

}  // namespace engine
