#pragma once
#include "engine/services/TrackingService.h"

namespace engine {

// On this platform the prompt does not exist: nothing is determined and the request does nothing.
class LocalTrackingService : public TrackingService {
public:
    TrackingAuthorizationStatus Status() const override {
        return TrackingAuthorizationStatus::NotDetermined;
    }
    void RequestAuthorization() override {}
};

}  // namespace engine
