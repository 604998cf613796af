/*
 * Owns one implementation per outside service, starts with the local ones and drives them from
 * OnInput: first the services update, then the queue delivers what has been posted.
 * PostToMainThread reaches that queue through g_services, which the constructor sets and the
 * destructor clears. The queue belongs to the registry, not to a service, so work already posted
 * stays queued when a service is replaced.
 */
#include "engine/services/Services.h"

#include "engine/core/Log.h"
#include "engine/services/LocalAdService.h"
#include "engine/services/LocalAnalyticsService.h"
#include "engine/services/LocalAppService.h"
#include "engine/services/LocalConsentService.h"
#include "engine/services/LocalGameBackendService.h"
#include "engine/services/LocalStoreReviewService.h"
#include "engine/services/LocalTrackingService.h"

namespace engine {

namespace {
// The live registry; cleared as it goes, so late posts during shutdown find none.
Services* g_services = nullptr;
}  // namespace

Services::Services()
    : ads_(std::make_unique<LocalAdService>()),
      consent_(std::make_unique<LocalConsentService>()),
      tracking_(std::make_unique<LocalTrackingService>()),
      analytics_(std::make_unique<LocalAnalyticsService>()),
      app_(std::make_unique<LocalAppService>()),
      backend_(std::make_unique<LocalGameBackendService>()),
      review_(std::make_unique<LocalStoreReviewService>()) {
    g_services = this;
}

Services::~Services() {
    // Undelivered results are dropped (their tasks end as cancelled) and nothing new is taken.
    queue_.Close();
    // The services go while the queue still exists and g_services still points here, so a post
    // from one of their destructors meets a closed queue and is dropped.
    review_.reset();
    backend_.reset();
    app_.reset();
    analytics_.reset();
    tracking_.reset();
    consent_.reset();
    ads_.reset();
    queue_.Clear();
    if (g_services == this) g_services = nullptr;
}

Services& Services::Get() { return Engine::Current().Module<Services>(); }

template <class S>
void Services::Replace(std::unique_ptr<S>& slot, std::unique_ptr<S> next) {
    // The assignment destroys the old service, so a reference taken earlier from an accessor such
    // as Ads() is dangling afterwards.
    slot = std::move(next);
}

void Services::Install(std::unique_ptr<AdService> s) {
    Replace(ads_, s ? std::move(s) : std::make_unique<LocalAdService>());
}
void Services::Install(std::unique_ptr<ConsentService> s) {
    Replace(consent_, s ? std::move(s) : std::make_unique<LocalConsentService>());
}
void Services::Install(std::unique_ptr<TrackingService> s) {
    Replace(tracking_, s ? std::move(s) : std::make_unique<LocalTrackingService>());
}
void Services::Install(std::unique_ptr<AnalyticsService> s) {
    Replace(analytics_, s ? std::move(s) : std::make_unique<LocalAnalyticsService>());
}
void Services::Install(std::unique_ptr<AppService> s) {
    Replace(app_, s ? std::move(s) : std::make_unique<LocalAppService>());
}
void Services::Install(std::unique_ptr<GameBackendService> s) {
    Replace(backend_, s ? std::move(s) : std::make_unique<LocalGameBackendService>());
}
void Services::Install(std::unique_ptr<StoreReviewService> s) {
    Replace(review_, s ? std::move(s) : std::make_unique<LocalStoreReviewService>());
}

void Services::OnInput() {
    // The slots are not null here: the constructor fills them and Install turns null into a local
    // service.
    Service* all[] = {ads_.get(),     consent_.get(), tracking_.get(), analytics_.get(),
                      app_.get(),     backend_.get(), review_.get()};
    for (Service* s : all) {
        try {
            s->Update();
        } catch (...) {
            // A service that throws loses only its own turn; the others still update and the queue
            // is still delivered.
            Log::Exception("service update");
        }
    }
    // Delivering after the updates lets a result posted from an Update, such as the end of a
    // review flow, arrive in the same frame.
    queue_.Deliver();
}

void PostToMainThread(MainThreadQueue::Work work) {
    Services* services = g_services;
    if (!services) {
        // Made on first use: a service in use without the registry is a stand-alone test.
        Engine* e = Engine::TryCurrent();
        // Checked before Module, so that a late post during shutdown does not make a new registry.
        if (!e || e->IsShuttingDown()) return;
        services = &e->Module<Services>();
    }
    services->Queue().Post(std::move(work));
}

}  // namespace engine

namespace engine {
void Services::UseLocalStandIns() {
    // The typed empty pointer picks the overload, which a bare nullptr would leave ambiguous, and
    // its null value selects the local service.
    Install(std::unique_ptr<AdService>{});
    Install(std::unique_ptr<ConsentService>{});
    Install(std::unique_ptr<TrackingService>{});
    Install(std::unique_ptr<AnalyticsService>{});
    Install(std::unique_ptr<AppService>{});
    Install(std::unique_ptr<GameBackendService>{});
    Install(std::unique_ptr<StoreReviewService>{});
}
}  // namespace engine
