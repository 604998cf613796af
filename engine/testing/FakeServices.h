/*
 * Creates the fakes through the registry's Emplace and returns references with their concrete
 * types, so a test can script the same objects that the game reaches through the service
 * interfaces.
 */
#pragma once
// Installs a fake in every service slot of the registry and hands them to the test.
#include "engine/testing/FakeAdService.h"
#include "engine/testing/FakeAnalyticsService.h"
#include "engine/testing/FakeAppService.h"
#include "engine/testing/FakeConsentService.h"
#include "engine/testing/FakeGameBackendService.h"
#include "engine/testing/FakeStoreReviewService.h"
#include "engine/testing/FakeTrackingService.h"
#include "engine/services/Services.h"

namespace engine {

// Holds references only and owns no fake, so it must not be used once those objects are gone.
struct FakeServices {
    FakeAdService& ads;
    FakeConsentService& consent;
    FakeTrackingService& tracking;
    FakeAnalyticsService& analytics;
    FakeAppService& app;
    FakeGameBackendService& backend;
    FakeStoreReviewService& review;
};

// The initialisers are matched to the members by position, so a new fake needs its member and its
// Emplace in the same place.
inline FakeServices InstallFakeServices(Services& services = Services::Get()) {
    return FakeServices{services.Emplace<FakeAdService>(),     services.Emplace<FakeConsentService>(),
                        services.Emplace<FakeTrackingService>(), services.Emplace<FakeAnalyticsService>(),
                        services.Emplace<FakeAppService>(),    services.Emplace<FakeGameBackendService>(),
                        services.Emplace<FakeStoreReviewService>()};
}

}  // namespace engine
