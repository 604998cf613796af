/*
 * Fills the registry with one fake per service and returns references to those same objects, so a
 * test can steer and inspect what the game sees through the registry.
 */
#pragma once
// Installs a fake in every service slot of the registry and hands them to the test.
#include "engine/services/FakeAdService.h"
#include "engine/services/FakeAnalyticsService.h"
#include "engine/services/FakeAppService.h"
#include "engine/services/FakeConsentService.h"
#include "engine/services/FakeGameBackendService.h"
#include "engine/services/FakeStoreReviewService.h"
#include "engine/services/FakeTrackingService.h"
#include "engine/services/Services.h"

namespace engine {

// Holds references only and owns none of the fakes, so it must not be used after the registry
// drops them.
struct FakeServices {
    FakeAdService& ads;
    FakeConsentService& consent;
    FakeTrackingService& tracking;
    FakeAnalyticsService& analytics;
    FakeAppService& app;
    FakeGameBackendService& backend;
    FakeStoreReviewService& review;
};

// Initialisers follow the member order above; braces evaluate them left to right.
inline FakeServices InstallFakeServices(Services& services = Services::Get()) {
    return FakeServices{services.Emplace<FakeAdService>(),     services.Emplace<FakeConsentService>(),
                        services.Emplace<FakeTrackingService>(), services.Emplace<FakeAnalyticsService>(),
                        services.Emplace<FakeAppService>(),    services.Emplace<FakeGameBackendService>(),
                        services.Emplace<FakeStoreReviewService>()};
}

}  // namespace engine
